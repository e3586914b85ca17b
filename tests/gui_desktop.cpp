// The program among other windows: the frames of the dialogues, the text
// views that can be enlarged and searched, and the keys of the main window.
#include "extras/bedienun.h"
#include "extras/info.h"
#include "extras/statist.h"
#include "gui_helpers.h"
#include "gui_print_helpers.h"
#include "scripted_platform.h"
#include "shell/dispatch.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace {

// A call, not the u8 literal prefix, since a bracket follows the name. It decodes the bytes as
// UTF-8, so umlauts and the German quotation marks compare equal to the texts of the screens.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// The search goes by object name through all levels of children and gives null if there is none.
// The callers use the result unchecked, so the dialogue must own a list called Liste1.
QListWidget* listOf(QDialog& d) {
    return d.findChild<QListWidget*>(QStringLiteral("Liste1"));
}

// INFO has no test of its own here: a name that is neither STATIST nor BEDIENUN ends in Info, so a
// mistyped row in the data table would quietly test Info.
std::unique_ptr<QDialog> textView(const QString& screen) {
    if (screen == u8("STATIST"))
        return std::make_unique<Statist>();
    if (screen == u8("BEDIENUN"))
        return std::make_unique<Bedienun>();
    return std::make_unique<Info>();
}

// Reads the hints asked of the window system, not the buttons a desktop really draws, so the
// answer does not depend on the window manager.
bool canMinimise(const QWidget& w) {
    return w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
}
bool canMaximise(const QWidget& w) {
    return w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

} // namespace

