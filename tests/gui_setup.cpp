// League creation: the club count and the typed names (ANZAHL, ERST2LIG) and
// the first division from the reference list (LIG1ERST).
#include "gui_helpers.h"
#include "platform/text_qt.h"
#include "scripted_platform.h"
#include "setup/anzahl.h"
#include "setup/erst2lig.h"
#include "setup/lig1erst.h"
#include "shell/dispatch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Builds the line a saved league is expected to hold for a club without games: the quoted name and
// seven zeros, so Ende becomes "Ende",0,0,0,0,0,0,0. The name goes in unchanged, so the caller
// passes the bytes as they stand in the file, with ü as the single byte FC.
QByteArray zeroClub(const QByteArray& name) {
    return "\"" + name + "\",0,0,0,0,0,0,0";
}

// The expected prompts for the clubs 1 to count, numbered from 1. Comparing the whole list with
// os->inputPrompts checks the number of questions, their order and their wording at once.
QStringList firstPrompts(int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(QStringLiteral("Bitte %1. Vereinsnamen (Maximal 24 Zeichen) eingeben.").arg(i));
    return out;
}

// The cast gives null for any other kind of dialogue, and the callers use the result unchecked. It
// therefore belongs only in handlers that were registered for ERST2LIG.
Erst2lig* asErst2lig(QDialog& d) {
    return qobject_cast<Erst2lig*>(&d);
}

// Opens the reference list and chooses entry i with the keyboard, as a user does.
void chooseFromList(QComboBox* combo, int i) {
    // The popup has to be open: moving the current index of the view only highlights an entry, and
    // it is Return in the view that makes it a user's choice. Setting the index on the combo box
    // itself would not pass through that step.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(combo->model()->index(i, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

} // namespace

