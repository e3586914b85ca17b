// The frame every command runs in: start, main window, chooser, dispatch and
// the table on the screen.
#include "core/ranking.h"
#include "fault_injection.h"
#include "gui_helpers.h"
#include "platform/resting_menu_bar.h"
#include "platform/single_instance.h"
#include "scripted_platform.h"
#include "shell/dispatch.h"
#include "shell/eingang.h"
#include "shell/ligamenu.h"
#include "shell/table_screen.h"
#include "shell/warm_up.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// Counts the events of one type that one widget receives (by default its paints).
struct EventCounter : QObject {
    explicit EventCounter(QWidget* w, QEvent::Type type = QEvent::Paint) : m_type(type) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == m_type)
            ++count;
        return false;
    }
    int count = 0;

private:
    QEvent::Type m_type;
};

class ShellTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    Child* child() { return window->child(); }
    bool noButtonVisible() {
        return !child()->SSRibbon1->isVisibleTo(child()) &&
               !child()->SSRibbon2->isVisibleTo(child()) &&
               !child()->SSCommand1->isVisibleTo(child());
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    void secondCopyIsRefused() {
        const QString lock = dir->path() + QStringLiteral("/copy.lock");
        SingleInstance first(lock);
        QVERIFY(first.acquire());
        SingleInstance second(lock);
        QVERIFY(!second.acquire());
    }

    void lockOfACrashedCopyDoesNotBlock() {
        // A lock file naming a process that no longer runs.
        const QString lock = dir->path() + QStringLiteral("/stale.lock");
        WorkDir::write(lock, "999999\ntabuliga\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        SingleInstance next(lock);
        QVERIFY(next.acquire());
    }

    void runningCopyShowsTheMessageAndEnds_data() {
        QTest::addColumn<bool>("sameRuntimeDirectory");
        QTest::newRow("same user, same runtime directory") << true;
        QTest::newRow("other runtime directory, same data directory") << false;
    }
    void runningCopyShowsTheMessageAndEnds() {
        QFETCH(bool, sameRuntimeDirectory);
        qputenv("XDG_RUNTIME_DIR", dir->path().toLocal8Bit());
        // The running copy: its user lock here, or elsewhere with the same data directory.
        SingleInstance held(sameRuntimeDirectory ? SingleInstance::defaultLockPath()
                                                 : dir->path() + QStringLiteral("/anders.lock"),
                            sameRuntimeDirectory ? QString()
                                                 : SingleInstance::dataLockPath(dir->path()));
        QVERIFY(held.acquire());
        QCOMPARE(RunTabuliga(), 0);
        QCOMPARE(os->beeps, 1);
        QCOMPARE(os->messages.size(), 1);
        QCOMPARE(os->messages[0].text, QString::fromUtf8("Programm läuft schon!"));
        QCOMPARE(os->messages[0].title, QStringLiteral("Hinweis"));
        QVERIFY(os->messages[0].icon == Platform::Icon::Stop);
    }

    void secondCopyOnTheSameDataDirectoryIsRefusedWhoeverStartsIt() {
        const QString data = SingleInstance::dataLockPath(dir->path());
        SingleInstance first(dir->path() + QStringLiteral("/eins.lock"), data);
        QVERIFY(first.acquire());
        QVERIFY(first.problems().isEmpty());
        SingleInstance second(dir->path() + QStringLiteral("/zwei.lock"), data);
        QVERIFY(!second.acquire());
        QVERIFY(second.runningOnThisDataDirectory());
        // Another user, with a runtime directory of their own: the lock
        // file is not theirs, but they may read it, and that is enough.
        if (::geteuid() == 0) {
            QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7755)));
            QTemporaryDir theirs;
            QVERIFY(::chown(QFile::encodeName(theirs.path()).constData(), 65534, 65534) == 0);
            QVERIFY(::seteuid(65534) == 0);
            SingleInstance other(theirs.path() + QStringLiteral("/tabuliga-nobody.lock"), data);
            const bool started = other.acquire();
            const bool here = other.runningOnThisDataDirectory();
            QVERIFY(::seteuid(0) == 0);
            QVERIFY(!started);
            QVERIFY(here);
        }
        // Another data directory is free.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("andere")));
        SingleInstance elsewhere(
            dir->path() + QStringLiteral("/drei.lock"),
            SingleInstance::dataLockPath(dir->path() + QStringLiteral("/andere")));
        QVERIFY(elsewhere.acquire());
    }

    void lockThatCannotBeMadeIsSaidAndTheProgramStarts() {
        // A read-only runtime directory is no running copy: the program
        // says what it cannot do and starts.
        const QString runtime = dir->path() + QStringLiteral("/laufzeit");
        QVERIFY(QDir().mkdir(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::Permissions(0x7700)));
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        const QString lock = SingleInstance::defaultLockPath();
        QVERIFY(lock.startsWith(runtime));
        int result = -1;
        QString how;
        {
            fault::ReadOnlyDirectory readOnly(runtime.toStdString());
            QVERIFY(readOnly.active());
            how = QString::fromStdString(readOnly.how());
            // The start screen opens; the event loop ends at once.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            result = RunTabuliga();
        }
        QCOMPARE(result, 0);
        QCOMPARE(os->beeps, 0);
        QCOMPARE(os->messages.size(), 1);
        const QString reason = how == QStringLiteral("read-only bind mount")
                                   ? QString::fromUtf8("Der Datenträger ist schreibgeschützt.")
                                   : QString::fromUtf8("Der Zugriff ist nicht erlaubt.");
        QCOMPARE(os->messages[0].text,
                 QString::fromUtf8("Im Verzeichnis „%1“ kann die Sperrdatei „%2“ nicht angelegt "
                                   "werden: %3\n\nTabuliga startet trotzdem.")
                     .arg(runtime, QFileInfo(lock).fileName(), reason));
        QCOMPARE(os->messages[0].title, QStringLiteral("Hinweis"));
        QVERIFY(os->messages[0].icon == Platform::Icon::Warning);
        // The data directory's lock was taken, and let go at the end.
        SingleInstance after(dir->path() + QStringLiteral("/danach.lock"),
                             SingleInstance::dataLockPath(dir->path()));
        QVERIFY(after.acquire());
    }

    void lockInAReadOnlyDataDirectoryIsNoProblem() {
        // Nothing can be saved there, so no other copy can lose anything:
        // the start's own message about the directory is enough.
        fault::ReadOnlyDirectory readOnly(dir->path().toStdString());
        QVERIFY(readOnly.active());
        SingleInstance instance(
            QDir::tempPath() +
                QStringLiteral("/tabuliga-test-%1.lock").arg(QCoreApplication::applicationPid()),
            SingleInstance::dataLockPath(dir->path()));
        const bool started = instance.acquire();
        const QStringList problems = instance.problems();
        QVERIFY(started);
        QVERIFY2(problems.size() <= 1 &&
                     !problems.join(QString()).contains(QStringLiteral("Datenverzeichnis")),
                 qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void unusableDataDirectoryIsReportedAtStart() {
        QVERIFY(DataDirectoryUsable());
        QVERIFY(os->messages.isEmpty());
        QDir::setCurrent(QStringLiteral("/proc"));
        QVERIFY(DataDirectoryUsable());
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("„/proc“")));
        QVERIFY(os->messages[0].text.contains(QStringLiteral("nicht geschrieben")));
        QDir::setCurrent(dir->path());
    }

    void startScreenOpensTheMainWindowAfterTwoSeconds() {
        window.reset();
        Eingang start;
        QCOMPARE(start.windowTitle(), QStringLiteral("Tabuliga 4.5"));
        QVERIFY(byName<QLabel>(&start, "SSPanel2"));
        QCOMPARE(byName<QLabel>(&start, "SSPanel2")->text(), QStringLiteral(" Tabuliga 3.5"));
        QElapsedTimer clock;
        MdiForm1* shown = nullptr;
        connect(&start, &Eingang::mainWindowShown, this, [&](MdiForm1* w) { shown = w; });
        clock.start();
        start.start();
        QVERIFY(os->hourglass);
        // A second start meanwhile brings the start screen forward.
        QCOMPARE(FrontWindow(), static_cast<QWidget*>(&start));
        QVERIFY(start.Zeit1.isSingleShot());
        QCOMPARE(start.Zeit1.timerType(), Qt::PreciseTimer);
        QTRY_VERIFY_WITH_TIMEOUT(shown != nullptr, 5000);
        QVERIFY(clock.elapsed() >= 2000);
        QVERIFY(!os->hourglass);
        QVERIFY(shown->isVisible());
        // The maximised table window adds its caption, as in every MDI frame.
        QVERIFY(shown->windowTitle().startsWith(QStringLiteral("Velmor-Software     Tabuliga")));
        QCOMPARE(StatusText(), ReadyText);
        QVERIFY(!start.isVisible());
        QCOMPARE(FrontWindow(), static_cast<QWidget*>(shown));
        delete shown;
        QVERIFY(!FrontWindow());
    }

    // A click or a key (not a modifier alone) on the start screen opens the
    // main window at once; untouched it waits its 2000 ms.
    void startScreenEndsEarlyOnAClickOrAKey_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("ends");
        QTest::newRow("click") << QStringLiteral("click") << true;
        QTest::newRow("click on the picture") << QStringLiteral("picture") << true;
        QTest::newRow("Return") << QStringLiteral("Return") << true;
        QTest::newRow("letter") << QStringLiteral("x") << true;
        QTest::newRow("Shift alone") << QStringLiteral("Shift") << false;
        QTest::newRow("Alt alone") << QStringLiteral("Alt") << false;
    }
    void startScreenEndsEarlyOnAClickOrAKey() {
        QFETCH(QString, how);
        QFETCH(bool, ends);
        window.reset();
        Eingang start;
        int shownCount = 0;
        MdiForm1* shown = nullptr;
        connect(&start, &Eingang::mainWindowShown, this, [&](MdiForm1* w) {
            shown = w;
            ++shownCount;
        });
        start.start();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        if (how == QStringLiteral("click")) {
            QTest::mouseClick(&start, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (how == QStringLiteral("picture")) {
            QTest::mouseClick(byName<QLabel>(&start, "Bild1"), Qt::LeftButton);
        } else {
            const Qt::Key key = how == QStringLiteral("Return")  ? Qt::Key_Return
                                : how == QStringLiteral("Shift") ? Qt::Key_Shift
                                : how == QStringLiteral("Alt")   ? Qt::Key_Alt
                                                                 : Qt::Key_X;
            QTest::keyClick(&start, key);
        }
        if (!ends) {
            QVERIFY(!shown);
            QVERIFY(start.Zeit1.isActive());
            QVERIFY(start.isVisible());
            QVERIFY(os->hourglass);
            return;
        }
        // At once: before the event loop runs again, and only once.
        QVERIFY(shown);
        QVERIFY(!start.Zeit1.isActive());
        QVERIFY(shown->isVisible());
        QVERIFY(!os->hourglass);
        QCOMPARE(StatusText(), ReadyText);
        QTest::mouseClick(&start, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(shownCount, 1);
        delete shown;
    }

    void mainWindowWaitsHiddenUntilItsTime() {
        // Built while the start screen waits, shown only when Zeit1 fires; a
        // start that ends before that leaves no window behind.
        window.reset();
        QPointer<MdiForm1> built;
        {
            Eingang start;
            start.start();
            QTRY_VERIFY_WITH_TIMEOUT(start.mainWindow() != nullptr, 1500);
            built = start.mainWindow();
            QVERIFY(start.Zeit1.isActive());
            QVERIFY(start.isVisible());
            QVERIFY(!built->isVisible());
            QVERIFY(os->hourglass);
        }
        QVERIFY(built.isNull());
    }

    void menusCarryTheirCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const char* rows[][2] = {
            {"ende", "&Beenden"},
            {"erste", "&1. Bundesliga"},
            {"andere", "Andere &Ligen"},
            {"amteur1", "&Amateuoberliga"},
            {"andere2", "A&nderer Ligen"},
            {"anzeigen", "&Anzeigen"},
            {"drucken2", "&Drucken"},
            {"berichtigen", "&Berichtigen"},
            {"saisonende", "&Saisonende"},
            {"regionalzeigen", "&Regionalliga"},
            {"amateur3", "&Amateuroberliga"},
            {"Info", "&Infos"},
            {"hilfe", "&Hilfe"},
            {"statistik", "S&tatistik"},
            {"erstellen1", "&Liga erstellen"},
            {"saison", "S&aisoneinstieg"},
            {"anzeigen1", "Tabelle &Zeigen"},
            {"ewige", "&Ewige Tabelle"},
        };
        for (auto& r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]);
    }
    void menusCarryTheirCaptions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QAction* a = window->findChild<QAction*>(name);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
    }

    void showBeforeTheLeagueExistsGivesMessage1() {
        bool messageSeen = false;
        os->expectDialog(QStringLiteral("MESSAGE1"), [&](QDialog& d) {
            messageSeen = d.findChild<QLabel*>() != nullptr;
            click(&d, "SSCommand1");
        });
        trigger(window.get(), "zweite2");
        QVERIFY(messageSeen);
        QCOMPARE(LeagueFile, std::string("ligazwei.dat"));
        QVERIFY(child()->canvas()->items().isEmpty());
        QVERIFY(noButtonVisible());
        QCOMPARE(StatusText(), ReadyText);
    }

    void chooserShowsAnExistingLeague() {
        WorkDir::write(QStringLiteral("ligaregi.dat"), leagueBytes("Regionalliga", 12));
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "Command3D1"); });
        click(window.get(), "SSCommand4");
        QCOMPARE(MenuMode, short(4));
        QCOMPARE(os->dialogsRun, QStringList{QStringLiteral("LIGAMENU")});
        QVERIFY(child()->SSCommand1->isVisibleTo(child()));
        QVERIFY(!child()->SSRibbon1->isVisibleTo(child()));
        QCOMPARE(StatusText(), QStringLiteral("Regionalliga") + QString(32, QLatin1Char(' ')) +
                                   QStringLiteral("Stand: 12.5.1996"));
        const QStringList lines = canvasLines(child());
        QCOMPARE(lines.size(), 13);
        // Ranked: the club with the most plus points first.
        for (int i = 1; i < 12; ++i)
            QVERIFY(Clubs[0].PlusPoints >= Clubs[i].PlusPoints);
        QCOMPARE(Clubs[0].Name, std::string("Verein 10"));
        QVERIFY(lines[1].contains(QStringLiteral("|Verein 10|")));
        // Screen readers read the same table as text.
        const QStringList spoken =
            child()->canvas()->accessibleDescription().split(QLatin1Char('\n'));
        QCOMPARE(spoken.size(), 13);
        QVERIFY(spoken[0].contains(QStringLiteral("Platz")));
        QVERIFY(spoken[1].contains(QStringLiteral("Verein 10")));
        QVERIFY(QFile::exists(QStringLiteral("ligaregi.txt")));
        QCOMPARE(WorkDir::read(QStringLiteral("ligaregi.txt")).count("\r\n"), 18);
    }

    void leagueScreenLayoutColumns() {
        ClubCount = 10;
        LeagueTitle = "Liga";
        LeagueFile = "liga.dat";
        for (int i = 0; i < 10; ++i) {
            Clubs[i].Name = "Verein " + std::to_string(i);
            Clubs[i].PlusPoints = static_cast<std::int16_t>(50 - i);
            Clubs[i].MinusPoints = static_cast<std::int16_t>(18 + i);
            Clubs[i].GoalsFor = static_cast<std::int16_t>(i == 0 ? 105 : 9);
            Clubs[i].GoalsAgainst = 7;
            Clubs[i].Won = 20;
        }
        ShowLeagueTable();
        QList<PlacedText> row1, row10;
        for (const PlacedText& item : child()->canvas()->items()) {
            if (item.line == 1)
                row1.append(item);
            if (item.line == 10)
                row10.append(item);
        }
        // rank, name, games, won, drawn, lost, goals for, ":", against, plus, ":", minus
        const QList<int> columns1 = {16, 20, 49, 54, 61, 66, 70, 75, 78, 83, 87, 88};
        const QList<int> columns10 = {15, 20, 49, 54, 61, 66, 72, 75, 78, 83, 87, 88};
        QCOMPARE(row1.size(), columns1.size());
        for (int i = 0; i < row1.size(); ++i) {
            QCOMPARE(row1[i].column, columns1[i]);
            QCOMPARE(row10[i].column, columns10[i]);
        }
        QCOMPARE(row1[0].text, QStringLiteral(" 1 "));
        QCOMPARE(row10[0].text, QStringLiteral(" 10 "));
        // Proportional text: a later item never starts left of where the one before ended.
        for (int i = 1; i < row1.size(); ++i)
            QVERIFY(row1[i].x >= row1[i - 1].x);
        const QStringList lines = canvasLines(child());
        QVERIFY(lines[0].startsWith(
            QStringLiteral("                     |Platz|       Verein|Spiele")));
    }

    void eternalPagesSplitAtRank23_data() {
        QTest::addColumn<int>("clubs");
        QTest::addColumn<int>("firstPageRows");
        QTest::addColumn<int>("secondPageRows");
        QTest::newRow("56 clubs") << 56 << 23 << 33;
        QTest::newRow("24 clubs") << 24 << 23 << 1;
        QTest::newRow("23 clubs") << 23 << 23 << 0;
        QTest::newRow("5 clubs") << 5 << 5 << 0;
    }
    void eternalPagesSplitAtRank23() {
        QFETCH(int, clubs);
        QFETCH(int, firstPageRows);
        QFETCH(int, secondPageRows);
        WorkDir::write(QStringLiteral("ligaewig.dat"), leagueBytes("Ewige Tabelle", clubs));
        trigger(window.get(), "anzeigen");
        QVERIFY(child()->SSRibbon1->isVisibleTo(child()));
        QVERIFY(child()->SSRibbon2->isVisibleTo(child()));
        QVERIFY(child()->SSCommand1->isVisibleTo(child()));
        QVERIFY(child()->SSRibbon1->isChecked());
        QCOMPARE(LeagueFile, std::string("ligaewig.dat"));
        QCOMPARE(canvasLines(child()).size(), 2 + firstPageRows);
        QCOMPARE(StatusText(), QStringLiteral("Ewige Tabelle") + QString(30, QLatin1Char(' ')) +
                                   QStringLiteral("Stand: 12.5.1996"));
        const QByteArray text = WorkDir::read(QStringLiteral("ligaewig.txt"));
        QCOMPARE(text.count("\r\n"), 6 + clubs);

        QFile::remove(QStringLiteral("ligaewig.txt"));
        child()->SSRibbon2->click();
        QVERIFY(child()->SSRibbon2->isChecked());
        QVERIFY(!child()->SSRibbon1->isChecked());
        const QStringList second = canvasLines(child());
        QCOMPARE(second.size(), 2 + secondPageRows);
        if (secondPageRows > 0)
            QVERIFY(second[2].startsWith(QStringLiteral("|24 ")) ||
                    second[2].startsWith(QStringLiteral(" 24 ")));
        QVERIFY(!QFile::exists(QStringLiteral("ligaewig.txt")));

        // Back to the first page from memory: the file is not read again.
        QFile::remove(QStringLiteral("ligaewig.dat"));
        child()->SSRibbon1->click();
        QCOMPARE(canvasLines(child()).size(), 2 + firstPageRows);
        QCOMPARE(WorkDir::read(QStringLiteral("ligaewig.txt")), text);

        // A league command hides the page buttons again.
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand5"); });
        click(window.get(), "SSCommand1");
        QVERIFY(noButtonVisible());
        QVERIFY(child()->canvas()->items().isEmpty());
    }

    void closeButtonEmptiesTheWindow() {
        WorkDir::write(QStringLiteral("ligaewig.dat"), leagueBytes("Ewig", 30));
        trigger(window.get(), "anzeigen");
        QVERIFY(!child()->canvas()->items().isEmpty());
        child()->SSCommand1->click();
        QVERIFY(child()->canvas()->items().isEmpty());
        QVERIFY(noButtonVisible());
        QCOMPARE(StatusText(), ReadyText);
    }

    // Every command clears the table window first. An empty one is not drawn
    // again (the dialogue the command opens would wait for it); one that
    // shows a table is emptied on the screen at once.
    void clearingTheTableWindowDrawsOnlyWhatChanged() {
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        TableCanvas* canvas = child()->canvas();
        EventCounter paints(canvas);
        WorkDir::write(QStringLiteral("info.txt"), "Info\r\n");
        WorkDir::write(QStringLiteral("ligaewig.dat"), leagueBytes("Ewig", 30));
        // The window's first drawing, which is not at stake here.
        QTest::qWait(50);
        paints.count = 0;
        for (int command = 0; command < 2; ++command) {
            os->expectDialog(QStringLiteral("INFO"), [](QDialog& d) { d.reject(); });
            trigger(window.get(), "Info");
            QCoreApplication::processEvents();
        }
        QCOMPARE(paints.count, 0);

        trigger(window.get(), "anzeigen");
        QVERIFY(!canvas->items().isEmpty());
        QCoreApplication::processEvents();
        paints.count = 0;
        os->expectDialog(QStringLiteral("INFO"), [&](QDialog& d) {
            // Emptied before the dialogue opens, and drawn so.
            QVERIFY(canvas->items().isEmpty());
            QCoreApplication::processEvents();
            QVERIFY(paints.count > 0);
            d.reject();
        });
        trigger(window.get(), "Info");
    }

    // A table goes to the screen as far as it reaches: the rest of the table
    // window is neither drawn nor sent again. What the screen shows is what
    // a full drawing of the window gives, also where a longer table stood.
    void tableWindowDrawsOnlyWhereTablesStand_data() {
        QTest::addColumn<int>("clubs");
        QTest::newRow("first page of 30, then 7 rows") << 30;
        QTest::newRow("first page of 24, then 1 row") << 24;
    }
    void tableWindowDrawsOnlyWhereTablesStand() {
        QFETCH(int, clubs);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        TableCanvas* canvas = child()->canvas();
        struct Painted : QObject {
            QRegion region;
            bool on = true; // not while the test draws the window itself
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint && on)
                    region += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } painted;
        canvas->installEventFilter(&painted);
        const auto screenMatchesAFullDrawing = [&] {
            QCoreApplication::processEvents();
            painted.on = false;
            const auto drawing = qScopeGuard([&] { painted.on = true; });
            const QRect area(canvas->mapTo(window.get(), QPoint(0, 0)),
                             canvas->visibleRegion().boundingRect().size());
            const QImage screen = window->screen()
                                      ->grabWindow(window->winId())
                                      .toImage()
                                      .copy(area)
                                      .convertToFormat(QImage::Format_RGB32);
            const QImage full =
                window->grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32);
            return !screen.isNull() && screen == full;
        };
        QTest::qWait(50);
        painted.region = QRegion();
        WorkDir::write(QStringLiteral("ligaewig.dat"), leagueBytes("Ewige Tabelle", clubs));
        trigger(window.get(), "anzeigen");
        QVERIFY(screenMatchesAFullDrawing());
        // 25 lines of the first page, not the window's whole height.
        const QRect first = painted.region.boundingRect();
        QVERIFY2(first.height() < canvas->height() * 3 / 4,
                 qPrintable(QStringLiteral("%1 of %2").arg(first.height()).arg(canvas->height())));
        QVERIFY(first.width() < canvas->width());

        painted.region = QRegion();
        child()->SSRibbon2->click();
        QVERIFY(screenMatchesAFullDrawing());
        // The first page's lines were drawn over, and no more.
        QCOMPARE(painted.region.boundingRect(), first);
        child()->SSCommand1->click();
        QVERIFY(screenMatchesAFullDrawing());
    }

    // A table wider than the window brings its scroll bar, drawn once as it
    // shows; changes of the active window draw nothing of the table window
    // (its frame is not drawn while maximized, and its scroll area shows no
    // focus). The screen is what a full drawing of the window gives, and the
    // scroll bar scrolls.
    void aWideTablesScrollBarIsDrawnOnce() {
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* area = child()->findChild<QScrollArea*>(QStringLiteral("Rollbereich"));
        QVERIFY(area);
        QScrollBar* bar = area->horizontalScrollBar();
        // Where the keyboard is after a command.
        area->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        EventCounter barPaints(bar);
        EventCounter windowPaints(child());
        PlacedText far;
        far.x = area->viewport()->width() * 2.0;
        far.text = QStringLiteral("Dresden");
        far.width = 60;
        child()->canvas()->setItems({far}, 1);
        QTest::qWait(50);
        QVERIFY(bar->isVisible());
        QCOMPARE(barPaints.count, 1);
        const auto screenMatchesAFullDrawing = [&] {
            QCoreApplication::processEvents();
            const QRect shown(child()->mapTo(window.get(), QPoint(0, 0)), child()->size());
            const QImage screen = window->screen()
                                      ->grabWindow(window->winId())
                                      .toImage()
                                      .copy(shown)
                                      .convertToFormat(QImage::Format_RGB32);
            const QImage full =
                window->grab().toImage().copy(shown).convertToFormat(QImage::Format_RGB32);
            return !screen.isNull() && screen == full;
        };
        QVERIFY(screenMatchesAFullDrawing());

        QWidget other;
        other.setGeometry(0, 0, 200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), area);
        windowPaints.count = 0;
        barPaints.count = 0;
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::qWait(20);
        QCOMPARE(windowPaints.count, 0);
        QCOMPARE(barPaints.count, 0);
        QVERIFY(screenMatchesAFullDrawing());

        // Cleared, the bar goes; with the next wide table it is there again
        // and scrolls.
        child()->canvas()->clear();
        QTest::qWait(20);
        QVERIFY(!bar->isVisible());
        QVERIFY(screenMatchesAFullDrawing());
        child()->canvas()->setItems({far}, 1);
        QTest::qWait(50);
        QVERIFY(bar->isVisible());
        QVERIFY(barPaints.count > 0);
        QVERIFY(screenMatchesAFullDrawing());
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QTest::qWait(20);
        QVERIFY(bar->value() > 0);
        QVERIFY(screenMatchesAFullDrawing());
        child()->canvas()->clear();
    }

    // A list whose colours are the same in an active and an inactive window
    // is not drawn again when its window becomes active; one whose colours
    // differ is.
    void activationRedrawsAListOnlyWhenItsColoursChange_data() {
        QTest::addColumn<bool>("coloursDiffer");
        QTest::newRow("same colours") << false;
        QTest::newRow("inactive selection in another colour") << true;
    }
    void activationRedrawsAListOnlyWhenItsColoursChange() {
        QFETCH(bool, coloursDiffer);
        QWidget other;
        other.setGeometry(0, 0, 200, 100);
        QWidget dialog;
        dialog.setGeometry(300, 0, 300, 200);
        auto* list = new QListWidget(&dialog);
        list->addItems({QStringLiteral("Bayern"), QStringLiteral("Schalke")});
        list->setCurrentRow(0);
        // The focus, which changes the look by itself, stays out of it.
        list->setFocusPolicy(Qt::NoFocus);
        if (coloursDiffer) {
            QPalette p = list->palette();
            p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
            list->setPalette(p);
        }
        other.show();
        dialog.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCoreApplication::processEvents();
        EventCounter paints(list->viewport());
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCoreApplication::processEvents();
        QCOMPARE(paints.count > 0, coloursDiffer);
    }

    // The main window's menu bar draws its resting look from the picture it
    // kept of it, and that drawing is Qt's own pixel for pixel, also after
    // a title changed, a menu was opened and closed by its letter, or the
    // window became inactive; a picture of an older look is never used.
    void restingMenuBarDrawsAsQtDraws_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("fromPicture");
        QTest::newRow("resting") << QString() << true;
        QTest::newRow("a title renamed") << QStringLiteral("rename") << true;
        QTest::newRow("a title disabled") << QStringLiteral("disable") << true;
        QTest::newRow("a menu opened and closed by its letter") << QStringLiteral("letter") << true;
        QTest::newRow("the window inactive") << QStringLiteral("inactive") << true;
        // As the main window while the start screen waits: its first drawing
        // on the screen comes from the picture already.
        QTest::newRow("kept while the window was hidden") << QStringLiteral("hidden") << true;
        QTest::newRow("a title marked") << QStringLiteral("marked") << false;
        QTest::newRow("the bar narrower than its titles") << QStringLiteral("narrow") << false;
    }
    void restingMenuBarDrawsAsQtDraws() {
        QFETCH(QString, change);
        QFETCH(bool, fromPicture);
        struct Side {
            QMainWindow window;
            QMenuBar* bar = nullptr;
        };
        Side kept, qt;
        kept.bar = new RestingMenuBar(&kept.window);
        qt.bar = new QMenuBar(&qt.window);
        int top = 0;
        for (Side* side : {&kept, &qt}) {
            side->window.setMenuBar(side->bar);
            for (const char* title : {"&Datei", "&Spieltag", "&Ewige Tabelle", "E&rgebnisse"})
                side->bar->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("&1 Eins"));
            side->window.setCentralWidget(new QLabel(QStringLiteral("Tabuliga")));
            side->window.setGeometry(0, top, change == QLatin1String("narrow") ? 120 : 600, 200);
            top += 300;
            if (change == QLatin1String("hidden")) {
                side->window.winId();
                QBackingStore* store = side->window.backingStore();
                const QRegion all(side->window.rect());
                store->resize(side->window.size());
                store->beginPaint(all);
                {
                    QPainter painter(store->paintDevice());
                    side->window.render(&painter, QPoint(), all);
                }
                store->endPaint();
                QCoreApplication::processEvents();
            }
            side->window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&side->window));
        }
        if (change == QLatin1String("hidden"))
            QVERIFY(static_cast<RestingMenuBar*>(kept.bar)->drewFromPicture());
        // What the kept picture shows, and what Qt draws.
        auto drawn = [](Side& side) {
            side.bar->repaint();
            const auto* image =
                dynamic_cast<const QImage*>(side.window.backingStore()->paintDevice());
            return image ? image->copy(QRect(side.bar->pos(), side.bar->size())) : QImage();
        };
        for (Side* side : {&kept, &qt}) {
            side->window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&side->window));
            QCoreApplication::processEvents();
            (void)drawn(*side);
            // The picture is kept once the drawing is over.
            QCoreApplication::processEvents();
            QAction* second = side->bar->actions().at(1);
            if (change == QLatin1String("rename"))
                second->setText(QStringLiteral("&Spieltage"));
            else if (change == QLatin1String("disable"))
                second->setEnabled(false);
            else if (change == QLatin1String("marked"))
                side->bar->setActiveAction(second);
            else if (change == QLatin1String("letter")) {
                QTest::keyClick(&side->window, Qt::Key_S, Qt::AltModifier);
                QTRY_VERIFY(QApplication::activePopupWidget());
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                QTest::keyClick(side->bar, Qt::Key_Escape);
                QTRY_VERIFY(!side->bar->hasFocus() && !side->bar->activeAction());
            }
            QCoreApplication::processEvents();
            (void)drawn(*side);
            QCoreApplication::processEvents();
        }
        QWidget other;
        if (change == QLatin1String("inactive")) {
            other.setGeometry(700, 0, 100, 100);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QCoreApplication::processEvents();
            QVERIFY(!kept.window.isActiveWindow() && !qt.window.isActiveWindow());
        }
        const QImage mine = drawn(kept);
        QCOMPARE(static_cast<RestingMenuBar*>(kept.bar)->drewFromPicture(), fromPicture);
        const QImage theirs = drawn(qt);
        QVERIFY(!mine.isNull());
        QCOMPARE(mine.convertToFormat(QImage::Format_RGB32),
                 theirs.convertToFormat(QImage::Format_RGB32));
    }

    // A modal dialogue is the active window with its focus control focused
    // as soon as it shows, so that its first drawing is its final look; it
    // does not take the keyboard from another program, and the window that
    // opened it is told it is no longer active (the rule by which dialogues
    // close themselves).
    void aModalDialogueIsActiveAsItShows_data() {
        QTest::addColumn<bool>("programActive");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("messageBox");
        QTest::newRow("the program has the keyboard") << true << true << false;
        QTest::newRow("another program has the keyboard") << false << true << false;
        QTest::newRow("not modal") << true << false << false;
        // Taken early, the default button's picture showed another shade
        // until the focus moved: a message box waits for the window system.
        QTest::newRow("a message box") << true << true << true;
    }
    void aModalDialogueIsActiveAsItShows() {
        QFETCH(bool, programActive);
        QFETCH(bool, modal);
        QFETCH(bool, messageBox);
        QWidget opener;
        opener.setGeometry(0, 0, 200, 100);
        opener.show();
        opener.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&opener));
        EventCounter deactivations(&opener, QEvent::WindowDeactivate);
        if (!programActive)
            QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
        deactivations.count = 0;

        QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Ja?"),
                        QMessageBox::Yes | QMessageBox::No);
        QDialog plain;
        QDialog& dialog = messageBox ? static_cast<QDialog&>(box) : plain;
        dialog.setGeometry(300, 0, 300, 200);
        auto* first = new QLineEdit(&dialog);
        auto* second = new QLineEdit(&dialog);
        second->move(0, 40);
        second->setFocus();
        PrepareDialog(dialog);
        if (modal)
            dialog.open();
        else
            dialog.show();
        // Before any event of the window system.
        const bool takesIt = programActive && modal && !messageBox;
        QCOMPARE(QApplication::activeWindow() == &dialog, takesIt);
        if (!messageBox) {
            QCOMPARE(second->hasFocus(), takesIt);
            QVERIFY(!first->hasFocus());
        }
        QCOMPARE(deactivations.count, takesIt ? 1 : 0);
        dialog.reject();
    }

    // A message box is laid out once, before its first drawing: nothing of it
    // is measured, moved and drawn again when the event loop delivers what
    // was posted while it was made (its text was laid out twice more).
    void aMessageBoxIsLaidOutBeforeItsFirstDrawing_data() {
        QTest::addColumn<int>("answers");
        QTest::newRow("a message") << 1;
        QTest::newRow("a question") << 2;
        QTest::newRow("a choice of three") << 3;
    }
    void aMessageBoxIsLaidOutBeforeItsFirstDrawing() {
        QFETCH(int, answers);
        QWidget opener;
        opener.setGeometry(0, 0, 200, 100);
        opener.show();
        opener.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&opener));
        QCoreApplication::processEvents();

        QMessageBox box(answers == 1 ? QMessageBox::Information : QMessageBox::Question,
                        QStringLiteral("Liga erstellen"),
                        QString::fromUtf8("Die Liga „1. Bundesliga“ ist schon erstellt und enthält "
                                          "306 Spiele mit 18 Vereinen.\nWird sie neu erstellt, "
                                          "gehen alle Ergebnisse verloren.\n\nSoll die Liga "
                                          "trotzdem neu erstellt werden?"),
                        answers == 1   ? QMessageBox::Ok
                        : answers == 2 ? QMessageBox::Yes | QMessageBox::No
                                       : QMessageBox::NoButton,
                        &opener);
        if (answers == 3) {
            for (const char* answer : {"&Speichern", "&Verwerfen", "&Zurück"})
                box.addButton(QString::fromUtf8(answer), QMessageBox::ActionRole);
            box.setDefaultButton(static_cast<QPushButton*>(box.buttons().constFirst()));
        }
        PrepareDialog(box, false);
        box.open();
        const QSize shown = box.size();
        struct Moves : QObject {
            QWidget* window = nullptr;
            int count = 0;
            bool eventFilter(QObject* o, QEvent* e) override {
                auto* w = qobject_cast<QWidget*>(o);
                if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && w &&
                    w->window() == window)
                    ++count;
                return false;
            }
        } moves;
        moves.window = &box;
        qApp->installEventFilter(&moves);
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::qWait(20);
        qApp->removeEventFilter(&moves);
        QCOMPARE(moves.count, 0);
        QCOMPARE(box.size(), shown);
        box.reject();
    }

    // The warm-up's unseen drawing waits until the window has drawn what
    // its activation changed, runs one step per turn of the event loop (so
    // that anything else waiting, a key press, goes first), and stops once
    // the window is no longer in front.
    void unseenStepsComeAfterTheActivationsDrawing_data() {
        QTest::addColumn<bool>("leaveAfterTheFirst");
        QTest::addColumn<int>("stepsRun");
        QTest::newRow("the window stays in front") << false << 3;
        QTest::newRow("another window comes to the front") << true << 1;
    }
    void unseenStepsComeAfterTheActivationsDrawing() {
        QFETCH(bool, leaveAfterTheFirst);
        QFETCH(int, stepsRun);
        QWidget main;
        main.setGeometry(0, 0, 300, 200);
        // A control whose look changes with the window's activation.
        auto* control = new QWidget(&main);
        control->setGeometry(10, 10, 50, 50);
        control->setAutoFillBackground(true);
        QPalette look = control->palette();
        look.setColor(QPalette::Active, QPalette::Window, Qt::red);
        look.setColor(QPalette::Inactive, QPalette::Window, Qt::blue);
        control->setPalette(look);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget other;
        other.setGeometry(400, 0, 100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCoreApplication::processEvents();
        const EventCounter paints(control);

        std::vector<int> paintsSeen;
        bool otherTurnBetween = true;
        bool turnTaken = false;
        auto step = [&](QWidget* window) {
            QCOMPARE(window, &main);
            paintsSeen.push_back(paints.count);
            otherTurnBetween = otherTurnBetween && (paintsSeen.size() == 1 || turnTaken);
            turnTaken = false;
            QTimer::singleShot(0, [&] { turnTaken = true; });
            if (leaveAfterTheFirst)
                other.activateWindow();
        };
        WhenActiveAndDrawn(&main, {step, step, step});
        QCoreApplication::processEvents();
        QVERIFY(paintsSeen.empty()); // not before the window is active

        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::qWait(50);
        QCOMPARE(int(paintsSeen.size()), stepsRun);
        QVERIFY(paintsSeen.front() > 0);
        QVERIFY(otherTurnBetween);
        QCOMPARE(main.children(), QObjectList{control}); // nothing left behind
    }

    // The warm-up's table buttons, drawn unseen in the active main window:
    // the table window draws nothing of itself again (at the X server that
    // drawing came last of all at the start), and its buttons stay as they
    // were.
    void unseenTableButtonsLeaveTheTableWindowAlone() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::qWait(20);
        const EventCounter paints(child());
        const qsizetype buttons = child()->findChildren<QAbstractButton*>().size();
        DrawTableButtonsUnseen(window.get());
        QTest::qWait(20);
        QCOMPARE(paints.count, 0);
        QVERIFY(noButtonVisible());
        QVERIFY(!child()->SSRibbon1->isChecked());
        QVERIFY(!child()->SSRibbon2->isChecked());
        QCOMPARE(child()->findChildren<QAbstractButton*>().size(), buttons);
    }

    // The warm-up's message boxes, drawn unseen: no window is left, the
    // keyboard and the focus stay where they were, and the window draws
    // nothing of itself again (over the pictures it shows, which at a
    // fractional scale factor came out changed).
    void unseenMessageBoxesLeaveNothingBehind_data() {
        QTest::addColumn<bool>("insideActiveWindow");
        QTest::newRow("inside the active main window") << true;
        QTest::newRow("without a window") << false;
    }
    void unseenMessageBoxesLeaveNothingBehind() {
        QFETCH(bool, insideActiveWindow);
        QWidget main;
        QLineEdit* edit = ShowActiveWithFocus(main);
        QVERIFY(edit);
        const qsizetype windows = QApplication::topLevelWidgets().size();
        QCoreApplication::processEvents();
        const EventCounter paints(edit);

        DrawMessageBoxesUnseen(insideActiveWindow ? &main : nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);

        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QVERIFY(!main.findChild<QMessageBox*>());
        QCOMPARE(QApplication::activeWindow(), &main);
        QVERIFY(edit->hasFocus());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The unseen drawing goes band by band into a small picture: every part
    // of the widget is drawn, and no band is higher than the picture, which
    // is what keeps a dialogue's whole picture out of memory.
    void unseenDrawingCoversTheWidgetInBands_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("lower than a band") << QSize(358, 30);
        QTest::newRow("whole bands") << QSize(200, 2 * kUnseenBandRows);
        QTest::newRow("a part band at the bottom") << QSize(854, 490);
    }
    void unseenDrawingCoversTheWidgetInBands() {
        QFETCH(QSize, size);
        class Recorder final : public QWidget {
        public:
            QRegion drawn;
            int highest = 0;

        protected:
            void paintEvent(QPaintEvent* event) override {
                drawn += event->region();
                highest = std::max(highest, event->region().boundingRect().height());
            }
        };
        Recorder widget;
        auto* child = new QLabel(QStringLiteral("Spieltag"), &widget);
        child->setGeometry(0, size.height() - 20, 100, 20);
        RenderUnseen(widget, nullptr, size);
        QCOMPARE(widget.drawn, QRegion(QRect(QPoint(), size)));
        QVERIFY(widget.highest <= kUnseenBandRows);
        QVERIFY(!widget.isVisible());
    }

    void creationPathsSetFileAndTitle() {
        WorkDir::write(QStringLiteral("ligaamat.dat"), leagueBytes("Amateure", 4));
        QVERIFY(LoadLeague("ligaamat.dat"));
        os->expectDialog(QStringLiteral("ANZAHL"), [](QDialog& d) { click(&d, "SSCommand2"); });
        trigger(window.get(), "regionalerstellen");
        QCOMPARE(MenuMode, short(7));
        QCOMPARE(LeagueFile, std::string("ligaregi.dat"));
        QCOMPARE(LeagueTitle, std::string("Regionalliga"));
        QCOMPARE(StatusText(), QStringLiteral("Liga erstellen"));

        WorkDir::deliver(QStringLiteral("referenz.dat"));
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand1"); });
        std::string fileWhileOpen;
        os->expectDialog(QStringLiteral("LIG1ERST"), [&](QDialog& d) {
            fileWhileOpen = LeagueFile;
            click(&d, "SSCommand1");
        });
        click(window.get(), "SSCommand10");
        QCOMPARE(fileWhileOpen, std::string("referenz.dat"));
        QCOMPARE(LeagueFile, std::string("referenz.dat"));
    }

    void otherLeaguesFromTheMatchdayButton() {
        WorkDir::deliver(QStringLiteral("lignamen.dat"));
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand4"); });
        os->expectDialog(QStringLiteral("ANLIGEN"), [](QDialog& d) { click(&d, "SSCommand31"); });
        click(window.get(), "SSCommand1");
        QCOMPARE(MenuMode, short(1));
        QCOMPARE(SavedStatus, std::string("Spieltag eingeben"));
    }

    void otherLeaguesFromTheMenu() {
        WorkDir::deliver(QStringLiteral("lignamen.dat"));
        os->expectDialog(QStringLiteral("ANLIGEN"), [](QDialog& d) { click(&d, "SSCommand31"); });
        os->expectDialog(QStringLiteral("ANLIGEN"), [](QDialog& d) { click(&d, "SSCommand31"); });
        trigger(window.get(), "andere");
        QCOMPARE(MenuMode, short(1));
        QCOMPARE(SavedStatus, std::string("Spieltag eingeben"));
        trigger(window.get(), "andere3");
        QCOMPARE(MenuMode, short(5));
    }

    void seasonEntryStatusFromChooserAndFromMenu() {
        WorkDir::write(QStringLiteral("ligaeins.dat"), leagueBytes("1. Bundesliga", 18));
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand1"); });
        // "&Abbrechen" leaves the status panel as the command left it.
        os->expectDialog(QStringLiteral("SEINST"), [](QDialog& d) { click(&d, "SSCommand3"); });
        os->expectDialog(QStringLiteral("SEINST"), [](QDialog& d) { click(&d, "SSCommand3"); });
        click(window.get(), "SSCommand2");
        QCOMPARE(LeagueFile, std::string("ligaeins.dat"));
        QCOMPARE(StatusText(), ReadyText);

        trigger(window.get(), "erste1");
        QCOMPARE(LeagueFile, std::string("ligaeins.dat"));
        QCOMPARE(StatusText(), QStringLiteral("Saisoneinstieg und Liga berichtigen"));
    }

    void matchdayForAMissingLeague() {
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand2"); });
        os->expectDialog(QStringLiteral("MESSAGE1"), [](QDialog& d) { click(&d, "SSCommand1"); });
        click(window.get(), "SSCommand1");
        QCOMPARE(os->dialogsRun,
                 (QStringList{QStringLiteral("LIGAMENU"), QStringLiteral("MESSAGE1")}));
        QCOMPARE(StatusText(), ReadyText);
    }

    void printBeepsBeforeTheQuestion() {
        WorkDir::write(QStringLiteral("ligazwei.dat"), leagueBytes("2. Bundesliga", 18));
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand2"); });
        os->expectDialog(QStringLiteral("DRUCKER"), [](QDialog& d) { click(&d, "SSCommand2"); });
        click(window.get(), "SSCommand5");
        QCOMPARE(os->beeps, 1);
        QCOMPARE(LeagueFile, std::string("ligazwei.dat"));
    }

    void chooserDoorButton() {
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand5"); });
        click(window.get(), "SSCommand4");
        QCOMPARE(StatusText(), ReadyText);
    }

    void brokenLeagueFileIsReportedAndTheWindowStaysEmpty() {
        WorkDir::write(QStringLiteral("ligazwei.dat"), "3\r\n\"2. Bundesliga\"\r\n\"A\",1,0,0\r\n");
        trigger(window.get(), "zweite2");
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("ligazwei.dat")));
        QVERIFY(child()->canvas()->items().isEmpty());
        QVERIFY(noButtonVisible());
        QCOMPARE(StatusText(), ReadyText);

        os->messages.clear();
        trigger(window.get(), "anzeigen"); // no ligaewig.dat at all
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("ligaewig.dat")));
        QVERIFY(noButtonVisible());
    }

    void unwritableTextFileIsReportedButTheTableShows() {
        WorkDir::write(QStringLiteral("ligazwei.dat"), leagueBytes("2. Bundesliga", 3));
        QDir().mkdir(QStringLiteral("ligazwei.txt"));
        trigger(window.get(), "zweite2");
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("ligazwei.txt")));
        QCOMPARE(canvasLines(child()).size(), 4);
    }

    void infoAndHelpKeepTheTable() {
        ClubCount = 3;
        LeagueTitle = "Behalten";
        Clubs[0].Name = "Bleibt";
        WorkDir::write(QStringLiteral("info.txt"), "Info\r\n");
        WorkDir::write(QStringLiteral("bedien.txt"), "Hilfe\r\n");
        // The status while the dialogue is open; closing the help resets it.
        QString status;
        auto seeStatus = [&](QDialog& d) {
            status = StatusText();
            d.reject();
        };
        os->expectDialog(QStringLiteral("INFO"), seeStatus);
        trigger(window.get(), "Info");
        QCOMPARE(status, QStringLiteral("Informationen zum Programm"));
        QCOMPARE(Clubs[0].Name, std::string("Bleibt"));
        os->expectDialog(QStringLiteral("BEDIENUN"), seeStatus);
        trigger(window.get(), "hilfe");
        QCOMPARE(status, QStringLiteral("Hilfe"));
    }

    void accessKeysReachEveryMenu() {
        // Menus with a shared letter are opened one after the other by
        // repeated presses; every top-level letter opens something.
        QMenuBar* bar = window->menuBar();
        QStringList letters;
        for (QAction* a : bar->actions()) {
            const QString t = a->text();
            const int amp = t.indexOf(QLatin1Char('&'));
            QVERIFY2(amp >= 0 && amp + 1 < t.size(), qPrintable(t));
            letters.append(t.mid(amp + 1, 1).toLower());
        }
        QCOMPARE(letters.count(QStringLiteral("d")), 2);
        // In "&Datei", which has no item of that letter, D leads on to "&Drucken" and back.
        QMenu* datei = byName<QMenu>(window.get(), "datei");
        QMenu* drucken = byName<QMenu>(window.get(), "drucken");
        bar->setActiveAction(datei->menuAction());
        QTRY_VERIFY(datei->isVisible());
        QTest::keyClick(datei, Qt::Key_D);
        QTRY_VERIFY(drucken->isVisible());
        QCOMPARE(bar->activeAction(), drucken->menuAction());
        QTest::keyClick(drucken, Qt::Key_D);
        QTRY_VERIFY(datei->isVisible());
        QTest::keyClick(datei, Qt::Key_Escape);
        QVERIFY(byName<QPushButton>(window.get(), "SSCommand1")->shortcut().isEmpty());
        QVERIFY(byName<QPushButton>(window.get(), "SSCommand10")->shortcut().isEmpty());
        QCOMPARE(byName<QPushButton>(window.get(), "SSCommand2")->shortcut(),
                 QKeySequence(QStringLiteral("Alt+G")));
    }
};

QTEST_MAIN(ShellTest)
#include "gui_shell.moc"