// Each test gets its own world and main window from init and loses them in cleanup. Dialogues run
// inside the action that opens them, so a test first registers a handler with expectDialog and
// then triggers the action or key. The handler must close the dialogue, and the checks after the
// trigger see what is left behind.
class DesktopTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private:
    Child* child() { return window->child(); }
    // Shortcuts reach only an active window, hence the wait before the key. A failed QVERIFY
    // leaves just this helper: the failure is recorded, but the calling test goes on to its next
    // line.
    void press(QKeyCombination key) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
    }
    // The dialogue takes the keyboard, as it does on the screen.
    static void activate(QDialog& d) {
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
    }

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        // The world comes first, because the files are delivered into it, and the window last, so
        // that it opens with them in place. No ligazwei.dat is among them: tests that want a
        // league on the screen copy one themselves.
        openWorld();
        for (const char* f :
             {"bedien.txt", "info.txt", "statis1.dat", "statis2.dat", "ligaewig.dat"})
            WorkDir::deliver(QString::fromLatin1(f));
        openMainWindow();
    }
    void cleanup() { tearDownWorld(); }

    // --- Text views -------------------------------------------------------

    void textViewsOpenAtTheirSizeAndGrow_data() {
        // The sizes are in twips. At 15 twips to the pixel, as at 96 dots per inch, STATIST would
        // be 280 by 317 pixels. Each row is a test run of its own.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("size");
        QTest::newRow("STATIST") << u8("STATIST") << QSize(4200, 4755);
        QTest::newRow("BEDIENUN") << u8("BEDIENUN") << QSize(5775, 4905);
        QTest::newRow("INFO") << u8("INFO") << QSize(4275, 4785);
    }
    void textViewsOpenAtTheirSizeAndGrow() {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        std::unique_ptr<QDialog> d = textView(screen);
        d->show();
        QCOMPARE(d->size(), twipsToPixels(size));
        // The opening size is also the lower limit, while the maximum must leave room both ways:
        // these dialogues can grow but not shrink.
        QCOMPARE(d->minimumSize(), twipsToPixels(size));
        QVERIFY(d->maximumWidth() > d->width() && d->maximumHeight() > d->height());

        QListWidget* list = listOf(*d);
        auto* panel = byName<QFrame>(d.get(), "SSPanel1");
        // Positions are taken before the resize, as the measure for everything that follows.
        const QRect listBefore = list->geometry();
        QList<QPair<QWidget*, QRect>> below;
        QLabel* heading = nullptr;
        for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w == list)
                continue;
            // QRect's bottom is the last row inside the rectangle: a list at y 20 with height 100
            // ends at 119, so a button touching it at 120 counts as below. A label further up is
            // taken for the heading.
            if (w->y() >= listBefore.bottom())
                below.append({w, w->geometry()});
            else if (auto* l = qobject_cast<QLabel*>(w))
                heading = l;
        }
        // Without this an empty list would let the loop further down pass without checking a
        // single widget, and the heading is used as a pointer later.
        QVERIFY(!below.isEmpty());
        QVERIFY(heading);

        const int dw = 400, dh = 300;
        d->resize(d->size() + QSize(dw, dh));
        QCOMPARE(panel->geometry(), d->rect());
        // Only the right and bottom edges move: the list takes up the whole growth and its top
        // left corner stays.
        QCOMPARE(list->geometry(), listBefore.adjusted(0, 0, dw, dh));
        QCOMPARE(heading->width(), d->width());
        for (const auto& [w, before] : below) {
            QCOMPARE(w->y(), before.y() + dh);
            QCOMPARE(w->size(), before.size());
            // Its share of the width: what stood in the middle stays there.
            const double was = (before.center().x() + 0.5) / twipsToPixels(size).width();
            // Shares are compared instead of pixels, with 0.02 left for rounding. A centre at
            // pixel 139 of 280 is 139.5 / 280 = 0.498; at a width of 680 it belongs near 339, and
            // may be off by 0.02 * 680, about 13 pixels.
            const double is = (w->geometry().center().x() + 0.5) / d->width();
            QVERIFY2(std::abs(was - is) < 0.02, qPrintable(w->objectName()));
            QVERIFY(d->rect().contains(w->geometry()));
        }
        // Smaller than its own size it does not get.
        d->resize(twipsToPixels(size) - QSize(100, 100));
        // Qt holds a resize to the minimum size. The list must be back exactly where it began, so
        // growing and shrinking may leave no remainder in the layout.
        QCOMPARE(d->size(), twipsToPixels(size));
        QCOMPARE(list->geometry(), listBefore);

        // Nothing is kept: the next opening has the first size again.
        std::unique_ptr<QDialog> again = textView(screen);
        QCOMPARE(again->size(), twipsToPixels(size));
    }

    void manualSearchFindsAndGoesOn() {
        QStringList lines;
        // Small letters here, capitals in the scripted answer: the expected rows are gathered
        // without regard to case, so the search must ignore it too.
        QString term = u8("drucker");
        // The third answer is Cancel.
        os->inputAnswers = {u8("DRUCKER"), u8("Elfmeterschießen im Mondschein"), QString()};
        os->expectDialog(u8("BEDIENUN"), [&](QDialog& d) {
            activate(d);
            QListWidget* list = listOf(d);
            for (int i = 0; i < list->count(); ++i)
                lines.append(list->item(i)->text());
            // The expected rows come from the list itself, not from fixed numbers, so the manual
            // may be reworded as long as three rows still name the printer. With hits in rows 5, 9
            // and 20, Ctrl+F goes to 5, F3 to 9 and then 20, and one more F3 back to 5.
            QList<int> hits;
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].contains(term, Qt::CaseInsensitive))
                    hits.append(i);
            QVERIFY2(hits.size() >= 3, "the manual speaks of the printer more than twice");

            QTest::keyClick(&d, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(os->inputPrompts, QStringList{u8("Suchen nach:")});
            QCOMPARE(list->currentRow(), hits[0]);
            QTest::keyClick(&d, Qt::Key_F3);
            QCOMPARE(list->currentRow(), hits[1]);
            // Round the end back to the first place.
            for (int i = 2; i < hits.size(); ++i)
                QTest::keyClick(&d, Qt::Key_F3);
            QCOMPARE(list->currentRow(), hits.last());
            QTest::keyClick(&d, Qt::Key_F3);
            QCOMPARE(list->currentRow(), hits[0]);
            // Going round the end is no failure: no message may have appeared up to here.
            QVERIFY(os->messages.isEmpty());

            // A text that is not there: a beep and a word, the place stays.
            QTest::keyClick(&d, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(list->currentRow(), hits[0]);
            QCOMPARE(os->beeps, 1);
            QCOMPARE(os->messages.size(), 1);
            QVERIFY(os->messages[0].text.contains(u8("„Elfmeterschießen im Mondschein“")));
            // Cancel asks nothing further and moves nothing.
            QTest::keyClick(&d, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(list->currentRow(), hits[0]);
            QCOMPARE(os->messages.size(), 1);
            // All three answers are used up, which shows that the cancelled search did ask and was
            // not skipped.
            QVERIFY(os->inputAnswers.isEmpty());
            click(&d, "SSCommand2");
        });
        trigger(window.get(), "hilfe");
        QCOMPARE(StatusText(), ReadyText);
    }

    // --- Frames -----------------------------------------------------------

    void dialoguesCannotBeMinimised() {
        // A fixed dialogue: no minimise, no maximise button.
        os->expectDialog(u8("MESSAGE1"), [&](QDialog& d) {
            QVERIFY(!canMinimise(d));
            QVERIFY(!canMaximise(d));
            QVERIFY(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            click(&d, "SSCommand1");
        });
        // With no ligazwei.dat delivered this action ends in MESSAGE1; the tests that copy the
        // file first get a table from the same action.
        trigger(window.get(), "zweite2");
        // One that can grow may be maximised, never minimised; minimised all
        // the same, it comes back.
        os->expectDialog(u8("INFO"), [&](QDialog& d) {
            QVERIFY(!canMinimise(d));
            QVERIFY(canMaximise(d));
            d.showMinimized();
            // The window comes back through later events, so the check is repeated while events
            // are processed instead of being made once.
            QTRY_VERIFY(!d.isMinimized());
            QVERIFY(d.isVisible());
            click(&d, "SSCommand1");
        });
        trigger(window.get(), "Info");
    }

    // --- Keys of the main window -------------------------------------------

    void keysOfTheMainWindow() {
        auto* ende = window->findChild<QAction*>(u8("ende"));
        QVERIFY(ende);
        QCOMPARE(ende->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // Registered before the key is pressed, because the dialogue opens and is closed again
        // within the press.
        os->expectDialog(u8("BEDIENUN"), [](QDialog& d) { click(&d, "SSCommand2"); });
        press(Qt::Key_F1);
        QCOMPARE(os->dialogsRun, QStringList{u8("BEDIENUN")});
    }

    void ctrlPWithoutATableAsksForTheLeague() {
        os->expectDialog(u8("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand5"); });
        press(Qt::CTRL | Qt::Key_P);
        // The menu must come up in print mode, and the list of dialogues shows that no printer
        // dialogue followed it.
        QCOMPARE(MenuMode, ModePrint);
        QCOMPARE(os->dialogsRun, QStringList{u8("LIGAMENU")});
    }

    void ctrlPWithAViewShownAsksForTheLeague() {
        // A view from the results names its own text file, not a league.
        child()->setShownTable(table_export::Table{}, "ligazwei-heim.txt");
        os->expectDialog(u8("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand5"); });
        press(Qt::CTRL | Qt::Key_P);
        QCOMPARE(os->dialogsRun, QStringList{u8("LIGAMENU")});
        // Having a table on the canvas is not enough to print: the file name kept with it decides,
        // and this one leads to the league menu.
        QVERIFY(os->printed.isEmpty());
    }

    void ctrlPPrintsTheLeagueShown() {
        copyFixture("liga24.dat", u8("ligazwei.dat"));
        trigger(window.get(), "zweite2");
        const QStringList shown = canvasLines(child());
        // Guards the comparison at the end, which would also hold between two empty screens.
        QVERIFY(shown.size() > 20);
        os->expectDialog(u8("DRUCKER"), [](QDialog& d) { click(&d, "SSCommand1"); });
        press(Qt::CTRL | Qt::Key_P);
        QCOMPARE(LeagueFile, std::string("ligazwei.dat"));
        QCOMPARE(os->beeps, 1);
        QCOMPARE(os->printed.size(), 1);
        // 5 empty lines, title, separator, empty, headings, separator, 24 rows.
        QCOMPARE(os->printed[0].lines().size(), 34);
        // The table stays on the screen.
        QCOMPARE(canvasLines(child()), shown);
        // isVisibleTo asks whether the button would show if the child window did, so the answer
        // does not hang on the state of the windows around it.
        QVERIFY(child()->SSCommand1->isVisibleTo(child()));
    }

    void ctrlPPrintsTheEternalTableShown() {
        trigger(window.get(), "anzeigen");
        // The eternal table has a printer dialogue of its own, DRUCKER1, where a league uses
        // DRUCKER.
        os->expectDialog(u8("DRUCKER1"), [](QDialog& d) { click(&d, "SSCommand1"); });
        press(Qt::CTRL | Qt::Key_P);
        QCOMPARE(os->printed.size(), 1);
        QVERIFY(os->printed[0].lines().join(u8("\n")).contains(u8("Ewige Tabelle der Bundesliga")));
        QVERIFY(child()->SSRibbon1->isVisibleTo(child()));
    }

    void pageKeysSwitchTheEternalPages() {
        // Replaces the file that init delivered with one long enough for a second page.
        copyFixture("ewig56.dat", u8("ligaewig.dat"));
        trigger(window.get(), "anzeigen");
        const QStringList first = canvasLines(child());
        press(Qt::Key_PageDown);
        QVERIFY(child()->SSRibbon2->isChecked());
        QVERIFY(!child()->SSRibbon1->isChecked());
        const QStringList second = canvasLines(child());
        QVERIFY(second != first);
        QVERIFY2(second.size() > 2 && second[2].startsWith(u8(" 24 |")),
                 qPrintable(second.value(2)));
        press(Qt::Key_PageUp);
        QVERIFY(child()->SSRibbon1->isChecked());
        QCOMPARE(canvasLines(child()), first);

        // With a league on the screen the keys page nothing.
        copyFixture("liga24.dat", u8("ligazwei.dat"));
        trigger(window.get(), "zweite2");
        const QStringList league = canvasLines(child());
        press(Qt::Key_PageDown);
        QCOMPARE(canvasLines(child()), league);
    }

    void separatorLineOnTheScreenSpansItsColumns() {
        trigger(window.get(), "anzeigen");
        // Expected positions are worked out from the width of the canvas's own font, so the test
        // holds for whatever font is found.
        const double column = FontMedium(child()->canvas()->font()).columnWidth();
        QList<PlacedText> rules;
        for (const PlacedText& item : child()->canvas()->items())
            if (item.ruleWidth > 0)
                rules.append(item);
        // The eternal layout: 74 columns from column 9, under the headings.
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules[0].line, 1);
        // Column 9 starts after eight others. With columns 8 pixels wide the line starts at 64, is
        // 592 long and ends at 656, the end of column 82.
        QCOMPARE(rules[0].x, 8 * column);
        QCOMPARE(rules[0].ruleWidth, 74 * column);
        QCOMPARE(rules[0].text, QString(74, QChar(0xAF)));
        // The table window is wide enough for it.
        QVERIFY(child()->canvas()->sizeHint().width() >= 8 + 82 * column);
        // Drawn as a line: the pixels under its last column are dark.
        QImage shot(child()->canvas()->size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels; unless it is filled first, leftovers could be
        // counted as dark.
        shot.fill(Qt::white);
        child()->canvas()->render(&shot);
        const QFontMetricsF fm(child()->canvas()->font());
        // The middle of the last of the 74 columns, after the margin of 8 pixels: with columns of
        // 8 pixels, 8 + 81.5 * 8 = 660. A line that stops one column short is not dark here.
        const int x = static_cast<int>(8 + (8 + 73.5) * column);
        // A thin line where the macrons were, not a bar as tall as a letter.
        int dark = 0;
        for (int y = 8 + static_cast<int>(fm.lineSpacing());
             y < 8 + static_cast<int>(2 * fm.lineSpacing()); ++y)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
        // The upper limit follows the font's line width but is at least 2: a width of 1 allows 2
        // dark pixels, a width of 3 allows 4.
        QVERIFY2(dark >= 1 && dark <= std::max(2, static_cast<int>(fm.lineWidth()) + 1),
                 qPrintable(QString::number(dark)));
    }

    void statisticsLeaveTheTableAsItIs() {
        copyFixture("liga24.dat", u8("ligazwei.dat"));
        trigger(window.get(), "zweite2");
        const QStringList shown = canvasLines(child());
        os->expectDialog(u8("STATIST"), [](QDialog& d) {
            // Checked while the dialogue is open; after it closes the status line must be back at
            // its ready text.
            QCOMPARE(StatusText(), u8("Statistik"));
            click(&d, "SSCommand1");
        });
        trigger(window.get(), "statistik");
        QCOMPARE(canvasLines(child()), shown);
        QVERIFY(child()->SSCommand1->isVisibleTo(child()));
        QCOMPARE(StatusText(), ReadyText);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it, or the
// Q_OBJECT parts would be undefined at link time.
QTEST_MAIN(DesktopTest)
#include "gui_desktop.moc"
