// Bad files (tests/fixtures/bad/) and things that are not files, through every
// GUI path that loads them: showing a league from the menu and from the
// chooser, matchday and season entry, printing, the reference list, the user
// leagues, and the statistics, help and information texts. A refused file
// gives one German message that names the file and the line, nothing opens
// and no file changes; a file read by the item rules works like any other and
// is written back byte for byte.
#include "entry/choice_list.h"
#include "entry/seinst.h"
#include "entry/spieltag.h"
#include "fault_injection.h"
#include "gui_helpers.h"
#include "platform/text_qt.h"
#include "scripted_platform.h"
#include "setup/anligen.h"

#include <QComboBox>
#include <QListWidget>
#include <sys/stat.h>

namespace {

// Shares the int column "line" with real line numbers, so it has to stay negative and differ from
// -1. The tests treat a positive value or TooLarge as a refusal described by expectedHead(), 0 as
// a file that is read, and -1 as something that is no file at all.
constexpr int TooLarge = -2; // -1 is "not a file"

// The order carries meaning. utf8LeagueFile() uses `<= Chooser` to pick the paths that leave the
// league on show in the main window, and the values index leaguePaths. A new path belongs after
// Chooser if it opens a dialogue of its own, and runLeague() needs a case for it.
enum class LeaguePath { Show, Chooser, Matchday, SeasonEntry, Print };

// Kept in the order of the enum, because noFileWhereTheLeagueShouldBe_data() looks a name up by
// int(path). The texts become the first half of the data row names.
const std::pair<LeaguePath, const char*> leaguePaths[] = {
    {LeaguePath::Show, "Tabelle zeigen"}, {LeaguePath::Chooser, "LIGAMENU"},
    {LeaguePath::Matchday, "SPIELTAG"},   {LeaguePath::SeasonEntry, "SEINST"},
    {LeaguePath::Print, "DRUCKER"},
};

// Gives the bytes exactly as stored, without text mode, since the fixtures are about line ends,
// NUL bytes and end marks. The tests call it as ::fixture because QFETCH puts a local variable of
// the same name in front of it.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(TABULIGA_FIXTURES "/bad/") + name);
    // Ends the whole test program rather than failing one row: with an empty byte array instead, a
    // misspelt fixture name would look like the test of an empty file.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return f.readAll();
}

// The start of the message for a file refused for its size (TooLarge) or at
// a line of it.
QString expectedHead(const char* file, int line) {
    // Both heads stop right where the reason begins, so a caller can append the expected reason
    // (referenceList) or look for it anywhere in the text (checkRefused).
    if (line == TooLarge)
        return QString::fromUtf8("Die Datei „%1“ wird nicht gelesen: Sie ist ")
            .arg(QString::fromLatin1(file));
    // For "ligaeins.dat" and 4 this gives "Die Datei „ligaeins.dat“ ist fehlerhaft (Zeile 4): ".
    // The first arg() fills %1, the second %2.
    return QString::fromUtf8("Die Datei „%1“ ist fehlerhaft (Zeile %2): ")
        .arg(QString::fromLatin1(file))
        .arg(line);
}

// The longest name a file may hold: 100 characters, 192 of them in UTF-8.
std::string hundredCharacters() {
    // Eight ASCII characters here and 92 times "Ü" below make 100 characters, but 8 + 2 * 92 = 192
    // bytes. A limit that counted UTF-8 bytes would refuse this name although it is just within
    // the rule.
    std::string name = "Schalke ";
    for (int i = 0; i < 92; ++i)
        name += "Ü";
    return name;
}

} // namespace