// A test first scripts everything the run will meet (dialogue handlers, input answers, replies to
// questions), then calls trigger, then checks files, globals and what os recorded. The handlers
// run inside trigger, so nothing can be added to the script once it has started. By default a
// failed QCOMPARE in a handler leaves only that handler, which is why several tests copy values
// out and compare them after trigger.
class SetupCreationTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    // ANZAHL: choose entry `index` (or none for -1) and press "&OK".
    void expectCount(int index) {
        // The entries start at " 0", so the index is also the club count: 18 chooses " 18". The
        // index is captured by value because the handler runs in a later trigger, when this
        // function has long returned.
        os->expectDialog(QStringLiteral("ANZAHL"), [index](QDialog& d) {
            auto* combo = byName<QComboBox>(&d, "Kombi1");
            combo->setCurrentIndex(index);
            click(&d, "SSCommand1");
        });
    }
    // ERST2LIG: the names it shows, then `finish` ("SSCommand1" save, "SSCommand16" cancel).
    void expectNames(QStringList* shown, const char* finish) {
        // The list is captured as a pointer and filled during trigger, so it must outlive that
        // call; null skips the reading. All 24 fields are read whatever the club count is, so a
        // filled list has 24 entries with club n at index n - 1.
        os->expectDialog(QStringLiteral("ERST2LIG"), [shown, finish](QDialog& d) {
            if (shown)
                for (int n = 1; n <= 24; ++n)
                    shown->append(asErst2lig(d)->nameField(n)->text());
            click(&d, finish);
        });
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    // Qt Test calls init and cleanup around each test function and, in data-driven tests, around
    // each row. The counts of questions, messages and choices below rely on a row starting from
    // nothing.
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    // ---- ANZAHL and ERST2LIG ----

    void countDialogOffersZeroTo24() {
        os->expectDialog(QStringLiteral("ANZAHL"), [](QDialog& d) {
            auto* combo = byName<QComboBox>(&d, "Kombi1");
            QCOMPARE(combo->count(), 25);
            // The entry texts carry a leading blank, and the position in the list equals the
            // number shown. expectCount depends on this.
            QCOMPARE(combo->itemText(0), QStringLiteral(" 0"));
            QCOMPARE(combo->itemText(18), QStringLiteral(" 18"));
            QCOMPARE(combo->itemText(24), QStringLiteral(" 24"));
            QCOMPARE(combo->currentIndex(), -1);
            QVERIFY(!combo->isEditable());
            QCOMPARE(byName<QLabel>(&d, "SSPanel2")->text(),
                     QStringLiteral("Bitte Anzahl der Vereine anklicken (Max. 24) "));
            QCOMPARE(byName<QPushButton>(&d, "SSCommand1")->text(), QStringLiteral("&OK"));
            // This button has no caption, so the accessible name is the only text that can tell a
            // screen reader what it does.
            QVERIFY(byName<QPushButton>(&d, "SSCommand2")->text().isEmpty());
            QVERIFY(!byName<QPushButton>(&d, "SSCommand2")->accessibleName().isEmpty());
            // The dialogue is expected in the middle of a 1280 by 1024 screen. A width of 400, for
            // example, would give x = (1280 - 400) / 2 = 440.
            QCOMPARE(d.pos(), QPoint((1280 - d.width()) / 2, (1024 - d.height()) / 2));
            click(&d, "SSCommand2");
        });
        trigger(window.get(), "zweiteliga");
        // Leaving the count dialogue by its second button ends the creation there: ERST2LIG is not
        // opened and no file appears.
        QCOMPARE(os->dialogsRun, QStringList{QStringLiteral("ANZAHL")});
        QVERIFY(!QFile::exists(QStringLiteral("ligazwei.dat")));
        // The status line still shows the text of the action here, unlike the runs that go on to
        // ERST2LIG and end with ReadyText.
        QCOMPARE(StatusText(), QStringLiteral("Liga erstellen"));
    }

    void cancelAtTheFifthOfEighteen() {
        // An older league of the same name is replaced, with fresh counters.
        WorkDir::write(QStringLiteral("ligazwei.dat"), leagueBytes("Alt", 20));
        // It holds games: asked first, and "Ja".
        os->questionAnswers = {true};
        expectCount(18);
        // The null string at the end stands for Cancel in the input box. It ends the questioning,
        // so five prompts appear although 18 clubs were chosen, and the four names already given
        // are kept.
        os->inputAnswers = {QStringLiteral("VfL Bochum"), QStringLiteral("Hertha BSC"),
                            QString::fromUtf8("1. FC Nürnberg"), QStringLiteral("SV Meppen"),
                            QString()};
        QStringList shown;
        expectNames(&shown, "SSCommand1");
        trigger(window.get(), "zweiteliga");

        QCOMPARE(os->dialogsRun,
                 (QStringList{QStringLiteral("ANZAHL"), QStringLiteral("ERST2LIG")}));
        QCOMPARE(os->inputPrompts, firstPrompts(5));
        QCOMPARE(os->inputPrompts[0],
                 QStringLiteral("Bitte 1. Vereinsnamen (Maximal 24 Zeichen) eingeben."));
        QCOMPARE(os->inputTitles, QStringList(5, QStringLiteral("Vereinsnamen")));
        QCOMPARE(os->inputPresets, QStringList(5, QStringLiteral(" ")));
        // The boxes of the first round are opened at a fixed position. Those opened later from a
        // club button have none, see clubButtonsAndTheirNames.
        for (const auto& pos : os->inputPositions)
            QCOMPARE(pos, std::optional<QPoint>(QPoint(5500, 3500)));
        QCOMPARE(shown.mid(0, 4),
                 (QStringList{QStringLiteral("VfL Bochum"), QStringLiteral("Hertha BSC"),
                              QString::fromUtf8("1. FC Nürnberg"), QStringLiteral("SV Meppen")}));
        // 24 fields less the four names leave 20 empty ones: clubs 5 to 18, which were not asked
        // for, and the fields 19 to 24 beyond the league.
        QCOMPARE(shown.mid(4), QStringList(20, QString()));

        const QList<QByteArray> lines = fileLines(QStringLiteral("ligazwei.dat"));
        // A league file without games has two head lines, the count and the league name, then one
        // line per club: 18 + 2 = 20. Club n therefore stands at lines[n + 1], for example club 4
        // at lines[5].
        QCOMPARE(lines.size(), 20);
        QCOMPARE(lines[0], QByteArray("18"));
        QCOMPARE(lines[1], QByteArray("\"2. Bundesliga\""));
        QCOMPARE(lines[2], zeroClub("VfL Bochum"));
        QCOMPARE(lines[4], zeroClub("1. FC N\xFCrnberg"));
        QCOMPARE(lines[5], zeroClub("SV Meppen"));
        // Clubs 5 to 18 have no name but still get their line, because the count in the first line
        // stays 18 after the cancel.
        for (int i = 6; i < 20; ++i)
            QCOMPARE(lines[i], zeroClub(""));
        QCOMPARE(StatusText(), ReadyText);
    }

    void questionsFollowTheCount_data() {
        // The two ends of the range that creates a league: 1 is the smallest count that does so
        // and 24 the largest the dialogue offers.
        QTest::addColumn<int>("count");
        QTest::newRow("one club") << 1;
        QTest::newRow("24 clubs") << 24;
    }
    void questionsFollowTheCount() {
        QFETCH(int, count);
        expectCount(count);
        for (int i = 1; i <= count; ++i)
            os->inputAnswers.append(QStringLiteral("Club %1").arg(i));
        expectNames(nullptr, "SSCommand1");
        trigger(window.get(), "regionalerstellen");
        QCOMPARE(os->inputPrompts, firstPrompts(count));
        const QList<QByteArray> lines = fileLines(QStringLiteral("ligaregi.dat"));
        // One club gives 3 lines and 24 clubs give 26. The last line must then hold the last name
        // typed, which shows that no club is lost at the end.
        QCOMPARE(lines.size(), count + 2);
        QCOMPARE(lines[1], QByteArray("\"Regionalliga\""));
        QCOMPARE(lines.last(), zeroClub("Club " + QByteArray::number(count)));
    }

    void presetBlankGoesOnAndLongNamesAreCut() {
        expectCount(3);
        // A blank is what the box offers at the start, so accepting it counts as an answer and not
        // as Cancel: it is stored as a name and the next question follows. The second name has 29
        // characters and is cut after 24, which leaves "Sportfreunde Siegen 1899".
        os->inputAnswers = {QStringLiteral(" "), QStringLiteral("Sportfreunde Siegen 1899 e.V."),
                            QStringLiteral("Ende")};
        expectNames(nullptr, "SSCommand1");
        trigger(window.get(), "amateurliga");
        QCOMPARE(os->inputPrompts.size(), 3);
        const QList<QByteArray> lines = fileLines(QStringLiteral("ligaamat.dat"));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[1], QByteArray("\"Amateuroberliga\""));
        QCOMPARE(lines[2], zeroClub(" "));
        QCOMPARE(lines[3], zeroClub("Sportfreunde Siegen 1899"));
        QCOMPARE(lines[4], zeroClub("Ende"));
    }

    void noCountCreatesNothing_data() {
        // Index -1 is a press on &OK with nothing selected and index 0 is the entry " 0". Both
        // must end the creation before the first name is asked.
        QTest::addColumn<int>("index");
        QTest::newRow("nothing chosen") << -1;
        QTest::newRow("0 chosen") << 0;
    }
    void noCountCreatesNothing() {
        QFETCH(int, index);
        expectCount(index);
        trigger(window.get(), "zweiteliga");
        QCOMPARE(os->dialogsRun, QStringList{QStringLiteral("ANZAHL")});
        QVERIFY(os->inputPrompts.isEmpty());
        QCOMPARE(ClubCount, std::int16_t(0));
        QVERIFY(!QFile::exists(QStringLiteral("ligazwei.dat")));
    }

    void clubButtonsAndTheirNames() {
        expectCount(18);
        for (int i = 1; i <= 18; ++i)
            os->inputAnswers.append(QStringLiteral("Club %1").arg(i));
        // These three answers are used up after the first 18, by the three button clicks in the
        // handler and in the order of those clicks: club 20, club 14, club 3.
        os->inputAnswers << QStringLiteral("Zwanzig") << QStringLiteral("Neu 14") << QString();
        QStringList captions, names, shownAfter;
        os->expectDialog(QStringLiteral("ERST2LIG"), [&](QDialog& d) {
            for (int n = 1; n <= 24; ++n) {
                QPushButton* b = asErst2lig(d)->clubButton(n);
                captions.append(b->text());
                names.append(b->objectName());
            }
            QCOMPARE(d.pos(), QPoint((1280 - d.width()) / 2, (1024 - d.height()) / 2));
            click(&d, "SSCommand22"); // Verein 20, beyond the league
            click(&d, "SSCommand2");  // Verein 14
            click(&d, "SSCommand5");  // Verein 3, Cancel keeps its name
            for (int n = 1; n <= 24; ++n)
                shownAfter.append(asErst2lig(d)->nameField(n)->text());
            QCOMPARE(byName<QPushButton>(&d, "SSCommand1")->text(),
                     QStringLiteral("&OK + Speichern"));
            QCOMPARE(byName<QPushButton>(&d, "SSCommand16")->text(), QStringLiteral("&Abbrechen"));
            click(&d, "SSCommand1");
        });
        trigger(window.get(), "zweiteliga");

        QStringList expectedNames;
        for (int n = 1; n <= 24; ++n) {
            QCOMPARE(captions[n - 1], QStringLiteral("Verein %1").arg(n));
            // The button for club n is SSCommand(n + 2), as SSCommand1 is the save button. For
            // club 14 that would give SSCommand16, which is the cancel button, so club 14 has
            // SSCommand2 instead.
            expectedNames.append(QStringLiteral("SSCommand%1").arg(n == 14 ? 2 : n + 2));
        }
        QCOMPARE(names, expectedNames);
        // The first round took the indices 0 to 17, so mid(18) leaves the three prompts that came
        // from the buttons.
        QCOMPARE(os->inputPrompts.mid(18),
                 (QStringList{QStringLiteral("Bitte jetzt den 20. Vereinsnamen eingeben"),
                              QStringLiteral("Bitte jetzt den 14. Vereinsnamen eingeben"),
                              QStringLiteral("Bitte jetzt den 3. Vereinsnamen eingeben")}));
        QCOMPARE(os->inputTitles.mid(18), QStringList(3, QStringLiteral("Vereinsnamen eingeben")));
        // Each box offers the name as it is.
        QCOMPARE(os->inputPresets.mid(18),
                 (QStringList{QString(), QStringLiteral("Club 14"), QStringLiteral("Club 3")}));
        QVERIFY(!os->inputPositions[18].has_value());
        // Field 20 shows its new name although the league has only 18 clubs. The name is not
        // carried into the file, as the last check of this test proves.
        QCOMPARE(shownAfter[19], QStringLiteral("Zwanzig"));
        QCOMPARE(shownAfter[13], QStringLiteral("Neu 14"));
        QCOMPARE(shownAfter[2], QStringLiteral("Club 3"));

        const QByteArray file = WorkDir::read(QStringLiteral("ligazwei.dat"));
        const QList<QByteArray> lines = fileLines(QStringLiteral("ligazwei.dat"));
        QCOMPARE(lines.size(), 20);
        QCOMPARE(lines[4], zeroClub("Club 3"));
        // Club 14 stands at lines[14 + 1]. The renaming reaches the file only through the save
        // button pressed at the end of the handler.
        QCOMPARE(lines[15], zeroClub("Neu 14"));
        QVERIFY(!file.contains("Zwanzig"));
    }

    void nameFieldsOnlyShowNames() {
        // The dialogue is used here without the main window, so the test sets the count that
        // ANZAHL would have left. It must be set before askNames, which puts as many questions as
        // ClubCount says; two answers are ready for it.
        ClubCount = 2;
        os->inputAnswers = {QStringLiteral("Eins"), QStringLiteral("Zwei")};
        Erst2lig dialog;
        dialog.askNames();
        dialog.show();
        QLineEdit* field = dialog.nameField(1);
        QCOMPARE(field->text(), QStringLiteral("Eins"));
        field->setFocus();
        // Typing and Backspace must both leave the text alone, since names are changed only
        // through the club buttons. Field 3, beyond the two clubs, is tried as well because an
        // empty field could behave differently.
        QTest::keyClicks(field, QStringLiteral("xyz"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("Eins"));
        QCOMPARE(dialog.nameField(3)->text(), QString());
        QTest::keyClicks(dialog.nameField(3), QStringLiteral("abc"));
        QCOMPARE(dialog.nameField(3)->text(), QString());
        // Clubs counts from 0 and the fields from 1, so nameField(1) belongs to Clubs[0] and
        // nameField(3) to Clubs[2].
        QCOMPARE(Clubs[0].Name, std::string("Eins"));
        QCOMPARE(Clubs[2].Name, std::string());
    }

    // Creating over a league that holds games asks first; "Nein" changes
    // nothing. A league without games is replaced without a question.
    void creationAsksBeforeReplacingGames_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::newRow("name entry") << "zweiteliga"
                                    << "ligazwei.dat";
        QTest::newRow("reference list") << "ersteliga"
                                        << "ligaeins.dat";
    }
    void creationAsksBeforeReplacingGames() {
        QFETCH(QString, action);
        QFETCH(QString, file);
        // Only the first division reads the reference list. It is delivered for both rows so that
        // the test needs no case of its own.
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        const QByteArray before = leagueBytes("Alte Liga", 18);
        WorkDir::write(file, before);
        os->questionAnswers = {false};
        trigger(window.get(), action.toLatin1().constData());
        QCOMPARE(os->questions.size(), 1);
        // The league by the name in its file, and its games.
        QVERIFY2(os->questions[0].text.contains(QString::fromUtf8("„Alte Liga“")),
                 qPrintable(os->questions[0].text));
        QVERIFY(os->questions[0].text.contains(QStringLiteral("149 Spiele mit 18 Vereinen")));
        // The question comes before the first dialogue, so "Nein" means that neither ANZAHL nor
        // LIG1ERST is opened.
        QVERIFY(os->dialogsRun.isEmpty());
        QCOMPARE(WorkDir::read(file), before);
        QCOMPARE(StatusText(), ReadyText);

        // No games: no question.
        WorkDir::write(file, "2\r\n\"Leer\"\r\n\"A\",0,0,0,0,0,0,0\r\n\"B\",0,0,0,0,0,0,0\r\n");
        os->expectDialog(action == QLatin1String("ersteliga") ? QStringLiteral("LIG1ERST")
                                                              : QStringLiteral("ANZAHL"),
                         [](QDialog& d) { d.done(QDialog::Rejected); });
        trigger(window.get(), action.toLatin1().constData());
        // The count covers both runs: still 1 means that the second run, over the league without
        // games, asked nothing.
        QCOMPARE(os->questions.size(), 1);
    }

    // Escape or the close box with names typed or clubs picked: save,
    // discard, or back to the dialogue.
    void lossQuestion_data() {
        QTest::addColumn<bool>("reference");
        QTest::addColumn<int>("answer");
        // Two dialogues with three answers each make six rows. The answer is the index of the
        // reply in the question: 0 saves, 1 discards, 2 goes back.
        for (const bool reference : {false, true})
            for (int answer = 0; answer < 3; ++answer)
                QTest::addRow("%s, %s", reference ? "LIG1ERST" : "ERST2LIG",
                              answer == 0   ? "save"
                              : answer == 1 ? "discard"
                                            : "back")
                    << reference << answer;
    }
    void lossQuestion() {
        QFETCH(bool, reference);
        QFETCH(int, answer);
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        const QString file =
            reference ? QStringLiteral("ligaeins.dat") : QStringLiteral("ligazwei.dat");
        bool openAfter = false;
        // One answer is enough for the row "back" too, because the save button pressed afterwards
        // must not ask again. The check on os->choices.size() relies on that.
        os->choiceAnswers = {answer};
        if (!reference) {
            expectCount(2);
            os->inputAnswers = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
        }
        os->expectDialog(reference ? QStringLiteral("LIG1ERST") : QStringLiteral("ERST2LIG"),
                         [&](QDialog& d) {
                             if (reference) {
                                 // Two picks match the two typed names of the other route, so the
                                 // question begins with "Die 2" in both cases.
                                 chooseFromList(byName<QComboBox>(&d, "Kombi1"), 0);
                                 chooseFromList(byName<QComboBox>(&d, "Kombi1"), 1);
                             }
                             QTest::keyClick(&d, Qt::Key_Escape);
                             // Visibility tells the answers apart: saving and discarding close the
                             // dialogue, going back leaves it open. In that last case the handler
                             // has to finish it with the save button, which is SSCommand2 in
                             // LIG1ERST but SSCommand1 in ERST2LIG.
                             openAfter = d.isVisible();
                             if (openAfter)
                                 click(&d, reference ? "SSCommand2" : "SSCommand1");
                         });
        trigger(window.get(), reference ? "ersteliga" : "zweiteliga");
        QCOMPARE(os->choices.size(), 1);
        QCOMPARE(os->choices[0].text.left(9),
                 reference ? QString::fromUtf8("Die 2 gew") : QString::fromUtf8("Die 2 ein"));
        QCOMPARE(openAfter, answer == 2);
        // The file is there after "save" and also after "back", where the handler saved it later.
        // Only "discard" leaves none. Two clubs and two head lines make the four lines checked
        // next.
        QCOMPARE(QFile::exists(file), answer != 1);
        if (answer != 1)
            QCOMPARE(fileLines(file).size(), 4);
        QCOMPARE(StatusText(), ReadyText);
    }

    void countTypedAndReturn() {
        os->expectDialog(QStringLiteral("ANZAHL"), [](QDialog& d) {
            auto* combo = byName<QComboBox>(&d, "Kombi1");
            // The combo box must have the focus from the start, so that a user can type the number
            // and press Return without the mouse.
            QCOMPARE(d.focusWidget(), combo);
            QTest::keyClick(combo, Qt::Key_4); // no longer entry starts with 4
            // The key 4 must find " 4" although the text begins with a blank, and must not stop at
            // " 14" or " 24".
            QCOMPARE(combo->currentIndex(), 4);
            QTest::keyClick(combo, Qt::Key_Return);
        });
        os->inputAnswers = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                            QStringLiteral("D")};
        expectNames(nullptr, "SSCommand1");
        trigger(window.get(), "zweiteliga");
        QCOMPARE(os->inputPrompts, firstPrompts(4));
        QCOMPARE(fileLines(QStringLiteral("ligazwei.dat")).size(), 6);
    }

    void cancelLeavesTheFileAsItWas_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("&Abbrechen") << false;
        QTest::newRow("Escape or close box") << true;
    }
    void cancelLeavesTheFileAsItWas() {
        QFETCH(bool, closeBox);
        const QByteArray before = leagueBytes("2. Bundesliga", 18);
        WorkDir::write(QStringLiteral("ligazwei.dat"), before);
        // Agreeing to the replacement does not touch the file yet. It is written only on saving,
        // so a cancel after this answer still finds the old league byte for byte.
        os->questionAnswers = {true};
        expectCount(2);
        os->inputAnswers = {QStringLiteral("A"), QStringLiteral("B")};
        // The close box asks for the names typed: "&Verwerfen".
        if (closeBox)
            os->choiceAnswers = {1};
        // &Abbrechen is taken as a clear decision and asks nothing, so its row scripts no reply.
        // The close box could be hit by mistake and asks about the two names first.
        os->expectDialog(QStringLiteral("ERST2LIG"), [closeBox](QDialog& d) {
            if (closeBox)
                d.close();
            else
                click(&d, "SSCommand16");
        });
        trigger(window.get(), "zweiteliga");
        QCOMPARE(WorkDir::read(QStringLiteral("ligazwei.dat")), before);
        QCOMPARE(StatusText(), ReadyText);
    }

    void namesTheFilesCannotHoldAreAskedAgain_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("inMessage");
        QTest::newRow("double quote")
            << QString::fromUtf8("Rot \"Weiß\" Essen") << QString::fromUtf8("Anführungszeichen");
        // The message names the first character that does not fit. The ó in the same name would be
        // no obstacle, as Windows-1252 has it.
        QTest::newRow("outside Windows-1252")
            << QString::fromUtf8("ŁKS Łódź") << QString::fromUtf8("„Ł“");
        QTest::newRow("tab") << QStringLiteral("Rot\tWeiss") << QStringLiteral("Steuerzeichen");
        // In a QString this character takes two UTF-16 units. The message must treat them as one
        // character, U+1F600, and not report the halves.
        QTest::newRow("emoji") << QString::fromUtf8("Club \xF0\x9F\x98\x80")
                               << QString::fromUtf8("„\xF0\x9F\x98\x80“ (U+1F600)");
        // Invisible ones are named by their code, look-alikes with it.
        QTest::newRow("right-to-left mark")
            << QString::fromUtf8("Bayern\u200F München") << QStringLiteral("Zeichen U+200F");
        QTest::newRow("zero-width space")
            << QString::fromUtf8("Bayern\u200BMünchen") << QStringLiteral("Zeichen U+200B");
        // Windows-1252 does have a code for the soft hyphen, so this name is refused because the
        // character cannot be seen, not because it cannot be stored.
        QTest::newRow("soft hyphen")
            << QString::fromUtf8("Mön\u00ADchengladbach") << QStringLiteral("Zeichen U+00AD");
        // This letter looks like the Latin a, so showing it alone would explain nothing. The
        // message has to add its code and say that it resembles another letter.
        QTest::newRow("Cyrillic a") << QString::fromUtf8("B\u0430yern München")
                                    << QString::fromUtf8("„\u0430“ (U+0430) sieht aus wie");
        QTest::newRow("Greek capital omicron")
            << QString::fromUtf8("F\u039F Kaiserslautern") << QStringLiteral("(U+039F)");
    }
    void namesTheFilesCannotHoldAreAskedAgain() {
        QFETCH(QString, refused);
        QFETCH(QString, inMessage);
        expectCount(1);
        // Two answers for one club: the refused name does not use up the question, which is put
        // again for the same club.
        os->inputAnswers = {refused, QStringLiteral("Rot-Weiss Essen")};
        expectNames(nullptr, "SSCommand1");
        trigger(window.get(), "zweiteliga");
        QCOMPARE(os->messages.size(), 1);
        QVERIFY2(os->messages[0].text.contains(inMessage), qPrintable(os->messages[0].text));
        // The message itself holds nothing invisible.
        for (QChar c : os->messages[0].text)
            QVERIFY(c.category() != QChar::Other_Format);
        QCOMPARE(os->messages[0].title, QStringLiteral("Vereinsnamen"));
        QCOMPARE(os->inputPrompts, QStringList(2, firstPrompts(1)[0]));
        // The second box offers the refused name instead of the blank, so the user can correct it
        // without typing it all again.
        QCOMPARE(os->inputPresets, (QStringList{QStringLiteral(" "), refused}));
        QCOMPARE(fileLines(QStringLiteral("ligazwei.dat"))[2], zeroClub("Rot-Weiss Essen"));
    }

    void typedNamesAreKeptAsTheyAreMeant_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        // Windows-1252 could store the no-break space as a byte of its own. It is turned into a
        // plain blank all the same, or two clubs that look alike would differ in the file.
        QTest::newRow("no-break space")
            << QString::fromUtf8("Bayern\u00A0München") << QByteArray("Bayern M\xFCnchen");
        // A u followed by U+0308 is joined to the single character ü and then stored as FC.
        // Without the joining, the mark alone would have no place in Windows-1252.
        QTest::newRow("combining diaeresis")
            << QString::fromUtf8("Bayern Mu\u0308nchen") << QByteArray("Bayern M\xFCnchen");
    }
    void typedNamesAreKeptAsTheyAreMeant() {
        // The same club as the one typed plainly: no message, the same bytes.
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        expectCount(1);
        os->inputAnswers = {typed};
        expectNames(nullptr, "SSCommand1");
        trigger(window.get(), "zweiteliga");
        QVERIFY2(os->messages.isEmpty(), qPrintable(os->messages.value(0).text));
        QCOMPARE(fileLines(QStringLiteral("ligazwei.dat"))[2], zeroClub(stored));
    }

    void aQuoteBeyondTheCutIsNoProblem() {
        expectCount(1);
        // The text is cut before it is checked. The first 24 characters end with 1899, the blank
        // is the 25th and the quote the 26th, so the quote is gone when the check for forbidden
        // characters comes.
        os->inputAnswers = {QStringLiteral("Sportfreunde Siegen 1899 \"SF\"")};
        expectNames(nullptr, "SSCommand1");
        trigger(window.get(), "zweiteliga");
        QVERIFY(os->messages.isEmpty());
        QCOMPARE(fileLines(QStringLiteral("ligazwei.dat"))[2],
                 zeroClub("Sportfreunde Siegen 1899"));
    }

    void unwritableLeagueIsReportedAndTheNamesStay() {
        // A directory of this name stands where the file should go, so opening it for writing
        // fails on any system, whatever rights the user running the tests has.
        QDir().mkdir(QStringLiteral("ligazwei.dat"));
        expectCount(2);
        os->inputAnswers = {QStringLiteral("A"), QStringLiteral("B")};
        bool stayedOpen = false;
        QString fieldAfter;
        os->expectDialog(QStringLiteral("ERST2LIG"), [&](QDialog& d) {
            click(&d, "SSCommand1");
            stayedOpen = d.isVisible();
            // Read after the failed save and before the second one, to show that the failure did
            // not clear the names.
            fieldAfter = asErst2lig(d)->nameField(2)->text();
            // The user frees the name and saves again.
            QDir().rmdir(QStringLiteral("ligazwei.dat"));
            click(&d, "SSCommand1");
        });
        trigger(window.get(), "zweiteliga");
        QVERIFY(stayedOpen);
        QCOMPARE(fieldAfter, QStringLiteral("B"));
        QCOMPARE(os->messages.size(), 1);
        QVERIFY2(os->messages[0].text.contains(QString::fromUtf8("„ligazwei.dat“")),
                 qPrintable(os->messages[0].text));
        QCOMPARE(fileLines(QStringLiteral("ligazwei.dat")).size(), 4);
        QCOMPARE(StatusText(), ReadyText);
    }

    // ---- LIG1ERST ----

    void referenceListFillsTheDialogue() {
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        os->hourglass = true;
        QStringList items;
        // A start value the field cannot show by itself. If the handler did not run, the
        // comparison with the empty text below fails instead of passing by chance.
        QString countText = QStringLiteral("not read");
        QPoint pos;
        os->expectDialog(QStringLiteral("LIG1ERST"), [&](QDialog& d) {
            auto* combo = byName<QComboBox>(&d, "Kombi1");
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            countText = byName<QLineEdit>(&d, "Text1")->text();
            pos = d.pos();
            QCOMPARE(byName<QListWidget>(&d, "Liste1")->count(), 0);
            QVERIFY(
                byName<QLabel>(&d, "SSPanel2")
                    ->text()
                    .startsWith(QString::fromUtf8("In der ´Auswahlliste der Vereine´ jeweils")));
            // The roles are the reverse of ERST2LIG: here SSCommand1 cancels and SSCommand2 saves.
            QCOMPARE(byName<QPushButton>(&d, "SSCommand1")->text(), QStringLiteral("&Abbrechen"));
            QCOMPARE(byName<QPushButton>(&d, "SSCommand2")->text(),
                     QStringLiteral("&OK + Speichern"));
            click(&d, "SSCommand1");
        });
        trigger(window.get(), "ersteliga");
        QCOMPARE(items.size(), 52);
        QCOMPARE(EternalCount, std::int16_t(52));
        QCOMPARE(items.first(), QStringLiteral("1. FC Kaiserslautern"));
        QCOMPARE(items[1], QString::fromUtf8("1. FC Köln"));
        QCOMPARE(items.last(), QStringLiteral("Wuppertaler SV"));
        // An entry's place in the combo box is its index in ReferenceNames. The tests below use
        // this when they pick by number and compare with the array.
        QCOMPARE(qs(ReferenceNames[51]), items.last());
        for (const QString& name : items)
            QVERIFY2(name.size() <= 24, qPrintable(name));
        QCOMPARE(countText, QString());
        // This dialogue has a fixed place, given in twips and converted to pixels, while ANZAHL
        // and ERST2LIG are centred.
        QCOMPARE(pos, twipsToPixels(QPoint(75, 1560)));
        QCOMPARE(StatusText(), ReadyText);
        QVERIFY(!QFile::exists(QStringLiteral("ligaeins.dat")));
    }

    void removingTheSecondOfFiveKeepsTheOrder() {
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        QStringList listed;
        QString countText;
        os->expectDialog(QStringLiteral("LIG1ERST"), [&](QDialog& d) {
            auto* combo = byName<QComboBox>(&d, "Kombi1");
            auto* list = byName<QListWidget>(&d, "Liste1");
            for (int i : {3, 10, 5, 3, 20}) // the same club may come twice
                chooseFromList(combo, i);
            QCOMPARE(byName<QLineEdit>(&d, "Text1")->text(), QStringLiteral(" 5. Verein"));
            // A single click on a chosen club removes it. The event goes to the viewport, because
            // that widget receives the mouse in an item view and visualItemRect is given in its
            // coordinates. Item 1 is entry 10, so 3, 10, 5, 3, 20 becomes 3, 5, 3, 20.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(1)).center());
            for (int i = 0; i < list->count(); ++i)
                listed.append(list->item(i)->text());
            countText = byName<QLineEdit>(&d, "Text1")->text();
            click(&d, "SSCommand2");
        });
        trigger(window.get(), "ersteliga");
        const QStringList expected = {qs(ReferenceNames[3]), qs(ReferenceNames[5]),
                                      qs(ReferenceNames[3]), qs(ReferenceNames[20])};
        QCOMPARE(listed, expected);
        QCOMPARE(countText, QStringLiteral(" 4. Verein"));
        QCOMPARE(ClubCount, std::int16_t(4));
        // The clubs after the removed one move up by one place, so the old fifth place must be
        // emptied. Otherwise the last club would remain there a second time.
        QCOMPARE(Clubs[4].Name, std::string());
        QCOMPARE(LeagueFile, std::string("ligaeins.dat"));
        QCOMPARE(StatusText(), ReadyText);

        const QList<QByteArray> lines = fileLines(QStringLiteral("ligaeins.dat"));
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QByteArray("4"));
        QCOMPARE(lines[1], QByteArray("\"1. Bundesliga\""));
        // referenz.dat in alphabetical order: 3, 5, 3 and 20 are these.
        QCOMPARE(lines[2], zeroClub("1. FC Saarbr\xFC"
                                    "cken"));
        QCOMPARE(lines[3], zeroClub("Alemannia Aachen"));
        // The literal is split because a hex escape takes in all hex digits that follow: with
        // "cken" attached, the c would become part of the number.
        QCOMPARE(lines[4], zeroClub("1. FC Saarbr\xFC"
                                    "cken"));
        QCOMPARE(lines[5], zeroClub("FC St. Pauli"));
    }

    void theTwentyFifthChoiceIsRefused() {
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        os->expectDialog(QStringLiteral("LIG1ERST"), [&](QDialog& d) {
            auto* combo = byName<QComboBox>(&d, "Kombi1");
            auto* list = byName<QListWidget>(&d, "Liste1");
            for (int i = 0; i < 24; ++i)
                chooseFromList(combo, i);
            QCOMPARE(os->beeps, 0);
            // The 25th pick must change nothing in the list and give exactly one beep and one
            // message.
            chooseFromList(combo, 30);
            QCOMPARE(os->beeps, 1);
            QCOMPARE(os->messages.size(), 1);
            QCOMPARE(os->messages[0].text,
                     QString::fromUtf8("Maximal 24 Namen pro Liga zulässig!"));
            QCOMPARE(os->messages[0].title, QStringLiteral("Anazahl Verein"));
            QVERIFY(os->messages[0].icon == Platform::Icon::None);
            QCOMPARE(list->count(), 24);
            QCOMPARE(byName<QLineEdit>(&d, "Text1")->text(), QStringLiteral(" 24. Verein"));
            // After a removal there is room again.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            chooseFromList(combo, 30);
            QCOMPARE(list->count(), 24);
            // A new club goes to the end and not into the gap at the top: after the removal 23
            // clubs are left at 0 to 22, and entry 30 lands at 23.
            QCOMPARE(list->item(23)->text(), qs(ReferenceNames[30]));
            QCOMPARE(os->beeps, 1);
            click(&d, "SSCommand2");
        });
        trigger(window.get(), "ersteliga");
        const QList<QByteArray> lines = fileLines(QStringLiteral("ligaeins.dat"));
        QCOMPARE(lines.size(), 26);
        // Entry 0 was removed, so the file begins with entry 1 of the reference list.
        QCOMPARE(lines[2], zeroClub("1. FC K\xF6ln"));
    }

    void onlyChoicesFromTheListAddClubs() {
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        // Without the main window nobody has read the reference list yet. It must be in memory
        // before the dialogue is built, as the combo box is filled from it.
        QVERIFY(ReadReferenceList());
        // A count left over from another league. Opening the dialogue must set it back to 0, or
        // the picks would be added behind clubs that are not in the list.
        ClubCount = 7;
        Lig1erst dialog;
        dialog.show();
        QCOMPARE(ClubCount, std::int16_t(0));
        // Typing goes to whichever widget has the focus.
        dialog.activateWindow();
        dialog.Kombi1->setFocus();
        // Keyboard focus is only given to an active window, and activation can arrive later than
        // the call that asks for it. Without the wait, focusWidget() could still be null.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, QStringLiteral("Hamburger SV"));
        QCOMPARE(dialog.Kombi1->currentText(), QStringLiteral("Hamburger SV"));
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Tab);
        // Up on the closed box must open the list instead of silently stepping to another club,
        // and by itself it must add nothing.
        QTest::keyClick(dialog.Kombi1, Qt::Key_Up);
        QVERIFY(dialog.Kombi1->view()->isVisible());
        dialog.Kombi1->hidePopup();
        // Lets the event loop run once, so that an addition put off until then would show in the
        // checks that follow.
        QTest::qWait(1);
        QCOMPARE(dialog.Liste1->count(), 0);
        QCOMPARE(dialog.Text1->text(), QString());
        QCOMPARE(dialog.Kombi1->count(), 52);
        dialog.choose(0);
        dialog.choose(1);
        dialog.choose(2);
        // A double click removes the one club it hits, not the next one too.
        QListWidget* list = dialog.Liste1;
        // The point is worked out once, before the first removal. Afterwards the next club lies
        // under it, and that is the one the rest of the double click would hit. Three clubs must
        // become two, not one.
        const QPoint first = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(list->count(), 2);
        QCOMPARE(ClubCount, std::int16_t(2));
        // The keyboard removes the current entry.
        list->setFocus();
        // Entries 1 and 2 are left, so deleting row 1 removes entry 2 and keeps entry 1, both in
        // the list and in Clubs.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), qs(ReferenceNames[1]));
        QCOMPARE(Clubs[0].Name, ReferenceNames[1]);
        dialog.remove(0);
        // After the last removal the field reads " 0. Verein". It is empty only as long as nothing
        // has been chosen since opening.
        QCOMPARE(dialog.Text1->text(), QStringLiteral(" 0. Verein"));
    }

    void cancelKeepsTheFirstDivision() {
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        const QByteArray before = leagueBytes("1. Bundesliga", 18);
        WorkDir::write(QStringLiteral("ligaeins.dat"), before);
        os->questionAnswers = {true};
        // Closing with a club picked asks what to do with it. Index 1 discards the pick, so the
        // league already on disk must stay as it is.
        os->choiceAnswers = {1};
        os->expectDialog(QStringLiteral("LIG1ERST"), [](QDialog& d) {
            chooseFromList(byName<QComboBox>(&d, "Kombi1"), 0);
            d.reject();
        });
        trigger(window.get(), "ersteliga");
        QCOMPARE(WorkDir::read(QStringLiteral("ligaeins.dat")), before);
        QCOMPARE(StatusText(), ReadyText);
    }

    void unreadableReferenceList_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("inMessage");
        // Empty content means that the file is not written at all, see the condition in the test.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("nicht vorhanden");
        QTest::newRow("more than 56") << QByteArray("57\r\n\"A\"\r\n") << QStringLiteral("57");
        QTest::newRow("empty list") << QByteArray("0\r\n") << QStringLiteral("keinen Verein");
        QTest::newRow("short") << QByteArray("3\r\n\"A\"\r\n\"B\"\r\n")
                               << QStringLiteral("Zeile 4");
        QTest::newRow("no number") << QByteArray("drei\r\n") << QStringLiteral("Zeile 1");
        QTest::newRow("open quote")
            << QByteArray("2\r\n\"A\r\n\"B\"\r\n") << QStringLiteral("Anführungszeichen");
    }
    void unreadableReferenceList() {
        QFETCH(QByteArray, content);
        QFETCH(QString, inMessage);
        if (!content.isEmpty())
            WorkDir::write(QStringLiteral("referenz.dat"), content);
        // A marker for the old contents: a list that cannot be read must leave the names in memory
        // alone. This matters most for the rows "short" and "open quote", where the count is valid
        // and the trouble only comes with the names.
        ReferenceNames[0] = "bleibt";
        os->hourglass = true;
        trigger(window.get(), "ersteliga");
        QVERIFY(os->dialogsRun.isEmpty());
        QCOMPARE(os->messages.size(), 1);
        const QString text = os->messages[0].text;
        QVERIFY2(text.contains(QString::fromUtf8("„referenz.dat“")), qPrintable(text));
        QVERIFY2(text.contains(inMessage), qPrintable(text));
        // The wait cursor was switched on above and must be off after a failure too, not only when
        // the dialogue opens.
        QVERIFY(!os->hourglass);
        QCOMPARE(ReferenceNames[0], std::string("bleibt"));
        QCOMPARE(StatusText(), ReadyText);
    }

    void longAndBareReferenceNames() {
        // Commas and line ends both separate names, while a comma inside quotes belongs to the
        // name. A bare name loses the blanks around it. The first name is cut to 24 characters,
        // "Turn- und Sportverein Al".
        WorkDir::write(
            QStringLiteral("referenz.dat"),
            "3\r\n\"Turn- und Sportverein Alemannia\"\r\n  Bare Name  ,\"Dritter, mit Komma\"\r\n");
        // An empty message means success. Comparing the message and not only the result shows the
        // reason in the test log when the reading fails.
        QCOMPARE(ReadReferenceList().message, std::string());
        QCOMPARE(EternalCount, std::int16_t(3));
        QCOMPARE(ReferenceNames[0], std::string("Turn- und Sportverein Al"));
        QCOMPARE(ReferenceNames[1], std::string("Bare Name"));
        QCOMPARE(ReferenceNames[2], std::string("Dritter, mit Komma"));
    }

    void unwritableFirstDivisionIsReported() {
        WorkDir::deliver(QStringLiteral("referenz.dat"));
        QDir().mkdir(QStringLiteral("ligaeins.dat"));
        bool stayedOpen = false;
        int listed = 0;
        os->expectDialog(QStringLiteral("LIG1ERST"), [&](QDialog& d) {
            chooseFromList(byName<QComboBox>(&d, "Kombi1"), 0);
            click(&d, "SSCommand2");
            stayedOpen = d.isVisible();
            listed = byName<QListWidget>(&d, "Liste1")->count();
            // The pick is still there, but &Abbrechen leaves without asking about it, so no choice
            // is scripted. The single message counted below is the one about the failed save.
            click(&d, "SSCommand1");
        });
        trigger(window.get(), "ersteliga");
        QVERIFY(stayedOpen);
        QCOMPARE(listed, 1);
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QString::fromUtf8("„ligaeins.dat“")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in a .cpp and its generated code must see the full
// declaration.
QTEST_MAIN(SetupCreationTest)
#include "gui_setup.moc"
