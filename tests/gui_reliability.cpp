// Every write path of the program, driven through its dialogue, with the data
// directory read-only, with a write error half-way and with a full disk: a
// German message names the file and the reason, the program goes on (the
// dialogue stays open, or the command ends normally), no file of the data
// directory changes, and the same action succeeds once the fault is gone.
#include "core/results_file.h"
#include "entry/seinst.h"
#include "entry/spieltag.h"
#include "entry_helpers.h"
#include "fault_injection.h"
#include "gui_helpers.h"
#include "scripted_platform.h"
#include "setup/anligen.h"
#include "shell/dialogs.h"
#include "shell/eingang.h"
#include "views/ansicht.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <optional>

namespace {

// Fault and Path travel through the test table as int and are cast back in the test. Each pair of
// them makes one row.
enum class Fault { ReadOnly, WriteError, DiskFull };
// Each value has a row name in the table and a case in run(). A new write path needs all three.
enum class Path {
    CreateByNames,
    CreateFromReferenceList,
    MatchdaySave,
    PairingList,
    SeasonEntrySave,
    TableTextFile,
    EternalTextFile,
    LeagueNames,
    LeaguePdf,
    EternalPdf,
    InstructionsPdf,
    ExportCsv,
    ExportHtml,
    ViewTextFile,
    ArchiveSeason,
};

// One fault, switched on and off as often as a test needs.
class FaultSwitch {
public:
    // Building the switch only stores the kind and the directory; the fault begins with on(). That
    // lets a test prepare its files and dialogues undisturbed.
    FaultSwitch(Fault kind, std::filesystem::path dir) : m_kind(kind), m_dir(std::move(dir)) {}
    // Creates the one fault object that fits the kind, checks that it took hold, and notes the
    // reason the program's message must give. Without the check, a fault without effect would look
    // like an error of the program.
    void on() {
        switch (m_kind) {
        case Fault::ReadOnly:
            m_readOnly.emplace(m_dir);
            QVERIFY(m_readOnly->active());
            // A read-only mount and missing rights give different system errors, so the expected
            // sentence depends on how the directory was closed.
            m_reason = m_readOnly->how() == "read-only bind mount"
                           ? QString::fromUtf8("Der Datenträger ist schreibgeschützt.")
                           : QString::fromUtf8("Der Zugriff ist nicht erlaubt.");
            break;
        case Fault::WriteError:
            // Every file the program writes is longer than this.
            m_limit.emplace(32);
            QVERIFY(m_limit->active());
            m_reason = QString::fromUtf8("Die Datei wird zu groß.");
            break;
        case Fault::DiskFull:
            m_full.emplace(m_dir);
            QVERIFY(m_full->active());
            m_reason = QString::fromUtf8("Der Datenträger ist voll.");
            break;
        }
    }
    // Ends whichever fault is on; resetting the two empty ones does nothing. The reason text
    // stays, because checkFailedWrite() compares it after the fault has ended.
    void off() {
        m_readOnly.reset();
        m_limit.reset();
        m_full.reset();
    }
    // Lists the files as they are under the fault. With a full disk the fault object itself
    // supplies the list, so call this before off(), which destroys that object.
    std::map<std::string, std::string> files() const {
        return m_full ? m_full->files() : fault::snapshot(m_dir);
    }
    const QString& reason() const { return m_reason; }

private:
    Fault m_kind;
    std::filesystem::path m_dir;
    // At most one of the three holds a value, the one that fits m_kind. Creating it starts the
    // fault and destroying it ends the fault, so a FaultSwitch that goes out of scope leaves none
    // behind.
    std::optional<fault::ReadOnlyDirectory> m_readOnly;
    std::optional<fault::WriteLimit> m_limit;
    std::optional<fault::FullDisk> m_full;
    QString m_reason;
};

// The numbers after a name are games won, drawn and lost, then goals for and against. The cases in
// run() count on this order of clubs and on these values: Werder Bremen, index 1, starts with 1,
// 2, 1 and 5:5.
QByteArray threeClubs(const std::string& title) {
    return leagueFileBytes(title, {clubWith("Hamburger SV", 3, 1, 0, 9, 2),
                                   clubWith("Werder Bremen", 1, 2, 1, 5, 5),
                                   clubWith("VfL Osnabrück", 0, 1, 3, 2, 9)});
}

} // namespace

