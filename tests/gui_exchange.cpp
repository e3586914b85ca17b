// Export of the shown table from the table window and the "E&xport" menu.
#include "gui_helpers.h"
#include "scripted_platform.h"

#include <QMenu>
#include <QToolButton>

class ExchangeTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    Child* child() { return window->child(); }
    // An item of the main window's export menu, or of the table window's button.
    void exportBy(bool fromMenu, const char* item) {
        QMenu* menu =
            fromMenu ? byName<QMenu>(window.get(), "export") : child()->exportieren->menu();
        QVERIFY(menu);
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(item));
        QVERIFY2(a, item);
        a->trigger();
    }
    void showRegionalliga() {
        WorkDir::write(QStringLiteral("ligaregi.dat"), leagueBytes("Regionalliga Süd", 12));
        trigger(window.get(), "regionalzeigen");
        QVERIFY(child()->exportieren->isVisibleTo(child()));
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    void menuCaptions() {
        QMenu* menu = byName<QMenu>(window.get(), "export");
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("E&xport"));
        QStringList captions;
        for (QAction* a : menu->actions())
            captions.append(a->text());
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Als &HTML-Seite"), QStringLiteral("Als &CSV-Datei"),
                              QStringLiteral("HTML-Seite &speichern unter …"),
                              QStringLiteral("CSV-Datei s&peichern unter …")}));
        // The table window's button offers the same four.
        QCOMPARE(child()->exportieren->menu()->actions().size(), 4);
        QVERIFY(!child()->exportieren->isVisibleTo(child()));
    }

    void besideTheLeague_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("menu csv") << true << "alscsv"
                                  << "ligaregi.csv";
        QTest::newRow("menu html") << true << "alshtml"
                                   << "ligaregi.html";
        QTest::newRow("button csv") << false << "alscsv"
                                    << "ligaregi.csv";
        QTest::newRow("button html") << false << "alshtml"
                                     << "ligaregi.html";
    }
    void besideTheLeague() {
        QFETCH(bool, fromMenu);
        QFETCH(QString, item);
        QFETCH(QString, file);
        showRegionalliga();
        exportBy(fromMenu, qPrintable(item));
        QVERIFY(os->messages.isEmpty());
        const QByteArray bytes = WorkDir::read(file);
        const QString text = QString::fromUtf8(bytes);
        if (file.endsWith(QLatin1String(".csv"))) {
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF\"Platz\";\"Verein\";"));
            QCOMPARE(bytes.count("\r\n"), 13);
            // The ranked table as on the screen: Verein 10 leads.
            QVERIFY2(text.contains(QStringLiteral("\r\n1;\"Verein 10\";")), qPrintable(text));
        } else {
            QVERIFY(bytes.startsWith("<!DOCTYPE html>"));
            QVERIFY(text.contains(QStringLiteral("<caption>Regionalliga Süd <span>Stand: "
                                                 "12.5.1996</span></caption>")));
            QCOMPARE(bytes.count("<tr>"), 13);
        }
        QCOMPARE(StatusText(),
                 QStringLiteral("Tabelle gespeichert in ") + dir->path() + QLatin1Char('/') + file);
    }

    void eternalTableWhicheverPageIsShown() {
        WorkDir::deliver(QStringLiteral("ligaewig.dat"));
        trigger(window.get(), "anzeigen");
        click(child(), "SSRibbon2");
        exportBy(true, "alshtml");
        const QByteArray html = WorkDir::read(QStringLiteral("ligaewig.html"));
        QCOMPARE(html.count("<tr>"), 45); // the head row and all 44 clubs
        QVERIFY(html.contains("<td>Bayern München</td>"));
        QVERIFY(html.contains("<caption>Ewige Tabelle der 1. Bundesliga <span>"));
    }

    void saveAsWritesWhereChosen() {
        showRegionalliga();
        QVERIFY(QDir().mkdir(QStringLiteral("woanders")));
        const QString target = dir->path() + QStringLiteral("/woanders/Tabelle Süd.html");
        os->fileAnswers = {target, QString()};
        exportBy(false, "htmlunter");
        QCOMPARE(os->fileDialogs.value(0), QStringLiteral("Speichern unter …"));
        QCOMPARE(os->filePresets.value(0), dir->path() + QStringLiteral("/ligaregi.html"));
        QVERIFY(WorkDir::read(target).startsWith("<!DOCTYPE html>"));
        QVERIFY(!QFile::exists(QStringLiteral("ligaregi.html")));
        QVERIFY(StatusText().endsWith(QStringLiteral("/woanders/Tabelle Süd.html")));
        // Cancel writes nothing and leaves the status as it was.
        const QString status = StatusText();
        exportBy(true, "csvunter");
        QCOMPARE(os->filePresets.value(1), dir->path() + QStringLiteral("/ligaregi.csv"));
        QVERIFY(!QFile::exists(QStringLiteral("ligaregi.csv")));
        QCOMPARE(StatusText(), status);
    }

    void nothingShownNothingWritten() {
        showRegionalliga();
        click(child(), "SSCommand1"); // the table window's close button
        QVERIFY(!child()->exportieren->isVisibleTo(child()));
        exportBy(true, "alscsv");
        exportBy(true, "htmlunter"); // no file dialogue either
        QCOMPARE(os->messages.size(), 2);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("keine Tabelle")));
        QVERIFY(!QFile::exists(QStringLiteral("ligaregi.csv")));
        QVERIFY(os->fileDialogs.isEmpty());
        QCOMPARE(StatusText(), ReadyText);
    }

    void failedWriteIsReportedAndChangesNothing() {
        showRegionalliga();
        const QString status = StatusText();
        QVERIFY(QDir().mkdir(QStringLiteral("ligaregi.csv")));
        exportBy(false, "alscsv");
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(QStringLiteral("„ligaregi.csv“")));
        QCOMPARE(os->messages[0].title, QStringLiteral("Fehler"));
        QCOMPARE(StatusText(), status);
        QVERIFY(QFileInfo(QStringLiteral("ligaregi.csv")).isDir());
        // An existing export is replaced only by a complete one: nothing
        // beside it is left behind.
        WorkDir::write(QStringLiteral("ligaregi.html"), "alt");
        exportBy(true, "alshtml");
        QVERIFY(WorkDir::read(QStringLiteral("ligaregi.html")).startsWith("<!DOCTYPE html>"));
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(), 3); // .dat, .txt, .html
    }
};

QTEST_MAIN(ExchangeTest)
#include "gui_exchange.moc"