// Each test puts something odd into the working directory, takes a snapshot, queues the answers to
// the dialogues it expects, starts a command and then checks messages, display, print jobs and the
// directory. The answers have to be queued first, because the dialogues run while the command is
// still at work. QObject stays the first base class, as moc demands.
class ReliabilityInputTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    Child* child() { return window->findChild<Child*>(); }
    // Taken after the test has placed its own file, so that file counts as part of the starting
    // state. Comparing with a second snapshot shows files that were changed, added or removed by
    // the command.
    std::map<std::string, std::string> files() const {
        return fault::snapshot(dir->path().toStdString());
    }

    // Runs a league command on ligaeins.dat through `path`; `inDialog` is
    // called in the command's dialogue (none for Show and Chooser), which
    // closes it. When the command opens no dialogue, `inDialog` is null.
    // `exists`: whether the existence check finds a file (else MESSAGE1 comes).
    void runLeague(LeaguePath path, const std::function<void(QDialog&)>& inDialog,
                   bool exists = true,
                   const std::function<void(QDialog&)>& whileChooserCloses = {}) {
        // Called at the point of the script where MESSAGE1 would come: at once for the menu, after
        // the chooser for the other paths. With `exists` true it queues nothing.
        const auto expectMissing = [&] {
            if (!exists)
                os->expectDialog(QStringLiteral("MESSAGE1"),
                                 [](QDialog& d) { click(&d, "SSCommand1"); });
        };
        // Every case queues its dialogues in the order they will appear and starts the command
        // last. The trigger or click returns when the command is over, so the caller can check the
        // results straight after runLeague().
        switch (path) {
        case LeaguePath::Show:
            expectMissing();
            trigger(window.get(), "erste2");
            return;
        case LeaguePath::Chooser:
            // SSCommand1 in the chooser stands for ligaeins.dat, the league file the tests
            // prepare.
            os->expectDialog(QStringLiteral("LIGAMENU"),
                             [](QDialog& d) { click(&d, "SSCommand1"); });
            expectMissing();
            click(window.get(), "SSCommand4");
            return;
        case LeaguePath::Matchday:
        case LeaguePath::SeasonEntry:
        case LeaguePath::Print:
            // Through the chooser, which can do something the moment it closes.
            os->expectDialog(QStringLiteral("LIGAMENU"), [whileChooserCloses](QDialog& d) {
                // Connected before the click below, because finished() is emitted while that click
                // closes the dialogue. The callback therefore runs after the league has been
                // chosen but before the command goes on to load it, which is the moment the
                // "removed" rows need.
                if (whileChooserCloses)
                    QObject::connect(&d, &QDialog::finished, &d,
                                     [&d, whileChooserCloses] { whileChooserCloses(d); });
                click(&d, "SSCommand1");
            });
            expectMissing();
            // Without `inDialog`, nothing is queued for matchday and season entry: they are
            // expected to stop before their own dialogue opens. Printing differs, as the branch
            // below shows.
            if (inDialog) {
                const char* name = path == LeaguePath::Matchday      ? "SPIELTAG"
                                   : path == LeaguePath::SeasonEntry ? "SEINST"
                                                                     : "DRUCKER";
                os->expectDialog(QString::fromLatin1(name), inDialog);
            } else if (path == LeaguePath::Print && exists) {
                // The print question comes before the league is loaded.
                os->expectDialog(QStringLiteral("DRUCKER"),
                                 [](QDialog& d) { click(&d, "SSCommand1"); });
            }
            // The same button names occur in several windows, so the first argument decides.
            // SSCommand1 of the main window starts matchday entry, while SSCommand1 of the chooser
            // picks the league.
            click(window.get(), path == LeaguePath::Matchday      ? "SSCommand1"
                                : path == LeaguePath::SeasonEntry ? "SSCommand2"
                                                                  : "SSCommand5");
            return;
        }
    }

    // After a refused league: one message, nothing shown, printed or written.
    void checkRefused(const std::map<std::string, std::string>& before, const QString& head,
                      const QString& says) {
        // A failing check returns from this helper only, not from the test that called it. The
        // tests therefore make checkRefused() their last step; checks placed after the call would
        // still run with a wrong state. The count comes first so that messages[0] exists.
        QCOMPARE(os->messages.size(), 1);
        const ScriptedPlatform::Shown& m = os->messages[0];
        QVERIFY2(m.text.startsWith(head), qPrintable(m.text.left(300)));
        // Searched anywhere in the text, because some expected reasons are fragments from the
        // middle, such as "7777777…“ liegt außerhalb".
        QVERIFY2(m.text.contains(says), qPrintable(m.text.left(300)));
        // Keeps the message readable even when the offending value fills a very long line:
        // league-long-number.dat expects its digits to be shortened with an ellipsis rather than
        // quoted in full.
        QVERIFY2(m.text.size() < 400, qPrintable(m.text.left(300)));
        QCOMPARE(m.title, QStringLiteral("Fehler"));
        QVERIFY(child()->canvas()->items().isEmpty());
        QVERIFY(os->printed.isEmpty());
        // A refused load must also undo what it did to the main window on the way, so the status
        // line has to be back at its idle text and the hourglass gone.
        QCOMPARE(StatusText(), ReadyText);
        QVERIFY(!os->hourglass);
        // An empty string means no difference. This also catches a new file, for example the
        // ligaeins.txt that showing a good league leaves behind.
        QCOMPARE(QString::fromStdString(fault::differences(before, files())), QString());
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    // Qt Test calls init() and cleanup() around every data row, not once per test function, so a
    // row cannot rely on anything an earlier row has set up.
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    // ---- league files ----

    void refusedLeagueFile_data() {
        // The path travels as a plain int and is cast back in the test, which spares registering
        // the enum with Qt's type system.
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("says");
        const struct {
            const char* fixture;
            int line;
            const char* says;
        } cases[] = {
            {"league-empty.dat", 1, "Die Datei endet vorzeitig."},
            {"league-truncated.dat", 5, "Ein Anführungszeichen wird nicht geschlossen."},
            {"league-truncated-line.dat", 5, "Die Datei endet vorzeitig."},
            {"league-count-short.dat", 6, "Die Datei endet vorzeitig."},
            {"league-count-long.dat", 5, "Die Datei nennt 2 Vereine, enthält aber weitere Zeilen."},
            {"league-count-57.dat", 1, "Die Anzahl der Vereine 57 liegt nicht zwischen 0 und 56."},
            {"league-number-40000.dat", 4,
             "„40000“ liegt außerhalb des Bereichs von -32768 bis 32767."},
            {"league-number-below.dat", 5,
             "„-32769“ liegt außerhalb des Bereichs von -32768 bis 32767."},
            {"league-number-huge.dat", 5, "„99999999999999999999“ liegt außerhalb"},
            {"league-long-number.dat", 4, "7777777…“ liegt außerhalb"},
            {"league-long-name.dat", TooLarge,
             "1.048.674 Bytes groß, eine solche Datei hat höchstens 65.536 Bytes."},
            {"league-name-101.dat", 4,
             "Der Vereinsname ist 101 Zeichen lang, erlaubt sind höchstens 100."},
            {"league-title-101.dat", 2,
             "Die Überschrift ist 101 Zeichen lang, erlaubt sind höchstens 100."},
            {"league-nul-number.dat", 4, "ist keine ganze Zahl."},
            {"league-open-quote.dat", 4,
             "Ein Anführungszeichen wird in dieser Zeile nicht geschlossen."},
            {"league-nul-name.dat", 4,
             "Ein Name oder eine Überschrift enthält das Steuerzeichen U+0000 (Nullzeichen)"},
            {"league-undefined-bytes.dat", 2,
             "Ein Name oder eine Überschrift enthält das Steuerzeichen U+0081;"},
            {"league-cr-in-name.dat", 4,
             "Ein Name oder eine Überschrift enthält das Steuerzeichen U+000D (Wagenrücklauf)"},
            {"league-line-end-in-name.dat", 4,
             "Ein Name oder eine Überschrift enthält das Steuerzeichen U+000D (Wagenrücklauf)"},
            {"league-tab-in-heading.dat", 2,
             "Ein Name oder eine Überschrift enthält das Steuerzeichen U+0009 (Tabulator)"},
        };
        // Crosses each of the 5 paths with each of the 20 files, 100 rows in all, so a path that
        // loads a league in its own way cannot miss a check the others have.
        for (const auto& [path, pathName] : leaguePaths)
            for (const auto& c : cases)
                QTest::addRow("%s, %s", pathName, c.fixture)
                    << int(path) << QString::fromLatin1(c.fixture) << c.line
                    << QString::fromUtf8(c.says);
    }
    // The same expectation holds for all paths: whichever command meets the bad file, the message
    // and the untouched state are identical.
    void refusedLeagueFile() {
        QFETCH(int, path);
        QFETCH(QString, fixture);
        QFETCH(int, line);
        QFETCH(QString, says);
        WorkDir::write(QStringLiteral("ligaeins.dat"), ::fixture(fixture));
        const auto before = files();
        // No dialogue callback, since the command must end before one opens. For printing,
        // runLeague() itself answers the question that comes ahead of the load.
        runLeague(LeaguePath(path), nullptr);
        checkRefused(before, expectedHead("ligaeins.dat", line), says);
    }

    void utf8LeagueFile_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<bool>("convert");
        for (const auto& [path, pathName] : leaguePaths)
            for (bool convert : {false, true})
                QTest::addRow("%s, %s", pathName, convert ? "converted" : "left as it is")
                    << int(path) << convert;
    }
    void utf8LeagueFile() {
        // Saved as UTF-8 by another editor: asked once; left as it is, the
        // command ends and nothing changes; converted, the command goes on
        // with the names as they were meant.
        QFETCH(int, path);
        QFETCH(bool, convert);
        WorkDir::write(QStringLiteral("ligaeins.dat"),
                       ::fixture(QStringLiteral("league-utf8.dat")));
        const auto before = files();
        // Set before the command starts, as the question comes up during the load: true converts
        // the file, false leaves it alone.
        os->questionAnswers = {convert};
        QStringList listed;
        // Captures by reference, which is fine because it runs inside runLeague(), while the
        // locals still exist. The type of the dialogue tells which path is running; the last
        // branch is left for the print question.
        const auto inDialog = [&](QDialog& d) {
            if (auto* s = qobject_cast<Spieltag*>(&d)) {
                for (int i = 0; i < s->heimmannschaft->count(); ++i)
                    listed.append(s->heimmannschaft->itemText(i));
                // Closes the matchday dialogue once the names are collected. Without a closing
                // click the command, and with it the test, would not come to an end.
                s->SSCommand3->click();
            } else if (auto* e = qobject_cast<Seinst*>(&d)) {
                for (int i = 0; i < e->Kombi1->count(); ++i)
                    listed.append(e->Kombi1->itemText(i));
                e->SSCommand2->click();
            } else {
                click(&d, "SSCommand1");
            }
        };
        // If the file is left as it is, matchday and season entry must not open their dialogue, so
        // no callback may be queued for them. Printing needs an answer either way, and runLeague()
        // supplies it when the callback is null.
        const bool opensDialog = LeaguePath(path) == LeaguePath::Print ||
                                 LeaguePath(path) == LeaguePath::Matchday ||
                                 LeaguePath(path) == LeaguePath::SeasonEntry;
        runLeague(LeaguePath(path),
                  convert && opensDialog ? std::function<void(QDialog&)>(inDialog) : nullptr);
        QCOMPARE(os->questions.size(), 1);
        QVERIFY2(os->questions[0].text.startsWith(
                     QString::fromUtf8("Die Datei „ligaeins.dat“ ist in UTF-8 gespeichert")),
                 qPrintable(os->questions[0].text));
        QCOMPARE(os->questions[0].title, QStringLiteral("Zeichensatz"));
        // value(0) gives an empty entry where [0] would reach outside the list: the description
        // may be built even when the check passes, and then the list is empty.
        QVERIFY2(os->messages.isEmpty(), qPrintable(os->messages.value(0).text));
        // Compares two truth values, so it also demands the opposite: the title must not stand in
        // the status line when the file was left alone, or when the path ends in a dialogue or a
        // print job.
        QCOMPARE(StatusText().startsWith(QStringLiteral("1. Bundesliga")),
                 convert && LeaguePath(path) <= LeaguePath::Chooser);
        const QString bayern = QString::fromUtf8("Bayern München");
        if (!convert) {
            QVERIFY(child()->canvas()->items().isEmpty());
            QVERIFY(os->printed.isEmpty());
            QCOMPARE(StatusText(), ReadyText);
            QCOMPARE(QString::fromStdString(fault::differences(before, files())), QString());
            return;
        }
        // After the conversion "ü" is the single byte FC of Windows-1252 instead of the two bytes
        // C3 BC of UTF-8. The escape \xFC ends by itself, because the following "n" is no
        // hexadecimal digit.
        QVERIFY(WorkDir::read(QStringLiteral("ligaeins.dat")).contains("\"Bayern M\xFCnchen\""));
        // The converted name has to arrive where the user of each path sees it: on the canvas, in
        // the list of clubs, or on the printed page.
        switch (LeaguePath(path)) {
        case LeaguePath::Show:
        case LeaguePath::Chooser:
            QVERIFY(canvasLines(child()).join(QLatin1Char('\n')).contains(bayern));
            break;
        case LeaguePath::Matchday:
        case LeaguePath::SeasonEntry:
            QVERIFY2(listed.contains(bayern), qPrintable(listed.join(QLatin1Char(','))));
            break;
        case LeaguePath::Print:
            QCOMPARE(os->printed.size(), 1);
            QVERIFY(os->printed[0].lines().join(QLatin1Char('\n')).contains(bayern));
            break;
        }
    }

    void leagueFileReadByTheItemRules_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("second");
        // The strings are std::string because hundredCharacters() builds one. That name sits
        // exactly on the limit; league-name-101.dat in the test of refused files is its
        // counterpart one character beyond.
        const struct {
            const char* fixture;
            std::string title;
            std::string second;
        } cases[] = {
            {"league-name-100.dat", "Bundesliga", hundredCharacters()},
            {"league-end-mark.dat", "Bundesliga", "FC Schalke 04"},
        };
        for (const auto& [path, pathName] : leaguePaths)
            for (const auto& c : cases)
                QTest::addRow("%s, %s", pathName, c.fixture)
                    << int(path) << QString::fromLatin1(c.fixture) << qs(c.title) << qs(c.second);
    }
    void leagueFileReadByTheItemRules() {
        QFETCH(int, path);
        QFETCH(QString, fixture);
        QFETCH(QString, title);
        QFETCH(QString, second);
        QByteArray bytes = ::fixture(fixture);
        WorkDir::write(QStringLiteral("ligaeins.dat"), bytes);
        // The fixture was written to disk with its end mark, byte 1A, but the comparison further
        // down expects the saved file without it. All the other bytes must survive.
        if (bytes.endsWith('\x1A'))
            bytes.chop(1);
        QStringList listed;
        // Passed for every path; Show and Chooser ignore it, because they open no dialogue of
        // their own.
        runLeague(LeaguePath(path), [&](QDialog& d) {
            if (auto* s = qobject_cast<Spieltag*>(&d)) {
                for (int i = 0; i < s->heimmannschaft->count(); ++i)
                    listed.append(s->heimmannschaft->itemText(i));
                // This button and the one for season entry below end the dialogue with nothing
                // edited. The test then expects ligaeins.dat in its saved form, so another way of
                // closing could miss what is being checked.
                s->SSCommand3->click();
            } else if (auto* e = qobject_cast<Seinst*>(&d)) {
                for (int i = 0; i < e->Kombi1->count(); ++i)
                    listed.append(e->Kombi1->itemText(i));
                e->SSCommand2->click();
            } else {
                click(&d, "SSCommand1");
            }
        });
        QVERIFY2(os->messages.isEmpty(), qPrintable(os->messages.value(0).text.left(300)));
        switch (LeaguePath(path)) {
        case LeaguePath::Show:
        case LeaguePath::Chooser: {
            const QStringList lines = canvasLines(child());
            QVERIFY(lines.join(QLatin1Char('\n')).contains(second));
            // The added blank makes sure the whole title is there: "Bundesliga " would not match a
            // status text that starts with a longer word.
            QVERIFY(StatusText().startsWith(title + QLatin1Char(' ')));
            // Showing a league also leaves a text file beside it, so for these two paths a changed
            // directory is right, unlike after a refusal.
            QVERIFY(QFile::exists(QStringLiteral("ligaeins.txt")));
            break;
        }
        case LeaguePath::Matchday:
        case LeaguePath::SeasonEntry:
            // Checked before the next line uses index 1, which would lie outside a shorter list.
            QCOMPARE(listed.size(), 3);
            QCOMPARE(listed[1], second);
            // Saved again unchanged: the odd bytes come back as they were.
            QVERIFY(WorkDir::read(QStringLiteral("ligaeins.dat")) == bytes);
            break;
        case LeaguePath::Print:
            QCOMPARE(os->printed.size(), 1);
            QVERIFY(os->printed[0].lines().join(QLatin1Char('\n')).contains(second));
            break;
        }
    }

    void noFileWhereTheLeagueShouldBe_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("kind");
        // These three kinds can be in place before the command starts, so all five paths get them.
        for (const auto& [path, pathName] : leaguePaths)
            for (const char* kind : {"directory", "dangling link", "pipe"})
                QTest::addRow("%s, %s", pathName, kind) << int(path) << QString::fromLatin1(kind);
        // Removing the file needs a moment between check and load, and runLeague() offers one only
        // as its chooser closes for these three paths. Show and Chooser would ignore the callback
        // and simply load the file.
        for (LeaguePath path : {LeaguePath::Matchday, LeaguePath::SeasonEntry, LeaguePath::Print})
            QTest::addRow("%s, removed after the check", leaguePaths[int(path)].second)
                << int(path) << QStringLiteral("removed");
    }
    void noFileWhereTheLeagueShouldBe() {
        QFETCH(int, path);
        QFETCH(QString, kind);
        const char* file = "ligaeins.dat";
        std::function<void(QDialog&)> whileChooserCloses;
        bool missing = false; // the existence check already says no
        // A directory of that name does not count as a league for the existence check, so the user
        // is told the same as for a league that was never created.
        if (kind == QStringLiteral("directory")) {
            QVERIFY(QDir().mkdir(QString::fromLatin1(file)));
            missing = true;
        } else if (kind == QStringLiteral("dangling link")) {
            // The link itself exists, but its target weg.dat does not. An existence check follows
            // the link and answers no.
            QVERIFY(QFile::link(QStringLiteral("weg.dat"), QString::fromLatin1(file)));
            missing = true;
        } else if (kind == QStringLiteral("pipe")) {
            // A pipe does pass the existence check. Opening one for reading normally waits until
            // somebody writes to it, so a load that did not look at the kind of file first would
            // hang here instead of failing.
            QCOMPARE(::mkfifo(file, 0644), 0);
        } else {
            // A file that loads without complaint, as leagueFileReadByTheItemRules() shows, so its
            // disappearance is the one thing that can go wrong in this row.
            WorkDir::write(QString::fromLatin1(file),
                           ::fixture(QStringLiteral("league-end-mark.dat")));
            whileChooserCloses = [file](QDialog&) { QFile::remove(QString::fromLatin1(file)); };
        }
        const auto before = files();
        if (missing) {
            // "Liga ist noch nicht erstellt!", as for a league never created.
            runLeague(LeaguePath(path), nullptr, false);
            QVERIFY(os->messages.isEmpty());
            QVERIFY(child()->canvas()->items().isEmpty());
            QCOMPARE(QString::fromStdString(fault::differences(before, files())), QString());
            return;
        }
        runLeague(LeaguePath(path), nullptr, true, whileChooserCloses);
        if (kind == QStringLiteral("removed")) {
            // This message comes through os->messages, whereas the first existence check answers
            // with the dialogue MESSAGE1. That is why the text can be compared here and why
            // runLeague() was called with `exists` true.
            if (LeaguePath(path) == LeaguePath::Print) {
                // The printing checks once more and finds no league.
                QCOMPARE(os->messages.size(), 1);
                QCOMPARE(os->messages[0].text, QStringLiteral("Liga ist noch nicht erstellt!"));
                QVERIFY(os->printed.isEmpty());
                return;
            }
            // The snapshot in `before` still holds ligaeins.dat, which the test itself has
            // removed. The comparison is therefore made with an empty directory: the failed load
            // must not have put anything back.
            checkRefused({},
                         QString::fromUtf8("Die Datei „ligaeins.dat“ kann nicht gelesen werden: "),
                         QStringLiteral("Die Datei oder das Verzeichnis ist nicht vorhanden."));
            return;
        }
        checkRefused(before,
                     QString::fromUtf8("Die Datei „ligaeins.dat“ kann nicht gelesen werden: "),
                     QString::fromUtf8("An dieser Stelle steht keine gewöhnliche Datei."));
    }

    // ---- the reference list ----

    void referenceList_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("line"); // 0: read
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("third");    // read: the third name as offered
        QTest::addColumn<QByteArray>("saved"); // read: its bytes in the new ligaeins.dat
        QTest::newRow("truncated")
            << "referenz-truncated.dat" << 8
            << QString::fromUtf8("Ein Anführungszeichen wird nicht geschlossen.") << QString()
            << QByteArray();
        QTest::newRow("open quote")
            << "referenz-open-quote.dat" << 6
            << QString::fromUtf8("Ein Anführungszeichen wird in dieser Zeile nicht geschlossen.")
            << QString() << QByteArray();
        QTest::newRow("count beyond 16 bits")
            << "referenz-count-huge.dat" << 1 << QString::fromUtf8("„70000“ liegt außerhalb")
            << QString() << QByteArray();
        // The lower limit is 1 here, while a league file may name 0 clubs: an empty list would
        // leave nothing to choose from.
        QTest::newRow("count above 56")
            << "referenz-count-57.dat" << 1
            << QStringLiteral("Die Anzahl der Namen 57 liegt nicht zwischen 1 und 56.") << QString()
            << QByteArray();
        // Names with control characters are refused with the file, as typed
        // ones are.
        QTest::newRow("NUL byte")
            << "referenz-nul.dat" << 4
            << QString::fromUtf8("Ein Name oder eine Überschrift enthält das Steuerzeichen U+0000")
            << QString() << QByteArray();
        QTest::newRow("undefined bytes")
            << "referenz-undefined-bytes.dat" << 4
            << QString::fromUtf8("Ein Name oder eine Überschrift enthält das Steuerzeichen U+0081")
            << QString() << QByteArray();
        // A name of 100 characters is cut to the 24 characters of the tables.
        QTest::newRow("name of 100 characters")
            << "referenz-name-100.dat" << 0 << QString()
            << QStringLiteral("Hamburger SV HHHHHHHHHHH")
            << QByteArray("\"Hamburger SV HHHHHHHHHHH\",0,0,0,0,0,0,0");
        // The limit is 32.768 bytes, half of what a league file may have. The refusal goes by size
        // alone, so no line number is expected.
        QTest::newRow("line of a megabyte")
            << "referenz-long-line.dat" << TooLarge
            << QString::fromUtf8(
                   "1.048.706 Bytes groß, eine solche Datei hat höchstens 32.768 Bytes.")
            << QString() << QByteArray();
        // For these rows the column "fixture" holds the kind of thing to create, not a file name,
        // and -1 selects the message for something that cannot be read.
        for (const char* kind : {"directory", "dangling link", "pipe"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << -1 << QString() << QString()
                                << QByteArray();
    }
    void referenceList() {
        QFETCH(QString, fixture);
        QFETCH(int, line);
        QFETCH(QString, says);
        QFETCH(QString, third);
        QFETCH(QByteArray, saved);
        const QString file = QStringLiteral("referenz.dat");
        if (fixture == QStringLiteral("directory"))
            QVERIFY(QDir().mkdir(file));
        else if (fixture == QStringLiteral("dangling link"))
            QVERIFY(QFile::link(QStringLiteral("weg.dat"), file));
        else if (fixture == QStringLiteral("pipe"))
            QCOMPARE(::mkfifo("referenz.dat", 0644), 0);
        else
            WorkDir::write(file, ::fixture(fixture));
        const auto before = files();
        QStringList offered;
        // Queued only when the list is readable; otherwise the command must end with its message
        // and not open the dialogue for creating a league.
        if (line == 0)
            os->expectDialog(QStringLiteral("LIG1ERST"), [&](QDialog& d) {
                auto* combo = byName<QComboBox>(&d, "Kombi1");
                for (int i = 0; i < combo->count(); ++i)
                    offered.append(combo->itemText(i));
                // Chooses the third name the way a user does, through the open list and the Return
                // key. Setting the index of the combo box directly would not emit activated(), so
                // code that waits for this signal would not take the club over.
                combo->showPopup();
                combo->view()->setCurrentIndex(combo->model()->index(2, 0));
                QTest::keyClick(combo->view(), Qt::Key_Return);
                click(&d, "SSCommand2");
            });
        trigger(window.get(), "ersteliga");
        QCOMPARE(StatusText(), ReadyText);
        if (line == 0) {
            QCOMPARE(offered.size(), 10);
            // "Hamburger SV " has 13 characters, so 11 of the H's that follow it fit into the 24.
            QCOMPARE(offered[2], third);
            if (saved.isEmpty()) {
                QCOMPARE(os->messages.size(), 1);
                QCOMPARE(
                    os->messages[0].text,
                    QString::fromUtf8(
                        "Ein Name darf keine Steuerzeichen (etwa Tabulator oder Zeilenumbruch) "
                        "enthalten.\nDieser Verein aus der Datei „referenz.dat“ kann deshalb "
                        "nicht übernommen werden."));
                QCOMPARE(WorkDir::read(QStringLiteral("ligaeins.dat")),
                         QByteArray("0\r\n\"1. Bundesliga\"\r\n"));
            } else {
                QVERIFY2(os->messages.isEmpty(), qPrintable(os->messages.value(0).text));
                // The new league has one club, hence the count 1, then the heading, then the club
                // with the shortened name and seven zeros. The shortened name is saved, not the
                // long one from the list.
                QCOMPARE(WorkDir::read(QStringLiteral("ligaeins.dat")),
                         QByteArray("1\r\n\"1. Bundesliga\"\r\n") + saved + "\r\n");
            }
            return;
        }
        QCOMPARE(os->messages.size(), 1);
        const QString text = os->messages[0].text;
        if (line > 0 || line == TooLarge) {
            // The reason is joined directly to the head, so it must follow without a gap. For
            // TooLarge that gives "... wird nicht gelesen: Sie ist " and then "1.048.706 Bytes
            // groß ...".
            QVERIFY2(text.startsWith(expectedHead("referenz.dat", line) + says), qPrintable(text));
        } else {
            QVERIFY2(text.startsWith(
                         QString::fromUtf8("Die Datei „referenz.dat“ kann nicht gelesen werden: ")),
                     qPrintable(text));
        }
        // Besides the error, the message tells the user what follows from it. This part is the
        // same for every refused list, whatever the reason.
        QVERIFY(text.contains(QStringLiteral("Ohne die Auswahlliste der Vereine")));
        QCOMPARE(QString::fromStdString(fault::differences(before, files())), QString());
    }

    // ---- the names of the user leagues ----

    void userLeagueNames_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("line");        // 0: read; -1: not a file
        QTest::addColumn<QString>("third");   // caption of slot 3
        QTest::addColumn<QString>("twelfth"); // caption of slot 12
        // The captions a slot has when the file supplies no name for it. Slots 3 and 12 are
        // watched because they lie before and after the errors in some of the files.
        const QString defaultThird = QString::fromUtf8("Landesliga Süd");
        const QString defaultTwelfth = QStringLiteral("Kreisliga A (3)");
        QTest::newRow("count beyond 16 bits")
            << "lignamen-count-huge.dat" << 1 << defaultThird << defaultTwelfth;
        QTest::newRow("truncated") << "lignamen-truncated.dat" << 13 << "Liga 3" << defaultTwelfth;
        QTest::newRow("open quote") << "lignamen-open-quote.dat" << 8 << "Liga 3" << defaultTwelfth;
        QTest::newRow("count above 30") << "lignamen-count-31.dat" << 0 << "Liga 3"
                                        << "Liga 12";
        QTest::newRow("NUL byte") << "lignamen-nul.dat" << 4 << defaultThird << defaultTwelfth;
        QTest::newRow("undefined bytes")
            << "lignamen-undefined-bytes.dat" << 4 << defaultThird << defaultTwelfth;
        // "Liga " and 95 letters make 100 characters. Unlike the names of the reference list, this
        // one is expected uncut.
        QTest::newRow("name of 100 characters")
            << "lignamen-name-100.dat" << 0 << qs("Liga " + std::string(95, 'L')) << "Liga 12";
        QTest::newRow("line of a megabyte")
            << "lignamen-long-line.dat" << TooLarge << defaultThird << defaultTwelfth;
        for (const char* kind : {"directory", "dangling link", "pipe"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << -1 << defaultThird
                                << defaultTwelfth;
    }
    void userLeagueNames() {
        QFETCH(QString, fixture);
        QFETCH(int, line);
        QFETCH(QString, third);
        QFETCH(QString, twelfth);
        const QString file = QStringLiteral("lignamen.dat");
        if (fixture == QStringLiteral("directory"))
            QVERIFY(QDir().mkdir(file));
        else if (fixture == QStringLiteral("dangling link"))
            QVERIFY(QFile::link(QStringLiteral("weg.dat"), file));
        else if (fixture == QStringLiteral("pipe"))
            QCOMPARE(::mkfifo("lignamen.dat", 0644), 0);
        else
            WorkDir::write(file, ::fixture(fixture));
        const auto before = files();
        QString shown3, shown12;
        // Queued for every row: bad names do not keep the dialogue from opening, it just shows
        // defaults where names are lacking.
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            // The captions are copied while the dialogue is open, because it need not exist any
            // more when the command has returned. The cast relies on ANLIGEN being the name of
            // this dialogue class.
            shown3 = static_cast<Anligen&>(d).caption(3);
            shown12 = static_cast<Anligen&>(d).caption(12);
            click(&d, "SSCommand31");
        });
        // Switched on by hand, so that the check after the command proves it was really switched
        // off and not merely left untouched.
        os->hourglass = true;
        trigger(window.get(), "andere");
        QVERIFY(!os->hourglass);
        QCOMPARE(shown3, third);
        QCOMPARE(shown12, twelfth);
        QCOMPARE(StatusText(), ReadyText);
        // Only looking at the names writes nothing.
        QCOMPARE(QString::fromStdString(fault::differences(before, files())), QString());
        if (line == 0) {
            QVERIFY(os->messages.isEmpty());
            return;
        }
        QCOMPARE(os->messages.size(), 1);
        const QString text = os->messages[0].text;
        QVERIFY2(text.startsWith(line > 0 || line == TooLarge
                                     ? expectedHead("lignamen.dat", line)
                                     : QString::fromUtf8(
                                           "Die Datei „lignamen.dat“ kann nicht gelesen werden: ")),
                 qPrintable(text));
        // The message has to say that the default names are used instead, since the dialogue opens
        // and would otherwise look quite normal.
        QVERIFY(text.contains(QStringLiteral("vorgegebenen Namen")));
    }

    // ---- texts that are only shown or printed ----

    void shownTexts_data() {
        QTest::addColumn<QString>("view"); // the menu item
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("second"); // the second entry; empty: not read
        const struct {
            const char* view;
            const char* file;
            const char* dialogue;
        } views[] = {
            {"hilfe", "bedien.txt", "BEDIENUN"},
            {"Info", "info.txt", "INFO"},
            {"statistik", "statis1.dat", "STATIST"},
            {"statistik", "statis2.dat", "STATIST"},
        };
        // Unlike names, these texts may contain control characters. The length 7 counts "mit", the
        // NUL and "NUL"; without it the string would end after three characters. The bytes 81, 8D,
        // 8F, 90 and 9D have no character in Windows-1252 and are expected as the code points with
        // the same numbers.
        const std::pair<const char*, QString> texts[] = {
            {"text-nul.txt", qs(std::string("mit\0NUL", 7))},
            {"text-undefined-bytes.txt",
             QString::fromUtf8("Bytes \u0081\u008D\u008F\u0090\u009D ohne Zeichen")},
            {"text-long-line.txt", QString()}, // a megabyte: refused for its size
            {"text-truncated.txt", QStringLiteral("zweite Zeile")},
            {"directory", QString()},
            {"dangling link", QString()},
            {"pipe", QString()},
        };
        for (const auto& v : views)
            for (const auto& [name, second] : texts)
                QTest::addRow("%s, %s", v.file, name)
                    << QString::fromLatin1(v.view) << QString::fromLatin1(v.file)
                    << QString::fromLatin1(name) << second;
    }
    void shownTexts() {
        QFETCH(QString, view);
        QFETCH(QString, file);
        QFETCH(QString, fixture);
        QFETCH(QString, second);
        const bool statistics = view == QStringLiteral("statistik");
        if (statistics) {
            // The other of the two statistics texts is in order.
            const QString other = file == QStringLiteral("statis1.dat")
                                      ? QStringLiteral("statis2.dat")
                                      : QStringLiteral("statis1.dat");
            // With one good text in place, any message must come from the file under test, and the
            // dialogue has something to show even when that file is refused.
            WorkDir::write(other, "Andere Statistik\r\n");
        }
        const bool read = !second.isEmpty();
        if (fixture == QStringLiteral("directory"))
            QVERIFY(QDir().mkdir(file));
        else if (fixture == QStringLiteral("dangling link"))
            QVERIFY(QFile::link(QStringLiteral("weg.txt"), file));
        else if (fixture == QStringLiteral("pipe"))
            QCOMPARE(::mkfifo(file.toLocal8Bit().constData(), 0644), 0);
        else
            WorkDir::write(file, ::fixture(fixture));
        QStringList entries;
        const QString dialogue = view == QStringLiteral("hilfe") ? QStringLiteral("BEDIENUN")
                                 : statistics                    ? QStringLiteral("STATIST")
                                                                 : QStringLiteral("INFO");
        // The statistics open with one of their two texts.
        if (read || statistics)
            os->expectDialog(dialogue, [&](QDialog& d) {
                auto* list = byName<QListWidget>(&d, "Liste1");
                for (int i = 0; i < list->count(); ++i)
                    entries.append(list->item(i)->text());
                // Leaves the dialogue without pressing any of its buttons, so nothing is printed
                // and the command can return.
                d.reject();
            });
        trigger(window.get(), view.toLatin1().constData());
        if (read) {
            QVERIFY(os->messages.isEmpty());
            // The list holds the first text, two lines of gap and the second text. For statis2.dat
            // the other text takes entry 0 and the gap entries 1 and 2, so the fixture starts at
            // 3. Three lines, two of gap and one make the 6 entries expected below.
            const int offset = statistics && file == QStringLiteral("statis2.dat") ? 3 : 0;
            QCOMPARE(entries.size(), statistics ? 6 : 3);
            QCOMPARE(entries[offset + 1], second);
            // Just the 12 characters of "letzte Zeile" are compared, so whatever a fixture has
            // after them on that line does not matter.
            QCOMPARE(entries[offset + 2].left(12), QStringLiteral("letzte Zeile"));
        } else {
            QCOMPARE(os->messages.size(), 1);
            const QString head =
                fixture == QStringLiteral("text-long-line.txt")
                    ? QString::fromUtf8("Die Datei „%1“ wird nicht gelesen: Sie "
                                        "ist 1.048.609 Bytes groß")
                    : QString::fromUtf8("Die Datei „%1“ kann nicht gelesen werden: ");
            QVERIFY2(os->messages[0].text.startsWith(head.arg(file)),
                     qPrintable(os->messages[0].text));
            // The refused text contributes no line: two lines of gap and the single line of the
            // other text remain.
            if (statistics)
                QCOMPARE(entries.size(), 3); // the gap and the other text
        }
        if (view != QStringLiteral("Info"))
            QCOMPARE(StatusText(), ReadyText);
    }

    void printedText_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("second");
        QTest::newRow("NUL byte") << "text-nul.txt" << qs(std::string("mit\0NUL", 7));
        QTest::newRow("undefined bytes")
            << "text-undefined-bytes.txt"
            << QString::fromUtf8("Bytes \u0081\u008D\u008F\u0090\u009D ohne Zeichen");
        QTest::newRow("a megabyte") << "text-long-line.txt" << QString(); // refused, not printed
        QTest::newRow("truncated") << "text-truncated.txt" << QStringLiteral("zweite Zeile");
    }
    void printedText() {
        QFETCH(QString, fixture);
        QFETCH(QString, second);
        WorkDir::write(QStringLiteral("bedien.txt"), ::fixture(fixture));
        // An empty second line marks the refused file. No dialogue is queued, because the help
        // must not open and so there is no way to reach printing.
        if (second.isEmpty()) {
            trigger(window.get(), "hilfe");
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(QString::fromUtf8("wird nicht gelesen")));
            QVERIFY(os->printed.isEmpty());
            QCOMPARE(StatusText(), ReadyText);
            return;
        }
        // Two dialogues in turn: the button in the help text asks for printing, and DRUCKER2 then
        // wants its confirmation before the job starts.
        os->expectDialog(QStringLiteral("BEDIENUN"), [](QDialog& d) { click(&d, "SSCommand1"); });
        os->expectDialog(QStringLiteral("DRUCKER2"), [](QDialog& d) { click(&d, "SSCommand1"); });
        trigger(window.get(), "hilfe");
        QVERIFY(os->messages.isEmpty());
        QCOMPARE(os->printed.size(), 1);
        const QStringList lines = os->printed[0].lines();
        // Makes sure there is a last line before last() is used. More than three are allowed,
        // since the printed page may carry lines besides the text.
        QVERIFY(lines.size() >= 3);
        QVERIFY(lines.join(QLatin1Char('\n')).contains(second));
        QVERIFY(lines.last().contains(QStringLiteral("letzte Zeile")));
        QCOMPARE(StatusText(), ReadyText);
    }
};

// Supplies main() with the application object that widgets need. The include below it is necessary
// because a class with Q_OBJECT is defined in a .cpp file, and it has to come after that class.
QTEST_MAIN(ReliabilityInputTest)
#include "gui_reliability_input.moc"