// init() lays out a directory with older versions of the output files, the test row chooses a path
// and a fault, and run() drives the dialogue. failedWrite() wraps the one action that must fail;
// the same action is then repeated without the fault.
class ReliabilityWriteTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    // A member, not a local variable, so that cleanup() can end the fault even when a failed check
    // leaves the test early.
    std::unique_ptr<FaultSwitch> fault;

    // The table window inside the main window; null as long as no table is open.
    Child* child() { return window->findChild<Child*>(); }

    // Runs `write` under the fault: it must fail with one message about
    // `file` and leave every file of the directory as it was. False when it
    // did not: the caller stops there (a save that wrongly succeeded may
    // have closed the dialogue, and there is no message to look at).
    bool failedWrite(const char* file, const std::function<void()>& write) {
        // The QVERIFY and QCOMPARE macros leave a function with a plain return, so they cannot
        // stand in one that returns bool. The checks therefore sit in a void function, and the
        // result is read from the state of the running test.
        checkFailedWrite(file, write);
        return !QTest::currentTestFailed();
    }
    // The order matters: snapshot, fault on, action, snapshot under the fault, fault off, and only
    // then the checks. A failing check returns at once, so checking earlier would leave the fault
    // switched on.
    void checkFailedWrite(const char* file, const std::function<void()>& write) {
        const auto before = fault::snapshot(dir->path().toStdString());
        // Messages are counted from here, so those of earlier steps do not disturb. Exactly one
        // more is allowed: a second message about the same failure would also fail the test.
        const qsizetype shown = os->messages.size();
        fault->on();
        write();
        const auto during = fault->files();
        fault->off();
        QCOMPARE(os->messages.size(), shown + 1);
        const ScriptedPlatform::Shown& m = os->messages.last();
        const QString expected =
            QString::fromUtf8("Die Datei „%1“ kann nicht geschrieben werden: %2")
                .arg(QString::fromLatin1(file), fault->reason());
        // Only the start is compared, since some dialogues add a sentence on what happens to the
        // entries. Those additions are checked in run().
        QVERIFY2(m.text.startsWith(expected), qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("Fehler"));
        QCOMPARE(m.icon, Platform::Icon::Warning);
        // Compared twice: once as the directory looked under the fault, once after it ended. Each
        // time a changed, missing or additional file shows up as a difference, so a half-written
        // file or a forgotten temporary one is found.
        QCOMPARE(QString::fromStdString(fault::differences(before, during)), QString());
        QCOMPARE(QString::fromStdString(
                     fault::differences(before, fault::snapshot(dir->path().toStdString()))),
                 QString());
    }

    void run(Path path);

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        openWorld();
        // Open to all: one of the faults may run the program as another user.
        QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7755));
        for (const char* name :
             {"referenz.dat", "lignamen.dat", "ligaewig.dat", "bedien.txt", "info.txt"})
            WorkDir::deliver(QString::fromLatin1(name));
        // Earlier versions of everything the program writes.
        WorkDir::write(QStringLiteral("ligaeins.dat"), threeClubs("1. Bundesliga"));
        WorkDir::write(QStringLiteral("ligazwei.dat"), threeClubs("2. Bundesliga"));
        WorkDir::write(QStringLiteral("ligaeins.txt"), "Tabelle vom letzten Mal\r\n");
        WorkDir::write(QStringLiteral("ligaewig.txt"), "Ewige Tabelle vom letzten Mal\r\n");
        WorkDir::write(QStringLiteral("ligaeins.pdf"), "%PDF-1.4 vom letzten Mal\n");
        WorkDir::write(QStringLiteral("bedien.pdf"), "%PDF-1.4 vom letzten Mal\n");
        WorkDir::write(QStringLiteral("ligaeins.csv"), "Tabelle vom letzten Mal\r\n");
        // The window opens last, with the input files and the older outputs already in place.
        openMainWindow();
    }
    void cleanup() {
        // The fault ends first: the working directory must be writable again.
        fault.reset();
        tearDownWorld();
    }

    // Two degrees of the same trouble. A directory that can only be read gives a warning and the
    // answer true; one that cannot be read at all gives a stop message and the answer false.
    void dataDirectoryUnusableAtStart() {
        // Read-only: said at once; the program starts, tables can be looked at.
        {
            // The block ends the read-only state before the second half, which changes the rights
            // of the same directory.
            fault::ReadOnlyDirectory readOnly(dir->path().toStdString());
            QVERIFY(readOnly.active());
            QVERIFY(DataDirectoryUsable());
        }
        QCOMPARE(os->messages.size(), 1);
        QVERIFY2(
            os->messages[0].text.startsWith(
                QString::fromUtf8("In das Datenverzeichnis „%1“ kann nicht geschrieben werden: ")
                    .arg(dir->path())),
            qPrintable(os->messages[0].text));
        QVERIFY(os->messages[0].text.contains(QStringLiteral("Tabellen lassen sich ansehen")));
        QCOMPARE(os->messages[0].icon, Platform::Icon::Warning);

        // Unreadable: said at once, and the program ends before anything
        // else fails. Root reads anything, so the check runs as "nobody".
        QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::Permissions()));
        // An ordinary user is already shut out by the removed rights. Only for root is the
        // effective user switched, to 65534 and back; otherwise the short-circuit skips both
        // calls.
        const bool root = ::geteuid() == 0;
        QVERIFY(!root || ::seteuid(65534) == 0);
        // The answer is kept and checked only after the user and the rights are restored. A
        // failing check here would return at once and leave the rest of the tests running as
        // another user in a closed directory.
        const bool usable = DataDirectoryUsable();
        QVERIFY(!root || ::seteuid(0) == 0);
        QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7755));
        QVERIFY(!usable);
        // One message from the read-only half and one from this half.
        QCOMPARE(os->messages.size(), 2);
        QVERIFY2(os->messages[1].text.startsWith(
                     QString::fromUtf8("Das Datenverzeichnis „%1“ kann nicht gelesen werden: Der "
                                       "Zugriff ist nicht erlaubt.")
                         .arg(dir->path())),
                 qPrintable(os->messages[1].text));
        QVERIFY(os->messages[1].text.endsWith(QStringLiteral("Tabuliga wird beendet.")));
        QCOMPARE(os->messages[1].icon, Platform::Icon::Stop);
    }

    void matchdayInAReadOnlyDirectory_data() {
        QTest::addColumn<bool>("oldList");
        QTest::newRow("no pairing list yet") << false;
        QTest::newRow("pairing list of the last matchday") << true;
    }
    // Here the fault is on before the dialogue opens and stays on throughout, unlike in
    // failedWrite(), which covers a single action.
    void matchdayInAReadOnlyDirectory() {
        // Read-only from the start: opening, booking and saving each say
        // what cannot be done, once, and the results are booked all the same.
        QFETCH(bool, oldList);
        if (oldList)
            WorkDir::write(QStringLiteral("ligaeins.par"), "Letzter Spieltag\r\n");
        // Taken after the old list is written, so that the list counts among the files that must
        // not change.
        const auto before = fault::snapshot(dir->path().toStdString());
        FaultSwitch readOnly(Fault::ReadOnly, dir->path().toStdString());
        readOnly.on();
        QStringList shown;
        os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
            auto& s = static_cast<Spieltag&>(d);
            // Whatever has been shown by now came while the dialogue was opening. With an old list
            // that is the refused deletion; without one it is nothing.
            for (const auto& m : os->messages)
                shown.append(m.text);
            choose(s.heimmannschaft, 0);
            choose(s.gastmannschaft, 1);
            choose(s.toreheim, 1);
            choose(s.toregast, 1);
            s.SSCommand1->click();
            // The first club starts with one draw, and the 1:1 just booked makes two. The booking
            // in memory must not depend on the pairing list.
            QCOMPARE(Clubs[0].Drawn, std::int16_t(2));
            s.SSCommand3->click();
            // The refused save must leave the dialogue open, so that the booked results are not
            // lost. The dialogue is then left by its other button, with the answer to VORSCHAU put
            // in place first.
            QVERIFY(s.isVisible());
            os->expectDialog(QStringLiteral("VORSCHAU"),
                             [](QDialog& v) { click(&v, "SSCommand2"); });
            s.SSCommand2->click();
        });
        trigger(window.get(), "erste");
        const auto after = fault::snapshot(dir->path().toStdString());
        readOnly.off();
        const QString reason = readOnly.reason();
        const QString par =
            QString::fromUtf8("Die Datei „ligaeins.par“ kann nicht %1 werden: ") + reason;
        // Saving writes the results file first: it is the one refused.
        const QString dat =
            QString::fromUtf8("Die Datei „ligaeins.erg“ kann nicht geschrieben werden: ") + reason;
        QStringList messages;
        // Keeps the first line of each message, the one with file and reason. Both rows end with
        // two messages: one for the pairing list, and one for the results file on saving.
        for (const auto& m : os->messages)
            messages.append(m.text.section(QLatin1Char('\n'), 0, 0));
        if (oldList) {
            // The old list cannot be deleted: no pairing goes to the list.
            QCOMPARE(shown.size(), 1);
            QCOMPARE(messages, (QStringList{par.arg(QString::fromUtf8("gelöscht")), dat}));
        } else {
            // Nothing to delete is no error; the first pairing tells.
            QCOMPARE(shown.size(), 0);
            QCOMPARE(messages, (QStringList{par.arg(QStringLiteral("geschrieben")), dat}));
        }
        QCOMPARE(QString::fromStdString(fault::differences(before, after)), QString());
        // The command ended normally: the status line shows its idle text again.
        QCOMPARE(StatusText(), ReadyText);
    }

    // Fifteen paths times three faults give 45 rows, named for example "DRUCKER ligaeins.pdf, disk
    // full".
    void writeFailsAndNothingIsLost_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<int>("kind");
        const std::pair<Path, const char*> paths[] = {
            {Path::CreateByNames, "ANZAHL/ERST2LIG ligazwei.dat"},
            {Path::CreateFromReferenceList, "LIG1ERST ligaeins.dat"},
            {Path::MatchdaySave, "SPIELTAG ligaeins.erg"},
            {Path::PairingList, "SPIELTAG ligaeins.par"},
            {Path::SeasonEntrySave, "SEINST ligaeins.erg"},
            {Path::TableTextFile, "Tabelle zeigen ligaeins.txt"},
            {Path::EternalTextFile, "Ewige Tabelle ligaewig.txt"},
            {Path::LeagueNames, "ANLIGEN lignamen.dat"},
            {Path::LeaguePdf, "DRUCKER ligaeins.pdf"},
            {Path::EternalPdf, "DRUCKER1 ligaewig.pdf"},
            {Path::InstructionsPdf, "DRUCKER2 bedien.pdf"},
            {Path::ExportCsv, "Export ligaeins.csv"},
            {Path::ExportHtml, "Export ligaewig.html"},
            {Path::ViewTextFile, "Ansichten ligaeins-heim.txt"},
            {Path::ArchiveSeason, "Saison archivieren archiv/1995-96-1-bundesliga.erg"},
        };
        const std::pair<Fault, const char*> kinds[] = {
            {Fault::ReadOnly, "read-only"},
            {Fault::WriteError, "write error"},
            {Fault::DiskFull, "disk full"},
        };
        for (const auto& [path, pathName] : paths)
            for (const auto& [kind, kindName] : kinds)
                QTest::addRow("%s, %s", pathName, kindName) << int(path) << int(kind);
    }
    void writeFailsAndNothingIsLost() {
        QFETCH(int, path);
        QFETCH(int, kind);
        // The full disk needs a file system of its own. Where none can be mounted, only these rows
        // are skipped; the other two faults still run.
        if (Fault(kind) == Fault::DiskFull && !fault::privateMounts())
            QSKIP("no file system can be mounted here");
        // Made here but still off; failedWrite() switches it on around the action under test.
        fault = std::make_unique<FaultSwitch>(Fault(kind), dir->path().toStdString());
        run(Path(path));
    }
};

