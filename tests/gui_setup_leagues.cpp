// The thirty user leagues (ANLIGEN): names from lignamen.dat, choosing a
// league for a command, and renaming.
#include "core/league_names.h"
#include "gui_helpers.h"
#include "platform/text_qt.h"
#include "scripted_platform.h"
#include "setup/anligen.h"
#include "shell/dispatch.h"

#include <QComboBox>
#include <QLabel>

namespace {

// A names file of `count` names "Liga 1", "Liga 2", ...
QByteArray namesFile(int count) {
    // The first line carries the count and each name follows in quotation marks, all with CRLF
    // endings, so the name of slot n stands in line n when lines are counted from 0. The length of
    // the count line matters to namesFileProblems: "4\r\n" is 3 bytes and "20\r\n" is 4, which its
    // mid(3) and mid(4) cut off to put another count in front.
    QByteArray out = QByteArray::number(count) + "\r\n";
    for (int i = 1; i <= count; ++i)
        out += "\"Liga " + QByteArray::number(i) + "\"\r\n";
    return out;
}

// The cast gives null for a dialogue of another class and the callers use the result at once, so
// call this inside a handler registered for ANLIGEN.
Anligen* asAnligen(QDialog& d) {
    return qobject_cast<Anligen*>(&d);
}

// Two wordings of the same question: the one that names the limit goes with slots whose new name
// is cut at 17 characters, the other with slots that take the name whole.
const QString LimitPrompt =
    QString::fromUtf8("Bitte den gewünschten Liganamen eingeben      (Max. 17 Zeichen)");
const QString WholePrompt = QString::fromUtf8("Bitte den gewünschten Liganamen eingeben");

} // namespace

