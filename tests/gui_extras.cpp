// The three text views: the statistics (STATIST), the operating instructions
// (BEDIENUN) and the program information (INFO), opened from the main window
// as a user opens them, and the delivered texts they show.
#include "extras/bedienun.h"
#include "extras/info.h"
#include "extras/statist.h"
#include "extras/text_view.h"
#include "gui_helpers.h"
#include "scripted_platform.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <chrono>
#include <filesystem>

namespace {

// Collects the texts in list order. A dialog without the list gives the one entry "(no Liste1)",
// so the comparison in the test fails with a telling text and cannot be mistaken for a list that
// is merely empty.
QStringList entries(const QDialog& d) {
    QStringList out;
    const auto* list = d.findChild<QListWidget*>(QStringLiteral("Liste1"));
    if (!list)
        return {QStringLiteral("(no Liste1)")};
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Ends each line with CR LF, the last one too. toLatin1() has no code for characters such as the
// euro sign, so texts that need them must be given as bytes instead.
QByteArray crlfLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += line.toLatin1() + "\r\n";
    return out;
}

// Decodes the UTF-8 bytes of a literal, so umlauts and German quotation marks compare as
// characters. The name is no clash with the u8 prefix of C++: with the parenthesis between,
// u8("x") is a plain call.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// One blank entry of the gap between the two statistics files. The gap is two of these, and they
// differ from the empty string that an empty line of a file gives.
const QString kGap = QStringLiteral("    ");

} // namespace

class ExtrasTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    // Opens a view from the main window and hands back its entries; the
    // handler closes it with its door or "&Genug gelesen" button.
    QStringList openAndRead(const char* action, const QString& screen, const char* closeButton) {
        // Filled by the handler while trigger() is still running, which is why the handler is
        // registered first and may capture this local by reference. If the dialog does not open,
        // the result stays an empty list.
        QStringList seen;
        os->expectDialog(screen, [&](QDialog& d) {
            // The entries are read before the click, as the click closes the dialog.
            seen = entries(d);
            click(&d, closeButton);
        });
        trigger(window.get(), action);
        return seen;
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    // QTest runs init() and cleanup() around each data row as well, so each row starts in an empty
    // directory with a new main window.
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    // --- STATIST ------------------------------------------------------

    void statisticsShowsBothFilesWithTheGap_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QStringList>("expected");
        // The line end after the last line adds no entry, but an empty line does: the first file
        // gives "Meister", the 1963/64 line and an empty entry, then come two gaps and the two
        // lines of the second file, seven entries in all.
        QTest::newRow("three and two lines")
            << QByteArray("Meister\r\n1963/64 1. FC K\xF6ln\r\n\r\n")
            << QByteArray("Rekorde\r\n  101 Tore\r\n")
            << QStringList{u8("Meister"), u8("1963/64 1. FC Köln"), QString(), kGap, kGap,
                           u8("Rekorde"), u8("  101 Tore")};
        // An empty file gives no entry, not an empty one, and the gap is there all the same.
        QTest::newRow("two empty files") << QByteArray() << QByteArray() << QStringList{kGap, kGap};
        // A line is one entry whatever it holds: commas do not split it, quotation marks stay, and
        // blanks at both ends are kept.
        QTest::newRow("commas and blanks kept")
            << QByteArray("  Saison,  Punkte , Verein  \r\n\"quoted\",1,2\r\n")
            << QByteArray(",\r\n")
            << QStringList{u8("  Saison,  Punkte , Verein  "), u8("\"quoted\",1,2"), kGap, kGap,
                           u8(",")};
        QTest::newRow("last line without line end")
            << QByteArray("eins\r\nzwei") << QByteArray("drei")
            << QStringList{u8("eins"), u8("zwei"), kGap, kGap, u8("drei")};
        // A lone LF and a lone CR each end a line, just as CR LF does, and here too the last one
        // adds no empty entry.
        QTest::newRow("line ends of other systems")
            << QByteArray("lf\nonly\n") << QByteArray("cr\ronly\r")
            << QStringList{u8("lf"), u8("only"), kGap, kGap, u8("cr"), u8("only")};
        // Tells Windows-1252 from Latin-1: bytes such as 80, 84, 93 and 96 (hex) are the euro
        // sign, quotation marks and a dash in the first, but control characters in the second.
        QTest::newRow("Windows-1252 characters")
            << QByteArray("\x80 \x84Gr\xFC\xDF\x93 \xAF\xAF\xB4\r\n") << QByteArray("\x96\r\n")
            << QStringList{u8("€ „Grüß“ ¯¯´"), kGap, kGap, u8("–")};
    }
    void statisticsShowsBothFilesWithTheGap() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, expected);
        // Written before the view is opened, as the view reads its files from the current
        // directory, which the fixture has set to its temporary one.
        WorkDir::write(QStringLiteral("statis1.dat"), first);
        WorkDir::write(QStringLiteral("statis2.dat"), second);
        QCOMPARE(openAndRead("statistik", QStringLiteral("STATIST"), "SSCommand1"), expected);
        QVERIFY(os->messages.isEmpty());
        QCOMPARE(StatusText(), ReadyText);
    }

    // Both openings use the same main window, so a text held over from the first would show in the
    // second. "alt" and "neu" are equally long, so the size of the file does not give the change
    // away.
    void statisticsReadsTheFilesAnewEachTime() {
        WorkDir::write(QStringLiteral("statis1.dat"), "alt\r\n");
        WorkDir::write(QStringLiteral("statis2.dat"), "");
        QCOMPARE(openAndRead("statistik", QStringLiteral("STATIST"), "SSCommand1"),
                 (QStringList{u8("alt"), kGap, kGap}));
        WorkDir::write(QStringLiteral("statis1.dat"), "neu\r\n");
        QCOMPARE(openAndRead("statistik", QStringLiteral("STATIST"), "SSCommand1"),
                 (QStringList{u8("neu"), kGap, kGap}));
    }

    // A text is kept from one opening to the next, and read again when its
    // size or modification time changes: an edited text always shows.
    void anEditedTextShowsAtTheNextOpening() {
        namespace fs = std::filesystem;
        // Gives a file time that lies the stated minutes in the past. Times set minutes apart
        // differ on a file system with coarse time stamps too, without the test having to wait.
        const auto at = [](int minutesAgo) {
            return fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo);
        };
        const auto write = [](const char* bytes, fs::file_time_type when) {
            WorkDir::write(QStringLiteral("info.txt"), bytes);
            // Must follow the writing, since writing sets the modification time to the present.
            fs::last_write_time("info.txt", when);
        };
        const auto shown = [this] {
            return openAndRead("Info", QStringLiteral("INFO"), "SSCommand1");
        };
        write("Fassung 1\r\n", at(60));
        QCOMPARE(shown(), QStringList{u8("Fassung 1")});
        // Nothing has changed since the first opening, so this one may use the kept text; it has
        // to show the same.
        QCOMPARE(shown(), QStringList{u8("Fassung 1")});
        // Same size, another time.
        write("Fassung 2\r\n", at(50));
        QCOMPARE(shown(), QStringList{u8("Fassung 2")});
        // Another size, the same time.
        write("Dritte Fassung\r\nmit zwei Zeilen\r\n", at(50));
        QCOMPARE(shown(), (QStringList{u8("Dritte Fassung"), u8("mit zwei Zeilen")}));
        // Gone: the message, not the kept text.
        QFile::remove(QStringLiteral("info.txt"));
        // Triggered directly and not through shown(), because no dialog may open here and shown()
        // would announce one to the scripted platform.
        trigger(window.get(), "Info");
        QCOMPARE(os->messages.size(), 1);
        write("Wieder da\r\n", at(40));
        // Neither the failed opening nor the text kept before it may hide a file that has come
        // back.
        QCOMPARE(shown(), QStringList{u8("Wieder da")});
    }

    // Pictures are made once per run: every opening shows the same icon and
    // the same drawn picture, not new ones that pile up in memory.
    void picturesAreSharedFromOpeningToOpening() {
        WorkDir::write(QStringLiteral("statis1.dat"), "a\r\n");
        WorkDir::write(QStringLiteral("statis2.dat"), "b\r\n");
        QList<qint64> doors, flags;
        for (int i = 0; i < 2; ++i) {
            os->expectDialog(QStringLiteral("STATIST"), [&](QDialog& d) {
                // Copies of a pixmap or icon share its cacheKey(), while one made anew gets
                // another key, even if it looks the same. Equal keys therefore prove sharing,
                // which comparing pixels could not.
                doors << byName<QPushButton>(&d, "SSCommand1")->icon().cacheKey();
                flags << byName<QLabel>(&d, "Bild3")->pixmap().cacheKey()
                      << byName<QLabel>(&d, "Bild4")->pixmap().cacheKey();
                click(&d, "SSCommand1");
            });
            trigger(window.get(), "statistik");
        }
        QCOMPARE(doors.size(), 2);
        QCOMPARE(doors[0], doors[1]);
        // The sizes are checked before the indexing: a failed QCOMPARE leaves the test function,
        // so flags[0] is not reached with an empty list.
        QCOMPARE(flags.size(), 4);
        // Two labels in two openings make four keys, and all four must equal the first. So Bild3
        // and Bild4 share one picture with each other as well as from opening to opening.
        QCOMPARE(flags.count(flags[0]), 4);
    }

    void statisticsClosesWithReadyWhateverTheWay_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("door button") << u8("door");
        QTest::newRow("Escape") << u8("escape");
        QTest::newRow("close box") << u8("close");
    }
    void statisticsClosesWithReadyWhateverTheWay() {
        QFETCH(QString, way);
        WorkDir::write(QStringLiteral("statis1.dat"), "a\r\n");
        WorkDir::write(QStringLiteral("statis2.dat"), "b\r\n");
        // Noted in the handler and compared after the dialog has closed. A QCOMPARE inside the
        // lambda would return from the lambda only, and the dialog would not be closed by it.
        QString statusWhileOpen;
        os->expectDialog(QStringLiteral("STATIST"), [&](QDialog& d) {
            statusWhileOpen = StatusText();
            if (way == u8("door"))
                click(&d, "SSCommand1");
            else if (way == u8("escape"))
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        });
        click(window.get(), "SSCommand9"); // the national colours of the button bar
        QCOMPARE(statusWhileOpen, u8("Statistik"));
        QCOMPARE(StatusText(), ReadyText);
    }

    // One unreadable file does not keep the view from opening: its place stays empty, both gap
    // entries remain, and a single message names the file.
    void statisticsWithAFileMissing() {
        WorkDir::write(QStringLiteral("statis2.dat"), "Rekorde\r\n");
        QCOMPARE(openAndRead("statistik", QStringLiteral("STATIST"), "SSCommand1"),
                 (QStringList{kGap, kGap, u8("Rekorde")}));
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(u8("„statis1.dat“")));
        QVERIFY(os->messages[0].text.contains(u8("nicht gelesen")));
        QCOMPARE(StatusText(), ReadyText);
    }

    // With neither file readable there is nothing to show, so no dialog runs. Each file gets its
    // own message, in the order statis1.dat, statis2.dat; the first is absent, the second is a
    // directory.
    void statisticsWithoutBothFilesDoesNotOpen() {
        QDir().mkdir(QStringLiteral("statis2.dat")); // there, but not readable as a file
        trigger(window.get(), "statistik");
        QVERIFY(os->dialogsRun.isEmpty());
        QCOMPARE(os->messages.size(), 2);
        QVERIFY(os->messages[0].text.contains(u8("statis1.dat")));
        QVERIFY(os->messages[1].text.contains(u8("statis2.dat")));
        QCOMPARE(StatusText(), ReadyText);
        // The program goes on: the next command works.
        WorkDir::write(QStringLiteral("info.txt"), "Info\r\n");
        QCOMPARE(openAndRead("Info", QStringLiteral("INFO"), "SSCommand1"),
                 QStringList{u8("Info")});
    }

    // --- BEDIENUN -----------------------------------------------------

    void instructionsShowEveryLineInOrder() {
        QStringList lines;
        for (int i = 1; i <= 120; ++i) {
            if (i % 10 == 0)
                lines.append(QString());
            else if (i % 7 == 0)
                lines.append(QStringLiteral("   %1. Zeile, mit Komma, und Blanks  ").arg(i));
            else
                lines.append(QStringLiteral("Zeile %1").arg(i));
        }
        WorkDir::write(QStringLiteral("bedien.txt"), crlfLines(lines));
        QString statusWhileOpen;
        QWidget* focused = nullptr;
        QStringList seen;
        os->expectDialog(QStringLiteral("BEDIENUN"), [&](QDialog& d) {
            statusWhileOpen = StatusText();
            focused = d.focusWidget();
            seen = entries(d);
            // Guards the use of the pointer in the next line. If either check fails, only the
            // handler is left, and the click that closes the dialog is skipped.
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), u8("SSCommand2"));
            click(&d, "SSCommand2");
        });
        click(window.get(), "SSCommand7"); // the question mark of the button bar
        // Compared ahead of the contents, so that lost or added lines are reported as a plain
        // number.
        QCOMPARE(seen.size(), 120);
        QCOMPARE(seen, lines);
        QCOMPARE(statusWhileOpen, u8("Hilfe"));
        QCOMPARE(StatusText(), ReadyText);
    }

    void instructionsOpenWithTheFocusOnEnoughRead() {
        WorkDir::write(QStringLiteral("bedien.txt"), "Text\r\n");
        bool closedByEnter = false;
        os->expectDialog(QStringLiteral("BEDIENUN"), [&](QDialog& d) {
            // Return presses the button that has the focus: "&Genug gelesen".
            QTest::keyClick(&d, Qt::Key_Return);
            closedByEnter = !d.isVisible();
            // Closes the dialog when Return did not, so the test goes on to report the failure
            // below and is not held up by an open dialog.
            if (!closedByEnter)
                d.reject();
        });
        trigger(window.get(), "hilfe");
        QVERIFY(closedByEnter);
        QCOMPARE(StatusText(), ReadyText);
    }

    void instructionsCloseWithReadyByEscape() {
        WorkDir::write(QStringLiteral("bedien.txt"), "Text\r\n");
        os->expectDialog(QStringLiteral("BEDIENUN"),
                         [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
        trigger(window.get(), "hilfe");
        QCOMPARE(StatusText(), ReadyText);
    }

    void printButtonHandsOverFileAndStyle() {
        // The dialogue alone: its print button closes it with "Programm ist
        // bereit" and leaves the file and print style for the print question.
        WorkDir::write(QStringLiteral("bedien.txt"), "Text\r\n");
        // File, print style and status text start with values other than those expected at the
        // end, so the comparisons prove that the print button set them.
        LeagueFile = "ligaeins.dat";
        MenuMode = 4;
        SetStatus(u8("Hilfe"));
        Bedienun help;
        // The dialog is built here without the main window, so the test itself has to load the
        // text before showing it; fill() tells whether that worked.
        QVERIFY(help.fill());
        help.show();
        // False until the print button is clicked. The caller can thus tell a wish to print from a
        // plain closing, since both leave the dialog hidden.
        QVERIFY(!help.printRequested());
        help.SSCommand1->click();
        QVERIFY(!help.isVisible());
        QVERIFY(help.printRequested());
        QCOMPARE(LeagueFile, std::string("bedien.txt"));
        QCOMPARE(MenuMode, short(1));
        QCOMPARE(StatusText(), ReadyText);
        QCOMPARE(help.SSCommand1->text(), u8("Anleitung &drucken"));
        QCOMPARE(help.SSCommand2->text(), u8("&Genug gelesen"));
    }

    void instructionsMissingOrUnreadable_data() {
        QTest::addColumn<bool>("asDirectory");
        QTest::newRow("missing") << false;
        QTest::newRow("a directory of that name") << true;
    }
    void instructionsMissingOrUnreadable() {
        QFETCH(bool, asDirectory);
        // In the other row nothing is created, as the fresh working directory holds no bedien.txt.
        // A directory of that name exists but cannot be read as a file, and both cases must end in
        // the same message.
        if (asDirectory)
            QDir().mkdir(QStringLiteral("bedien.txt"));
        LeagueFile = "ligaeins.dat";
        trigger(window.get(), "hilfe");
        QVERIFY(os->dialogsRun.isEmpty());
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(u8("„bedien.txt“")));
        QVERIFY(os->messages[0].text.startsWith(u8("Die Datei")));
        QCOMPARE(StatusText(), ReadyText);
        // The file name is handed over for printing only, so a failed opening must leave the name
        // of the league file alone.
        QCOMPARE(LeagueFile, std::string("ligaeins.dat"));
    }

    // --- INFO ---------------------------------------------------------

    void informationLeavesTheStatusText_data() {
        QTest::addColumn<bool>("fromBar");
        QTest::addColumn<QString>("way");
        QTest::newRow("menu, door") << false << u8("door");
        QTest::newRow("bar button, door") << true << u8("door");
        QTest::newRow("menu, Escape") << false << u8("escape");
        QTest::newRow("bar button, close box") << true << u8("close");
    }
    // Unlike the other two views, this one does not go back to the ready text: its own status text
    // is still there after closing, whether opened by menu or bar and whichever way it was closed.
    void informationLeavesTheStatusText() {
        QFETCH(bool, fromBar);
        QFETCH(QString, way);
        WorkDir::write(QStringLiteral("info.txt"),
                       "Tabuliga, Version 3.5\r\n   Velmor-Software\r\n");
        QStringList seen;
        os->expectDialog(QStringLiteral("INFO"), [&](QDialog& d) {
            seen = entries(d);
            if (way == u8("door"))
                click(&d, "SSCommand1");
            else if (way == u8("escape"))
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        });
        if (fromBar)
            click(window.get(), "SSCommand6");
        else
            trigger(window.get(), "Info");
        QCOMPARE(seen, (QStringList{u8("Tabuliga, Version 3.5"), u8("   Velmor-Software")}));
        QCOMPARE(StatusText(), u8("Informationen zum Programm"));
    }

    void informationMissing() {
        trigger(window.get(), "Info");
        QVERIFY(os->dialogsRun.isEmpty());
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages[0].text.contains(u8("„info.txt“")));
        // The status text is the same as after a successful opening, so it does not depend on the
        // file being read.
        QCOMPARE(StatusText(), u8("Informationen zum Programm"));
    }

    // --- all three ----------------------------------------------------

    void layoutFollowsTheTwips_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QRect>("list");
        // Sizes, positions and list rectangles are in twips; the test converts them with
        // twipsToPixels() before comparing. A QRect here is left, top, width, height.
        QTest::newRow("STATIST") << u8("STATIST") << u8("Statistik") << QSize(4200, 4755)
                                 << QPoint(2505, 1710) << QRect(150, 435, 3915, 3345);
        QTest::newRow("BEDIENUN") << u8("BEDIENUN") << u8("Bedienungsanleitung")
                                  << QSize(5775, 4905) << QPoint(1620, 1575)
                                  << QRect(120, 405, 5490, 3735);
        QTest::newRow("INFO") << u8("INFO") << u8("Informationen") << QSize(4275, 4785)
                              << QPoint(2730, 1590) << QRect(105, 450, 4035, 3540);
    }
    void layoutFollowsTheTwips() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QPoint, position);
        QFETCH(QRect, list);
        std::unique_ptr<QDialog> d;
        if (screen == u8("STATIST"))
            d = std::make_unique<Statist>();
        else if (screen == u8("BEDIENUN"))
            d = std::make_unique<Bedienun>();
        else
            d = std::make_unique<Info>();
        QCOMPARE(d->objectName(), screen);
        QCOMPARE(d->windowTitle(), title);
        QCOMPARE(d->size(), twipsToPixels(size));
        QCOMPARE(d->pos(), twipsToPixels(position));
        auto* panel = byName<QFrame>(d.get(), "SSPanel1");
        QVERIFY(panel);
        QCOMPARE(panel->geometry(), d->rect());
        bool headed = false;
        // The title must appear twice: in the title bar, checked above, and as a bold label on the
        // panel. Any one label with that text and a bold font will do.
        for (const QLabel* l : panel->findChildren<QLabel*>())
            headed = headed || (l->text() == title && l->font().bold());
        QVERIFY(headed);
        auto* liste = byName<QListWidget>(d.get(), "Liste1");
        QVERIFY(liste);
        // Corner and size are converted separately, as two calls, and put together again in
        // pixels.
        QCOMPARE(liste->geometry(),
                 QRect(twipsToPixels(list.topLeft()), twipsToPixels(list.size())));
        QCOMPARE(liste->palette().color(QPalette::Base), QColor(192, 192, 192));
        // Sorting would destroy the order of the lines, which is the order of the file.
        QVERIFY(!liste->isSortingEnabled());
        // Columns of blanks need a font in which every character is as wide as any other.
        const QFontMetrics fm(liste->font());
        QCOMPARE(fm.horizontalAdvance(QLatin1Char(' ')), fm.horizontalAdvance(QLatin1Char('M')));
        QCOMPARE(fm.horizontalAdvance(QLatin1Char('i')), fm.horizontalAdvance(QChar(0xFC)));
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            // A button without text says nothing by itself, so it needs a picture, a name for
            // screen readers and a tool tip. Buttons with a text, such as "&Genug gelesen", are
            // passed over.
            if (b->text().isEmpty()) {
                QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
                QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
                QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
            }
        }
    }

    void buttonsAndPicturesSitWhereGiven() {
        Statist s;
        QCOMPARE(s.SSCommand1->geometry(),
                 QRect(twipsToPixels(QPoint(1740, 3960)), twipsToPixels(QSize(600, 600))));
        QCOMPARE(s.Bild3->geometry(),
                 QRect(twipsToPixels(QPoint(180, 3915)), twipsToPixels(QSize(480, 480))));
        QCOMPARE(s.Bild4->geometry(),
                 QRect(twipsToPixels(QPoint(3525, 3915)), twipsToPixels(QSize(480, 480))));
        // Checked first because two null pictures would count as equal in the next comparison.
        QVERIFY(!s.Bild3->pixmap().isNull());
        QCOMPARE(s.Bild3->pixmap().toImage(), s.Bild4->pixmap().toImage());
        Bedienun b;
        QCOMPARE(b.SSCommand1->geometry(),
                 QRect(twipsToPixels(QPoint(345, 4290)), twipsToPixels(QSize(1920, 405))));
        QCOMPARE(b.SSCommand2->geometry(),
                 QRect(twipsToPixels(QPoint(3060, 4290)), twipsToPixels(QSize(2250, 405))));
        Info i;
        QCOMPARE(i.SSCommand1->geometry(),
                 QRect(twipsToPixels(QPoint(1830, 4080)), twipsToPixels(QSize(600, 600))));
    }

    // The delivered texts are written to the width their list shows without
    // scrolling sideways, and the long instructions open at once.
    void deliveredTextsFitTheirLists_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("columns");
        QTest::newRow("statistics")
            << u8("statistik") << u8("STATIST") << QStringList{u8("statis1.dat"), u8("statis2.dat")}
            << kStatisColumns;
        QTest::newRow("instructions")
            << u8("hilfe") << u8("BEDIENUN") << QStringList{u8("bedien.txt")} << kBedienColumns;
        QTest::newRow("information")
            << u8("Info") << u8("INFO") << QStringList{u8("info.txt")} << kInfoColumns;
    }
    void deliveredTextsFitTheirLists() {
        QFETCH(QString, action);
        QFETCH(QString, screen);
        QFETCH(QStringList, files);
        QFETCH(int, columns);
        int lines = 0;
        for (const QString& f : files) {
            // Replaces the file in the working directory with the delivered one, so this test
            // depends on the real texts: editing them can make it fail.
            WorkDir::deliver(f);
            const QByteArray bytes = WorkDir::read(f);
            // Only CR LF counts as a line here. A delivered file whose last line lacks it would
            // show one entry more than counted and fail the comparison of the counts below.
            lines += bytes.count("\r\n");
            for (const QByteArray& line : bytes.split('\n')) {
                // Windows-1252 has one byte for each character, so bytes are columns. The CR left
                // over from splitting at LF is not counted: "abc\r" is 3 wide. The empty piece
                // after the last LF has width 0 and passes.
                const int width = int(line.size()) - (line.endsWith('\r') ? 1 : 0);
                QVERIFY2(width <= columns, qPrintable(f + u8(": ") + QString::fromLatin1(line)));
            }
        }
        // The two gap entries between the statistics files are in the list but in neither file.
        if (files.size() == 2)
            lines += 2;
        QElapsedTimer clock;
        qint64 openedAfter = -1;
        int count = 0;
        // Starts at a value that no scroll bar range of a fitting list gives, so a handler that
        // never ran cannot pass for a list without sideways scrolling.
        int sideways = -1;
        os->expectDialog(screen, [&](QDialog& d) {
            // Taken first, so that the time covers the opening alone and not the checks that
            // follow.
            openedAfter = clock.elapsed();
            auto* list = byName<QListWidget>(&d, "Liste1");
            count = list->count();
            // Lets pending layout work finish; before that, the range of the scroll bar may not
            // yet fit the contents.
            QApplication::processEvents();
            sideways = list->horizontalScrollBar()->maximum();
            // Closes any of the three views without needing the name of its button.
            d.reject();
        });
        clock.start();
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the whole run of the dialog.
        trigger(window.get(), action.toLatin1().constData());
        // The width check above counts characters, while this part measures the real list: as many
        // entries as lines, and a scroll range of 0, meaning that the longest line fits in the
        // font used.
        QCOMPARE(count, lines);
        QCOMPARE(sideways, 0);
        QVERIFY2(openedAfter < 1500, qPrintable(QString::number(openedAfter)));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(ExtrasTest)
#include "gui_extras.moc"