// The cases share one shape: queue the answers and dialogue handlers, trigger the menu command,
// fail once, repeat, then read the file. A return inside a handler leaves only the handler, so the
// cases ask currentTestFailed() after trigger() before going on.
void ReliabilityWriteTest::run(Path path) {
    switch (path) {
    case Path::CreateByNames: {
        os->questionAnswers = {true}; // the league there holds games
        os->expectDialog(QStringLiteral("ANZAHL"), [](QDialog& d) {
            byName<QComboBox>(&d, "Kombi1")->setCurrentIndex(2);
            click(&d, "SSCommand1");
        });
        // The names are queued once although the dialogue saves twice: the second try must work
        // with the names it still holds.
        os->inputAnswers = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
        os->expectDialog(QStringLiteral("ERST2LIG"), [&](QDialog& d) {
            if (!failedWrite("ligazwei.dat", [&] { click(&d, "SSCommand1"); }))
                return;
            QVERIFY(d.isVisible());
            click(&d, "SSCommand1");
            QVERIFY(!d.isVisible());
        });
        trigger(window.get(), "zweiteliga");
        if (QTest::currentTestFailed())
            return;
        // A new club starts with seven zeros: won, drawn, lost, two for goals and two for points.
        QVERIFY(WorkDir::read(QStringLiteral("ligazwei.dat")).contains("\"Beta\",0,0,0,0,0,0,0"));
        QCOMPARE(StatusText(), ReadyText);
        return;
    }
    case Path::CreateFromReferenceList:
        os->questionAnswers = {true}; // the league there holds games
        os->expectDialog(QStringLiteral("LIG1ERST"), [&](QDialog& d) {
            auto* combo = byName<QComboBox>(&d, "Kombi1");
            combo->showPopup();
            // Chosen through the open list and the Return key, as a user does it. QComboBox sends
            // no activated signal when the index is set from code.
            combo->view()->setCurrentIndex(combo->model()->index(0, 0));
            QTest::keyClick(combo->view(), Qt::Key_Return);
            QCOMPARE(byName<QListWidget>(&d, "Liste1")->count(), 1);
            if (!failedWrite("ligaeins.dat", [&] { click(&d, "SSCommand2"); }))
                return;
            QVERIFY(d.isVisible());
            // The club chosen before the failure must still be listed, or the second save would
            // write a different league.
            QCOMPARE(byName<QListWidget>(&d, "Liste1")->count(), 1);
            click(&d, "SSCommand2");
            QVERIFY(!d.isVisible());
        });
        trigger(window.get(), "ersteliga");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(
            WorkDir::read(QStringLiteral("ligaeins.dat")).startsWith("1\r\n\"1. Bundesliga\"\r\n"));
        return;
    case Path::MatchdaySave:
    case Path::PairingList:
        os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
            auto& s = static_cast<Spieltag&>(d);
            // Werder Bremen against VfL Osnabrück, 4:0. The same pairing serves both paths, which
            // differ only in the step that is made to fail.
            auto pairing = [&] {
                choose(s.heimmannschaft, 1);
                choose(s.gastmannschaft, 2);
                choose(s.toreheim, 4);
                choose(s.toregast, 0);
                s.SSCommand1->click();
            };
            if (path == Path::PairingList) {
                // The pairing list is written when a pairing is booked, so the booking itself runs
                // under the fault. The table must still count it: Werder's wins go from 1 to 2.
                if (!failedWrite("ligaeins.par", pairing))
                    return;
                QVERIFY(
                    os->messages.last().text.contains(QStringLiteral("in der Tabelle gebucht")));
                QCOMPARE(Clubs[1].Won, std::int16_t(2));
            } else {
                // Booked without a fault, so the pairing list is already written when
                // failedWrite() takes its snapshot. Only the save is refused.
                pairing();
                // The results file is written first, so it is the one refused.
                if (!failedWrite("ligaeins.erg", [&] { s.SSCommand3->click(); }))
                    return;
                QVERIFY(
                    os->messages.last().text.contains(QStringLiteral("noch nicht gespeichert")));
            }
            QVERIFY(s.isVisible());
            // Common to both paths: with the fault gone, the save succeeds and closes the
            // dialogue.
            s.SSCommand3->click();
            QVERIFY(!s.isVisible());
        });
        trigger(window.get(), "erste");
        if (QTest::currentTestFailed())
            return;
        // Werder had 1 won, 2 drawn, 1 lost and 5:5 goals. The 4:0 makes it 2, 2, 1 and 9:5; at
        // two points a win and one a draw that is 6:4 points. A pairing booked twice by the
        // repeated save would show here.
        QVERIFY(WorkDir::read(QStringLiteral("ligaeins.dat"))
                    .contains("\"Werder Bremen\",2,2,1,9,5,6,4"));
        QCOMPARE(StatusText(), ReadyText);
        return;
    case Path::SeasonEntrySave:
        os->expectDialog(QStringLiteral("SEINST"), [&](QDialog& d) {
            auto& s = static_cast<Seinst&>(d);
            // Club index 2 is VfL Osnabrück; then one win, one draw, one defeat and 3:3 goals. The
            // old record of 0, 1, 3 is replaced, not added to, and the points come to 3:3.
            choose(s.Kombi1, 2);
            choose(s.Kombi2, 1);
            choose(s.Kombi3, 1);
            choose(s.Kombi4, 1);
            choose(s.Kombi5, 3);
            choose(s.Kombi6, 3);
            s.SSCommand1->click();
            // The results file is written first, so it is the one refused.
            if (!failedWrite("ligaeins.erg", [&] { s.SSCommand2->click(); }))
                return;
            QVERIFY(os->messages.last().text.contains(QStringLiteral("noch nicht gespeichert")));
            QVERIFY(s.isVisible());
            s.SSCommand2->click();
            QVERIFY(!s.isVisible());
        });
        trigger(window.get(), "erste1");
        if (QTest::currentTestFailed())
            return;
        // The file is in Latin-1, where ü is the single byte FC. The literal is split after it
        // because the c that follows would otherwise be read as another hex digit.
        QVERIFY(WorkDir::read(QStringLiteral("ligaeins.dat"))
                    .contains("\"VfL Osnabr\xFC"
                              "ck\",1,1,1,3,3,3,3"));
        return;
    case Path::TableTextFile:
        // This command has no dialogue to keep open: showing the table also writes its text file,
        // so the whole command runs under the fault.
        if (!failedWrite("ligaeins.txt", [&] { trigger(window.get(), "erste2"); }))
            return;
        // The table is shown all the same.
        QVERIFY(
            canvasLines(child()).join(QLatin1Char('\n')).contains(QStringLiteral("Hamburger SV")));
        QVERIFY(StatusText().startsWith(QStringLiteral("1. Bundesliga")));
        trigger(window.get(), "erste2");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(WorkDir::read(QStringLiteral("ligaeins.txt")).contains("Hamburger SV"));
        return;
    case Path::EternalTextFile:
        if (!failedWrite("ligaewig.txt", [&] { trigger(window.get(), "anzeigen"); }))
            return;
        QVERIFY(canvasLines(child()).size() > 20);
        trigger(window.get(), "anzeigen");
        if (QTest::currentTestFailed())
            return;
        // The older version from init() is a single short line, so the size tells a newly written
        // table from it.
        QVERIFY(WorkDir::read(QStringLiteral("ligaewig.txt")).size() > 1000);
        return;
    case Path::ExportCsv:
    case Path::ExportHtml: {
        const bool csv = path == Path::ExportCsv;
        // The table is opened before the fault, so the text file written along with it is finished
        // by then and only the export can fail.
        trigger(window.get(), csv ? "erste2" : "anzeigen");
        QMenu* menu = byName<QMenu>(window.get(), "export");
        QAction* item =
            menu->findChild<QAction*>(csv ? QStringLiteral("alscsv") : QStringLiteral("alshtml"));
        const QString status = StatusText();
        failedWrite(csv ? "ligaeins.csv" : "ligaewig.html", [&] { item->trigger(); });
        // The table stays on the screen; the next try writes the file.
        QCOMPARE(StatusText(), status);
        item->trigger();
        // The HTML file is in UTF-8, so ü is the two bytes C3 BC here, unlike the single byte in
        // the league files.
        QVERIFY(
            WorkDir::read(csv ? QStringLiteral("ligaeins.csv") : QStringLiteral("ligaewig.html"))
                .contains(csv ? "\"Hamburger SV\"" : "<td>Bayern M\xC3\xBCnchen</td>"));
        return;
    }
    case Path::ViewTextFile: {
        // The league's results file first, as the first save makes it.
        ResultsCheck check;
        // CheckResults() fills check with the league and its results, and the save writes them
        // back. With the results file there before the snapshot, only the view's text file is left
        // to be refused.
        QVERIFY(CheckResults("ligaeins.dat", check));
        QVERIFY(SaveLeagueAndResults("ligaeins.dat", check.results, check.league.count,
                                     check.league.title, check.league.clubs));
        WorkDir::write(QStringLiteral("ligaeins-heim.txt"), "Heimtabelle vom letzten Mal\r\n");
        // Each call queues its own handler for ANSICHT, because the command asks for the view
        // every time it runs.
        const auto showHome = [&] {
            os->expectDialog(QStringLiteral("ANSICHT"), [](QDialog& d) {
                static_cast<Ansicht&>(d).Liste1->setCurrentRow(Ansicht::Home);
                click(&d, "SSCommand1");
            });
            trigger(window.get(), "erste6");
        };
        if (!failedWrite("ligaeins-heim.txt", showHome))
            return;
        // The view is shown all the same; the next try writes the file.
        QVERIFY(
            canvasLines(child()).join(QLatin1Char('\n')).contains(QStringLiteral("Hamburger SV")));
        showHome();
        QVERIFY(WorkDir::read(QStringLiteral("ligaeins-heim.txt")).contains("Hamburger SV"));
        return;
    }
    case Path::ArchiveSeason: {
        // An entry of that label from before: it stays as it was.
        QVERIFY(QDir().mkdir(QStringLiteral("archiv")));
        WorkDir::write(QStringLiteral("archiv/1995-96-1-bundesliga.dat"),
                       threeClubs("1995/96 1. Bundesliga"));
        // Label and confirmation are appended at each call, since a refused archiving ends the
        // command and the next try asks again. The label "1995/96 1. Bundesliga" becomes the file
        // name 1995-96-1-bundesliga.
        const auto archive = [&] {
            os->expectDialog(QStringLiteral("LIGAMENU"),
                             [](QDialog& d) { click(&d, "SSCommand1"); });
            os->inputAnswers.append(QStringLiteral("1995/96 1. Bundesliga"));
            os->questionAnswers.append(true);
            trigger(window.get(), "archivieren");
        };
        // The results file is the one refused, so the older table file under the same label must
        // stay untouched. The comparison of snapshots in checkFailedWrite() covers that.
        if (!failedWrite("archiv/1995-96-1-bundesliga.erg", archive))
            return;
        QVERIFY(
            os->messages.last().text.endsWith(QStringLiteral("Die Saison ist nicht archiviert.")));
        // The next try archives it.
        archive();
        QVERIFY(QFile::exists(QStringLiteral("archiv/1995-96-1-bundesliga.erg")));
        return;
    }
    case Path::LeagueNames:
        os->inputAnswers = {QStringLiteral("Neu fünf"), QStringLiteral("Neu sechs")};
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            auto& a = static_cast<Anligen&>(d);
            click(&d, "SSCommand32");
            if (!failedWrite("lignamen.dat", [&] { click(&d, "SSCommand5"); }))
                return;
            // The new name stays in the dialogue although the file was refused. That is why the
            // next renaming can bring both names into the file.
            QCOMPARE(a.caption(5), QString::fromUtf8("Neu fünf"));
            // The next renaming writes both.
            click(&d, "SSCommand6");
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere");
        if (QTest::currentTestFailed())
            return;
        {
            const QList<QByteArray> lines =
                WorkDir::read(QStringLiteral("lignamen.dat")).split('\n');
            // Splitting at the line feed leaves the carriage return at the end of each piece.
            // Index 5 is the sixth line and holds the first renamed league, with ü as one Latin-1
            // byte.
            QCOMPARE(lines[5], QByteArray("\"Neu f\xFCnf\"\r"));
            QCOMPARE(lines[6], QByteArray("\"Neu sechs\"\r"));
        }
        QCOMPARE(StatusText(), ReadyText);
        return;
    case Path::LeaguePdf:
        // Without a printer the command ends in a PDF file, the write under test. The yes answers
        // are queued here for both rounds.
        os->printer = ScriptedPlatform::Printer::None;
        os->questionAnswers = {true, true};
        os->expectDialog(QStringLiteral("DRUCKER"), [&](QDialog& d) {
            if (!failedWrite("ligaeins.pdf", [&] { click(&d, "SSCommand1"); }))
                return;
        });
        trigger(window.get(), "erste3");
        if (QTest::currentTestFailed())
            return;
        // The failed print must also end the command normally. The second round then starts again
        // from the menu with a new dialogue.
        QCOMPARE(StatusText(), ReadyText);
        os->expectDialog(QStringLiteral("DRUCKER"), [](QDialog& d) { click(&d, "SSCommand1"); });
        trigger(window.get(), "erste3");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(WorkDir::read(QStringLiteral("ligaeins.pdf")).size() > 1000);
        return;
    case Path::EternalPdf:
        // The print question of the eternal table, as its menu opens it with
        // the table loaded.
        os->printer = ScriptedPlatform::Printer::None;
        os->questionAnswers = {true, true};
        // init() writes no older version of this PDF, so it is made here; the failed write must
        // leave it as it is.
        WorkDir::write(QStringLiteral("ligaewig.pdf"), "%PDF-1.4 vom letzten Mal\n");
        QVERIFY(LoadLeague("ligaewig.dat"));
        for (int round = 0; round < 2; ++round) {
            // The first round fails under the fault, the second succeeds without it. The handler
            // takes round by value and everything else by reference.
            os->expectDialog(QStringLiteral("DRUCKER1"), [&, round](QDialog& d) {
                if (round == 0) {
                    if (!failedWrite("ligaewig.pdf", [&] { click(&d, "SSCommand1"); }))
                        return;
                } else {
                    click(&d, "SSCommand1");
                }
            });
            OpenDrucker1();
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(StatusText(), ReadyText);
        }
        QVERIFY(WorkDir::read(QStringLiteral("ligaewig.pdf")).size() > 1000);
        return;
    case Path::InstructionsPdf:
        os->printer = ScriptedPlatform::Printer::None;
        os->questionAnswers = {true, true};
        for (int round = 0; round < 2; ++round) {
            // Two dialogues follow each other: the button in BEDIENUN leads to the print question
            // DRUCKER2. Both handlers must be queued before the command is triggered, and anew in
            // each round.
            os->expectDialog(QStringLiteral("BEDIENUN"),
                             [](QDialog& d) { click(&d, "SSCommand1"); });
            os->expectDialog(QStringLiteral("DRUCKER2"), [&, round](QDialog& d) {
                if (round == 0) {
                    if (!failedWrite("bedien.pdf", [&] { click(&d, "SSCommand1"); }))
                        return;
                } else {
                    click(&d, "SSCommand1");
                }
            });
            trigger(window.get(), "hilfe");
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(StatusText(), ReadyText);
        }
        // The older PDF is one short line, so more than 1000 bytes means that the second round
        // replaced it.
        QVERIFY(WorkDir::read(QStringLiteral("bedien.pdf")).size() > 1000);
        return;
    }
}

QTEST_MAIN(ReliabilityWriteTest)
#include "gui_reliability.moc"
