// Every command's dialogue, reached as a user reaches it: buttons that show
// only a picture carry a German accessible name, and every enabled control
// can be reached with the keyboard.
#include "gui_helpers.h"
#include "scripted_platform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QMap>

class AccessibilityTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    static QStringList problems(QWidget& root) {
        QStringList found;
        for (QAbstractButton* b : root.findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(&root) || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (b->text().trimmed().isEmpty() && b->accessibleName().trimmed().isEmpty())
                found << QStringLiteral("picture button without a name: ") + b->objectName();
            if (b->isEnabled() && b->focusPolicy() == Qt::NoFocus)
                found << QStringLiteral("button out of keyboard reach: ") + b->objectName();
        }
        for (QWidget* w : root.findChildren<QWidget*>()) {
            const bool input = qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w);
            if (input && w->isVisibleTo(&root) && w->isEnabled() && w->focusPolicy() == Qt::NoFocus)
                found << QStringLiteral("list out of keyboard reach: ") + w->objectName();
        }
        return found;
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        openWorld();
        for (const char* f : {"referenz.dat", "lignamen.dat", "ligaewig.dat", "bedien.txt",
                              "info.txt", "statis1.dat", "statis2.dat"})
            WorkDir::deliver(QString::fromLatin1(f));
        WorkDir::write(QStringLiteral("ligaeins.dat"), leagueBytes("1. Bundesliga", 18));
        openMainWindow(false);
    }
    void cleanup() { tearDownWorld(); }

    void mainWindow() {
        const QStringList found = problems(*window);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        for (const char* name : {"SSCommand3", "SSCommand4", "SSCommand5", "SSCommand6",
                                 "SSCommand7", "SSCommand8", "SSCommand9"})
            QVERIFY(!byName<QAbstractButton>(window.get(), name)->toolTip().isEmpty());
    }

    void dialogues_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dialogue");
        auto row = [](const char* action, const char* dialogue) {
            QTest::newRow(dialogue) << QString::fromLatin1(action) << QString::fromLatin1(dialogue);
        };
        row("SSCommand1", "LIGAMENU");
        row("zweite2", "MESSAGE1");
        row("erste", "SPIELTAG");
        row("erste1", "SEINST");
        row("zweiteliga", "ANZAHL");
        row("ersteliga", "LIG1ERST");
        row("andere", "ANLIGEN");
        row("erste3", "DRUCKER");
        row("statistik", "STATIST");
        row("hilfe", "BEDIENUN");
        row("Info", "INFO");
        row("SSCommand3", "EWMENUE");
        row("berichtigen", "EWIGEIN");
        row("drucken2", "DRUCKER1");
        row("saisonende", "SAISONAB");
    }
    void dialogues() {
        QFETCH(QString, action);
        QFETCH(QString, dialogue);
        QStringList found;
        bool seen = false;
        os->expectDialog(dialogue, [&](QDialog& d) {
            seen = true;
            found = problems(d);
            d.done(QDialog::Rejected);
        });
        // Creating over a league with games asks first.
        os->questionAnswers = {true};
        if (QAction* a = window->findChild<QAction*>(action))
            a->trigger();
        else
            click(window.get(), action.toLatin1().constData());
        QVERIFY2(seen, qPrintable(os->dialogsRun.join(QLatin1Char(' '))));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Alt and a button's underlined letter clicks it before the key press
    // returns, without the 100 ms of pressed look Qt gives it by default:
    // every button of every dialogue whose letter is its own in its window.
    void accessKeysClickAtOnce_data() { dialogues_data(); }
    void accessKeysClickAtOnce() {
        QFETCH(QString, action);
        QFETCH(QString, dialogue);
        QStringList failed;
        int tried = 0;
        os->expectDialog(dialogue, [&](QDialog& d) {
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QMap<QKeySequence, int> uses;
            const QList<QAbstractButton*> buttons = d.findChildren<QAbstractButton*>();
            for (QAbstractButton* b : buttons)
                if (b->isVisible() && !b->shortcut().isEmpty())
                    ++uses[b->shortcut()];
            for (QAbstractButton* b : buttons) {
                if (!b->isVisible() || !b->isEnabled() || uses.value(b->shortcut()) != 1)
                    continue;
                // The button's own work would close the dialogue: only the click counts here.
                b->disconnect();
                int clicks = 0;
                connect(b, &QAbstractButton::clicked, b, [&clicks] { ++clicks; });
                QTest::keySequence(&d, b->shortcut());
                ++tried;
                if (clicks != 1 || b->isDown())
                    failed << b->objectName() + QLatin1Char(' ') + b->text();
            }
            d.done(QDialog::Rejected);
        });
        // Creating over a league with games asks first.
        os->questionAnswers = {true};
        if (QAction* a = window->findChild<QAction*>(action))
            a->trigger();
        else
            click(window.get(), action.toLatin1().constData());
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        // Dialogues with captioned buttons have at least one access key.
        if (dialogue != QStringLiteral("STATIST") && dialogue != QStringLiteral("INFO") &&
            dialogue != QStringLiteral("EWMENUE"))
            QVERIFY(tried > 0);
    }

    // The same in the main window: "Einstie&g" opens the league chooser
    // before Alt+G returns.
    void barButtonClicksAtOnce() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        bool opened = false;
        os->expectDialog(QStringLiteral("LIGAMENU"), [&](QDialog& d) {
            opened = true;
            d.done(QDialog::Rejected);
        });
        QTest::keyClick(window.get(), Qt::Key_G, Qt::AltModifier);
        QVERIFY(opened);
        QVERIFY(!byName<QAbstractButton>(window.get(), "SSCommand2")->isDown());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "gui_accessibility.moc"