// Tests script the dialogues first, with expectDialog and inputAnswers, and then trigger a menu
// command. The handlers run while trigger is still working, so what they copy into captured locals
// can be compared once it returns. Handlers have to be registered in the order in which the
// command opens its dialogues.
class UserLeagueTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private slots:
    void initTestCase() { InitTabuligaResources(); }
    // Qt Test calls this and cleanup around each test function and also around each data row, so
    // no row sees the names file or the league globals of the row before.
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    void openingShowsTheNamesAndTheCommand() {
        WorkDir::deliver(QStringLiteral("lignamen.dat"));
        QString status;
        // Starts as true, so the check after trigger fails unless the handler ran and found the
        // hourglass off.
        bool hourglassWhileOpen = true;
        QStringList captions;
        QPoint pos;
        // A QCOMPARE that fails in here returns from the lambda alone and skips the click that
        // closes the dialogue; the test function itself goes on after trigger.
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            status = StatusText();
            hourglassWhileOpen = os->hourglass;
            for (int k = 1; k <= 30; ++k)
                captions.append(asAnligen(d)->caption(k));
            pos = d.pos();
            QCOMPARE(byName<QPushButton>(&d, "SSCommand32")->text(),
                     QString::fromUtf8("&Namen ändern"));
            QCOMPARE(byName<QPushButton>(&d, "SSCommand33")->text(),
                     QString::fromUtf8("&Änderung beenden"));
            QVERIFY(!byName<QPushButton>(&d, "SSCommand31")->accessibleName().isEmpty());
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere");
        QCOMPARE(status, QStringLiteral("Andere Ligen: Spieltag eingeben"));
        QVERIFY(!hourglassWhileOpen);
        QCOMPARE(captions.size(), 30);
        QCOMPARE(captions[0], QStringLiteral("Verbandsliga"));
        QCOMPARE(captions[2], QString::fromUtf8("Landesliga Süd"));
        QCOMPARE(captions[25], QStringLiteral("Kreisliga B (9)"));
        QCOMPARE(captions[26], QStringLiteral("Kreisliga B (19)"));
        QCOMPARE(captions[29], QStringLiteral("Verbandsliga C-Jugend"));
        // Captions were collected from slot 1 into a list that starts at 0, whereas
        // OtherLeagueNames is indexed by the slot number itself: captions[26] and
        // OtherLeagueNames[27] are both slot 27.
        QCOMPARE(qs(OtherLeagueNames[27]), captions[26]);
        QCOMPARE(pos, twipsToPixels(QPoint(90, 345)));
        QVERIFY(os->messages.isEmpty());
        // Closing without a choice resets the status text but leaves MenuMode at the code of the
        // command that opened the dialogue.
        QCOMPARE(StatusText(), ReadyText);
        QCOMPARE(MenuMode, short(ModeMatchday));
    }

    void slotsFollowTheLayout_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("1") << 1 << QRect(3600, 500, 2200, 495);
        QTest::newRow("2") << 2 << QRect(100, 1100, 2200, 495);
        QTest::newRow("5") << 5 << QRect(7000, 1100, 2200, 495);
        QTest::newRow("6") << 6 << QRect(100, 1700, 2200, 495);
        QTest::newRow("13") << 13 << QRect(7000, 2300, 2200, 495);
        QTest::newRow("20") << 20 << QRect(4700, 3500, 2200, 495);
        QTest::newRow("25") << 25 << QRect(7000, 4100, 2200, 495);
        QTest::newRow("26") << 26 << QRect(2400, 4700, 2200, 495);
        QTest::newRow("27") << 27 << QRect(4700, 4700, 2200, 495);
        QTest::newRow("28") << 28 << QRect(100, 5300, 3000, 495);
        QTest::newRow("30") << 30 << QRect(6300, 5300, 3000, 495);
    }
    void slotsFollowTheLayout() {
        QFETCH(int, slot);
        QFETCH(QRect, twips);
        WorkDir::write(QStringLiteral("lignamen.dat"), namesFile(30));
        // Built directly, without a menu command and without being shown; the names file has to be
        // written before this line for the captions to come from it.
        Anligen dialog;
        QFrame* panel = dialog.panel(slot);
        // Panel names run one ahead of the slots, so slot 1 sits in SSPanel2, while the button
        // inside carries the slot's own number, SSCommand1.
        QCOMPARE(panel->objectName(), QStringLiteral("SSPanel%1").arg(slot + 1));
        QCOMPARE(panel,
                 byName<QFrame>(&dialog, qPrintable(QStringLiteral("SSPanel%1").arg(slot + 1))));
        // Corner and size are converted separately. Converting the far corner instead could round
        // differently and make panels of equal twips differ by a pixel.
        QCOMPARE(panel->geometry(),
                 QRect(twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())));
        QPushButton* button =
            byName<QPushButton>(&dialog, qPrintable(QStringLiteral("SSCommand%1").arg(slot)));
        QCOMPARE(button, dialog.slotButton(slot));
        QCOMPARE(button->parentWidget(), panel);
        QCOMPARE(button->size(), twipsToPixels(QSize(300, 300)));
        // The x position is relative to the panel, the button's parent. The wider panels need
        // their own offset to keep the button near the right edge: 2590 + 300 of 3000, against
        // 1800 + 300 of 2200.
        QCOMPARE(button->x(), twipsToPixels(twips.width() == 3000 ? 2590 : 1800));
        QCOMPARE(dialog.caption(slot), QStringLiteral("Liga %1").arg(slot));
        QVERIFY(button->accessibleName().contains(QStringLiteral("Liga %1").arg(slot)));
    }

    // The limit does not grow with the slot number: 1, 3, 10 and 30 are cut, while 4, 5 and 9,
    // which lie between them, are not. The flag chooses both the expected prompt and the expected
    // name.
    void renamingCutsWhereThePromptSays_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("limited");
        QTest::newRow("slot 1") << 1 << true;
        QTest::newRow("slot 3") << 3 << true;
        QTest::newRow("slot 4") << 4 << false;
        QTest::newRow("slot 5") << 5 << false;
        QTest::newRow("slot 9") << 9 << false;
        QTest::newRow("slot 10") << 10 << true;
        QTest::newRow("slot 30") << 30 << true;
    }
    void renamingCutsWhereThePromptSays() {
        QFETCH(int, slot);
        QFETCH(bool, limited);
        WorkDir::write(QStringLiteral("lignamen.dat"), namesFile(30));
        const QString typed = QString::fromUtf8("Bezirksoberliga Süd"); // 19 characters
        const QString twenty = typed + QLatin1Char('X');
        os->inputAnswers = {twenty};
        QString caption;
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            // This button switches the dialogue to renaming. From here on a slot button asks for a
            // new name instead of choosing that league for the command, and the dialogue stays
            // open afterwards.
            click(&d, "SSCommand32");
            QCOMPARE(MenuMode, short(ModeRename));
            byName<QPushButton>(&d, QStringLiteral("SSCommand%1").arg(slot))->click();
            caption = asAnligen(d)->caption(slot);
            QVERIFY(d.isVisible());
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere2");
        // The 20 typed characters end in "SüdX"; cut to 17 they become "Bezirksoberliga S". The
        // umlaut therefore survives in the uncut slots alone, and those are the rows that test how
        // it is encoded in the file.
        const QString expected = limited ? twenty.left(17) : twenty;
        QCOMPARE(os->inputPrompts, QStringList{limited ? LimitPrompt : WholePrompt});
        QCOMPARE(os->inputTitles, QStringList{QStringLiteral("Liganamen")});
        // The box offers the name as it is.
        QCOMPARE(os->inputPresets, QStringList{QStringLiteral("Liga %1").arg(slot)});
        QCOMPARE(os->inputPositions[0], std::optional<QPoint>(QPoint(5500, 3500)));
        QCOMPARE(caption, expected);
        // The new name must reach three places: the caption in the dialogue, the global table and
        // the file. The table is indexed by slot.
        QCOMPARE(qs(OtherLeagueNames[slot]), expected);
        const QList<QByteArray> lines = fileLines(QStringLiteral("lignamen.dat"));
        // One count line and 30 names, so a slot number is also the index of its line. The file
        // holds Latin-1, where "ü" is a single byte.
        QCOMPARE(lines.size(), 31);
        QCOMPARE(lines[slot], '"' + expected.toLatin1() + '"');
        // Closed in renaming mode: the command's code is back.
        QCOMPARE(MenuMode, short(ModeShow));
    }

    void renamingRewritesOnlyItsLine() {
        WorkDir::deliver(QStringLiteral("lignamen.dat"));
        const QList<QByteArray> before = fileLines(QStringLiteral("lignamen.dat"));
        // The comma would end an unquoted field, so this name comes back whole only if writing and
        // reading both respect the quotation marks.
        os->inputAnswers = {QStringLiteral("Kreis, Nord")};
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            click(&d, "SSCommand32");
            click(&d, "SSCommand12");
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere");
        const QList<QByteArray> after = fileLines(QStringLiteral("lignamen.dat"));
        QCOMPARE(after.size(), 31);
        QCOMPARE(after[0], QByteArray("30"));
        for (int i = 0; i < 31; ++i)
            if (i != 12)
                QCOMPARE(after[i], before[i]);
        QCOMPARE(after[12], QByteArray("\"Kreis, Nord\""));

        // Read back whole, comma included.
        QString caption;
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            caption = asAnligen(d)->caption(12);
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere");
        QCOMPARE(caption, QStringLiteral("Kreis, Nord"));
    }

    // The kind of empty string matters: a null QString() as answer means Cancel, while
    // QStringLiteral("") is empty but not null and is accepted as a name.
    void presetAndCancelAnswers() {
        WorkDir::write(QStringLiteral("lignamen.dat"), namesFile(30));
        const QByteArray before = WorkDir::read(QStringLiteral("lignamen.dat"));
        // Cancel keeps the name and leaves the file alone.
        os->inputAnswers = {QString()};
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            click(&d, "SSCommand32");
            click(&d, "SSCommand8");
            QCOMPARE(asAnligen(d)->caption(8), QStringLiteral("Liga 8"));
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere");
        // Shows that the box really was opened with the current name; without this an ignored
        // click would also leave the file unchanged.
        QCOMPARE(os->inputPresets, QStringList{QStringLiteral("Liga 8")});
        QCOMPARE(WorkDir::read(QStringLiteral("lignamen.dat")), before);

        // A blank and an emptied field are names like any other.
        os->inputAnswers = {QStringLiteral(" "), QStringLiteral("")};
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            click(&d, "SSCommand32");
            click(&d, "SSCommand2");
            click(&d, "SSCommand8");
            // QString equality treats null and empty alike, so this checks that the caption is
            // empty and not which kind it is.
            QCOMPARE(asAnligen(d)->caption(8), QString());
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere");
        const QList<QByteArray> lines = fileLines(QStringLiteral("lignamen.dat"));
        QCOMPARE(lines[2], QByteArray("\" \""));
        QCOMPARE(lines[8], QByteArray("\"\""));
        QCOMPARE(lines[9], QByteArray("\"Liga 9\""));
    }

    // A single click on the slot uses up all three answers. The first contains the quotation mark
    // that encloses names in the file, the second a character that Latin-1 lacks; each brings one
    // message and another question.
    void refusedNamesAreAskedAgain() {
        WorkDir::write(QStringLiteral("lignamen.dat"), namesFile(30));
        os->inputAnswers = {QStringLiteral("Liga \"Nord\""), QString::fromUtf8("Liga ☆"),
                            QStringLiteral("Liga Nord")};
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            click(&d, "SSCommand32");
            click(&d, "SSCommand4");
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere");
        QCOMPARE(os->messages.size(), 2);
        QVERIFY(os->messages[0].text.contains(QString::fromUtf8("Anführungszeichen")));
        QVERIFY(os->messages[1].text.contains(QString::fromUtf8("„☆“")));
        // After a refusal the box offers the refused text, not the stored name, so the user can
        // correct what was typed.
        QCOMPARE(os->inputPresets,
                 (QStringList{QStringLiteral("Liga 4"), QStringLiteral("Liga \"Nord\""),
                              QString::fromUtf8("Liga ☆")}));
        QCOMPARE(fileLines(QStringLiteral("lignamen.dat"))[4], QByteArray("\"Liga Nord\""));
    }

    void endingRenamingRunsTheCommandAgain() {
        WorkDir::write(QStringLiteral("lignamen.dat"), namesFile(30));
        os->inputAnswers = {QStringLiteral("Eins"), QStringLiteral("Zwei")};
        short modeDuringRenaming = 0;
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            click(&d, "SSCommand32");
            // A second click while already renaming must change nothing: the mode stays
            // ModeRename, and the button after it still returns to the command's own mode.
            click(&d, "SSCommand32");
            click(&d, "SSCommand1");
            click(&d, "SSCommand2");
            modeDuringRenaming = MenuMode;
            // Ending the renaming puts back the code that MenuMode had when the dialogue was
            // opened, so the next slot button chooses a league for "show" again.
            click(&d, "SSCommand33");
            click(&d, "SSCommand7"); // show: anliga07.DAT does not exist
        });
        // Registered before trigger because this message opens inside that same call, as a result
        // of choosing a league without a file.
        os->expectDialog(QStringLiteral("MESSAGE1"), [](QDialog& d) { click(&d, "SSCommand1"); });
        trigger(window.get(), "andere2");
        QCOMPARE(modeDuringRenaming, short(ModeRename));
        QCOMPARE(MenuMode, short(ModeShow));
        QCOMPARE(os->inputPrompts.size(), 2);
        // The chosen file name is set even though the file is missing; the table window stays
        // empty and the status returns to ready.
        QCOMPARE(LeagueFile, std::string("anliga07.DAT"));
        QCOMPARE(os->dialogsRun,
                 (QStringList{QStringLiteral("ANLIGEN"), QStringLiteral("MESSAGE1")}));
        QCOMPARE(StatusText(), ReadyText);
        QVERIFY(window->child()->canvas()->items().isEmpty());
    }

    void showingAnExistingLeagueClosesTheDialogue() {
        WorkDir::write(QStringLiteral("lignamen.dat"), namesFile(30));
        WorkDir::write(QStringLiteral("anliga05.DAT"), leagueBytes("Alter Name", 6));
        // Taken before the renaming, so the comparison after trigger covers every byte of the
        // league file.
        const QByteArray league = WorkDir::read(QStringLiteral("anliga05.DAT"));
        os->inputAnswers = {QStringLiteral("Neuer Name")};
        // No closing click is needed here: the last slot button chooses a league that exists, and
        // that closes the dialogue.
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            click(&d, "SSCommand32");
            click(&d, "SSCommand5");
            click(&d, "SSCommand33");
            click(&d, "SSCommand5");
        });
        trigger(window.get(), "andere2");
        // Renaming kept the league file; its title line keeps the old name.
        QCOMPARE(WorkDir::read(QStringLiteral("anliga05.DAT")), league);
        QCOMPARE(os->dialogsRun, QStringList{QStringLiteral("ANLIGEN")});
        QCOMPARE(LeagueFile, std::string("anliga05.DAT"));
        // The title comes from the league file, not from the renamed slot. The 7 lines below are
        // one heading and 6 clubs.
        QCOMPARE(LeagueTitle, std::string("Alter Name"));
        QCOMPARE(canvasLines(window->child()).size(), 7);
        QVERIFY(StatusText().startsWith(QStringLiteral("Alter Name")));
    }

    void creationFromSlot3() {
        WorkDir::deliver(QStringLiteral("lignamen.dat"));
        std::string fileAtCount, titleAtCount;
        // The chain is slot choice, number of clubs, one input box for each club name, then
        // ERST2LIG. The file name and title of the slot must already be set when ANZAHL opens,
        // which is why they are copied out there.
        os->expectDialog(QStringLiteral("ANLIGEN"), [](QDialog& d) { click(&d, "SSCommand3"); });
        os->expectDialog(QStringLiteral("ANZAHL"), [&](QDialog& d) {
            fileAtCount = LeagueFile;
            titleAtCount = LeagueTitle;
            QCOMPARE(StatusText(), ReadyText);
            byName<QComboBox>(&d, "Kombi1")->setCurrentIndex(2);
            click(&d, "SSCommand1");
        });
        os->inputAnswers = {QStringLiteral("TuS Nord"), QStringLiteral("SV Sud")};
        os->expectDialog(QStringLiteral("ERST2LIG"), [](QDialog& d) { click(&d, "SSCommand1"); });
        trigger(window.get(), "andereligen");
        QCOMPARE(fileAtCount, std::string("anliga03.DAT"));
        QCOMPARE(titleAtCount, std::string("Landesliga Süd"));
        const QList<QByteArray> lines = fileLines(QStringLiteral("anliga03.DAT"));
        QCOMPARE(lines.size(), 4);
        // The literal is split after \xFC because a hex escape takes every hex digit that follows,
        // and the "d" of "Süd" would be read as part of it.
        QCOMPARE(lines[1], QByteArray("\"Landesliga S\xFC"
                                      "d\""));
        QCOMPARE(lines[3], QByteArray("\"SV Sud\",0,0,0,0,0,0,0"));
        // The extension is written in capitals. On a case-sensitive file system the lower-case
        // spelling would be a second, separate file.
        QVERIFY(!QFile::exists(QStringLiteral("anliga03.dat")));
    }

    void otherCommandsReachTheChosenLeague_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("next");
        QTest::newRow("matchday, missing")
            << QStringLiteral("andere") << QStringLiteral("MESSAGE1");
        QTest::newRow("season, missing") << QStringLiteral("andere1") << QStringLiteral("MESSAGE1");
        QTest::newRow("print, missing") << QStringLiteral("andere3") << QStringLiteral("MESSAGE1");
    }
    void otherCommandsReachTheChosenLeague() {
        QFETCH(QString, action);
        QFETCH(QString, next);
        WorkDir::write(QStringLiteral("lignamen.dat"), namesFile(30));
        QAction* a = window->findChild<QAction*>(action);
        QVERIFY(a);
        os->expectDialog(QStringLiteral("ANLIGEN"), [](QDialog& d) { click(&d, "SSCommand30"); });
        // The second handler belongs to the dialogue named in the data row. Slot 30 has no league
        // file in this test, so each command ends in that message and still leaves LeagueFile set
        // to anliga30.DAT.
        os->expectDialog(next, [](QDialog& d) { click(&d, "SSCommand1"); });
        a->trigger();
        QCOMPARE(LeagueFile, std::string("anliga30.DAT"));
        QCOMPARE(StatusText(), ReadyText);
    }

    void closingRestoresReady_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("picture button") << false;
        QTest::newRow("close box") << true;
    }
    void closingRestoresReady() {
        QFETCH(bool, closeBox);
        WorkDir::write(QStringLiteral("lignamen.dat"), namesFile(30));
        os->expectDialog(QStringLiteral("ANLIGEN"), [closeBox](QDialog& d) {
            // Renaming is switched on first, so that both ways of closing have to give MenuMode
            // back its ModeCreate instead of leaving ModeRename behind.
            click(&d, "SSCommand32");
            if (closeBox)
                d.reject();
            else
                click(&d, "SSCommand31");
        });
        trigger(window.get(), "andereligen");
        QCOMPARE(StatusText(), ReadyText);
        QCOMPARE(MenuMode, short(ModeCreate));
        QCOMPARE(os->dialogsRun, QStringList{QStringLiteral("ANLIGEN")});
    }

    // Empty content means that no file is written at all. With a reported problem, names that
    // could not be read fall back to the usual ones, and those read before the fault are kept.
    void namesFileProblems_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QString>("caption5");
        QTest::addColumn<QString>("caption25");
        QTest::newRow("missing") << QByteArray() << true << QStringLiteral("Landesliga Ost")
                                 << QStringLiteral("Kreisliga B (8)");
        QTest::newRow("no count") << QByteArray("dreissig\r\n") << true
                                  << QStringLiteral("Landesliga Ost")
                                  << QStringLiteral("Kreisliga B (8)");
        QTest::newRow("negative count")
            << QByteArray("-3\r\n") << true << QStringLiteral("Landesliga Ost")
            << QStringLiteral("Kreisliga B (8)");
        // Announces 30 names but supplies four and then an unclosed quotation mark: slot 4 still
        // shows "Liga 4", slot 5 already the usual "Landesliga Ost".
        QTest::newRow("broken after four")
            << QByteArray("30\r\n" + namesFile(4).mid(3) + "\"offen\r\n") << true
            << QStringLiteral("Landesliga Ost") << QStringLiteral("Kreisliga B (8)");
        QTest::newRow("short by ten")
            << QByteArray("30\r\n" + namesFile(20).mid(4)) << true << QStringLiteral("Liga 5")
            << QStringLiteral("Kreisliga B (8)");
        // A count of 20 that is met is no fault, so nothing is reported and the slots above 20
        // stay empty. In the row before, 30 were announced and 20 supplied, which is reported and
        // filled from the usual names.
        QTest::newRow("20 names") << namesFile(20) << false << QStringLiteral("Liga 5")
                                  << QString();
        QTest::newRow("32 names") << namesFile(32) << false << QStringLiteral("Liga 5")
                                  << QStringLiteral("Liga 25");
    }
    void namesFileProblems() {
        QFETCH(QByteArray, content);
        QFETCH(bool, reported);
        QFETCH(QString, caption5);
        QFETCH(QString, caption25);
        if (!content.isEmpty())
            WorkDir::write(QStringLiteral("lignamen.dat"), content);
        // Every line ends in CRLF and the first one is the count: 20 names give 21 line ends, less
        // one. The value is used for the unreported rows alone.
        const int namesBefore = content.isEmpty() ? 0 : content.count("\r\n") - 1;
        // Switched on beforehand, so that the check after trigger proves the command switched it
        // off, also when a problem message was shown.
        os->hourglass = true;
        QString shown5, shown25, shown4;
        os->inputAnswers = {QStringLiteral("Neu")};
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            shown4 = asAnligen(d)->caption(4);
            shown5 = asAnligen(d)->caption(5);
            shown25 = asAnligen(d)->caption(25);
            click(&d, "SSCommand32");
            click(&d, "SSCommand25");
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere");
        QVERIFY(!os->hourglass);
        QCOMPARE(os->messages.size(), reported ? 1 : 0);
        if (reported)
            QVERIFY2(os->messages[0].text.contains(QString::fromUtf8("„lignamen.dat“")),
                     qPrintable(os->messages[0].text));
        QCOMPARE(shown5, caption5);
        QCOMPARE(shown25, caption25);
        if (QTest::currentDataTag() == QByteArray("broken after four"))
            QCOMPARE(shown4, QStringLiteral("Liga 4"));

        // The renaming of slot 25 is in the file, and every name the file had is kept.
        const QList<QByteArray> lines = fileLines(QStringLiteral("lignamen.dat"));
        // toInt gives 0 for text that is no number, so the check for at least 30 also catches a
        // damaged first line.
        const int count = lines[0].toInt();
        QCOMPARE(lines.size(), count + 1);
        QVERIFY(count >= 30);
        QCOMPARE(lines[25], QByteArray("\"Neu\""));
        if (!reported)
            for (int i = 1; i <= namesBefore; ++i)
                if (i != 25)
                    QCOMPARE(lines[i], "\"Liga " + QByteArray::number(i) + '"');
        // The file of 20 names has been extended: slot 25 was renamed, and the unnamed slots
        // before it are written as empty names so that every line keeps its number. With 32 names
        // the two beyond the last slot must survive the rewriting.
        if (QTest::currentDataTag() == QByteArray("20 names"))
            QCOMPARE(lines[22], QByteArray("\"\""));
        if (QTest::currentDataTag() == QByteArray("32 names"))
            QCOMPARE(lines[32], QByteArray("\"Liga 32\""));
    }

    void unwritableNamesFileIsReported() {
        WorkDir::write(QStringLiteral("lignamen.dat"), namesFile(30));
        os->inputAnswers = {QStringLiteral("Neu"), QStringLiteral("Neuer")};
        QString caption;
        os->expectDialog(QStringLiteral("ANLIGEN"), [&](QDialog& d) {
            click(&d, "SSCommand32");
            // The names file cannot be replaced while its name is taken by a folder.
            QFile::rename(QStringLiteral("lignamen.dat"), QStringLiteral("lignamen.alt"));
            // A folder of that name makes the write for slot 6 fail, whatever rights the user has.
            // It is removed again before slot 7 is renamed, which is why just one message is
            // expected.
            QDir().mkdir(QStringLiteral("lignamen.dat"));
            click(&d, "SSCommand6");
            caption = asAnligen(d)->caption(6);
            QDir().rmdir(QStringLiteral("lignamen.dat"));
            // The next renaming writes every name, the earlier one included.
            click(&d, "SSCommand7");
            click(&d, "SSCommand31");
        });
        trigger(window.get(), "andere");
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„lignamen.dat“")));
        QCOMPARE(caption, QStringLiteral("Neu"));
        const QList<QByteArray> lines = fileLines(QStringLiteral("lignamen.dat"));
        QCOMPARE(lines[6], QByteArray("\"Neu\""));
        QCOMPARE(lines[7], QByteArray("\"Neuer\""));
        // The original file was moved away and never put back, so this untouched name can have
        // come from memory alone.
        QCOMPARE(lines[8], QByteArray("\"Liga 8\""));
    }

    void userLeagueFileNames() {
        // Numbers below 10 are padded to two digits, as in anliga09.DAT.
        QCOMPARE(UserLeagueFile(1), std::string("anliga01.DAT"));
        QCOMPARE(UserLeagueFile(9), std::string("anliga09.DAT"));
        QCOMPARE(UserLeagueFile(30), std::string("anliga30.DAT"));
    }

    void deliveredNamesAreTheUsualOnes() {
        WorkDir::deliver(QStringLiteral("lignamen.dat"));
        std::vector<std::string> names;
        // An empty message means success, for reading as for writing.
        QCOMPARE(ReadLeagueNames(names).message, std::string());
        QCOMPARE(names, DefaultLeagueNames());
        QCOMPARE(names.size(), std::size_t(30));
        // The copy must be made before WriteLeagueNames runs, or the file would be compared with
        // its own new content. Equal bytes show that reading and writing lose nothing, line ends
        // and umlauts included.
        WorkDir::write(QStringLiteral("copy"), WorkDir::read(QStringLiteral("lignamen.dat")));
        QCOMPARE(WriteLeagueNames(names).message, std::string());
        QCOMPARE(WorkDir::read(QStringLiteral("lignamen.dat")),
                 WorkDir::read(QStringLiteral("copy")));
    }
};

QTEST_MAIN(UserLeagueTest)
#include "gui_setup_leagues.moc"
