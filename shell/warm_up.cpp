#include "shell/warm_up.h"

#include "core/archive.h"
#include "entry/choice_list.h"
#include "entry/spieltag.h"
#include "extras/text_view.h"
#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "results/ergebnis.h"
#include "shell/child.h"
#include "shell/mdiform1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The characters the program's texts, the delivered files and German club
// names use: printable ASCII, the umlauts and the typographic marks of the
// texts. Drawing every printable one of Windows-1252 kept twice as many
// glyphs in each font's cache for the whole run; a rarer one is drawn at
// its first use, a few microseconds.
QString usualCharacters() {
    QString out;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        out += QChar(c);
    return out + QString::fromUtf8("ÄÖÜäöüß„“…–´›×");
}

// The fonts of the dialogues' headings, captions, buttons and lists, each
// with the characters it will mostly show: a font's first use looks it up
// and loads it, and each glyph is drawn once into the glyph cache.
void drawEveryGlyph(const QFont& base, const std::vector<QFont>& more) {
    QFont boldBase = base;
    boldBase.setBold(true);
    std::vector<QFont> fonts = {base,
                                boldBase,
                                boldFont(base, 8.25),
                                boldFont(base, 9.75),
                                boldFont(base, 12),
                                boldFont(base, 13.5)};
    fonts.insert(fonts.end(), more.begin(), more.end());
    const QString characters = usualCharacters();
    QImage image(640, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    for (const QFont& f : fonts) {
        painter.setFont(f);
        // In pieces that fit the picture: text beyond its edge is not drawn.
        for (qsizetype i = 0; i < characters.size(); i += 24)
            painter.drawText(2, 40, characters.mid(i, 24));
    }
}

void drawLookAlike() {
    QDialog dialog;
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.resize(twipsToPixels(QSize(5775, 4905)));
    QFrame* panel = MakePanel("SSPanel1", &dialog);
    panel->setGeometry(dialog.rect());
    int top = 4;
    for (double points : {8.25, 9.75, 13.5}) {
        auto* label = new QLabel(QString::fromUtf8("Ewige Tabelle ÄÖÜäöüß 0123456789:"), panel);
        label->setFont(boldFont(label->font(), points));
        label->setGeometry(4, top, dialog.width() - 8, 28);
        top += 30;
    }
    QPushButton* button =
        MakeButton(panel, "SSCommand1", QStringLiteral("O&K"), QRect(120, 2000, 1300, 405));
    button->setFont(boldFont(button->font(), 9.75));
    auto* door = new QPushButton(panel);
    door->setGeometry(QRect(twipsToPixels(QPoint(2000, 2000)), twipsToPixels(QSize(600, 600))));
    door->setIcon(SharedIcon(QStringLiteral(":/pictures/door.svg")));
    door->setIconSize(door->size() * 0.8);
    auto* combo = new QComboBox(panel);
    combo->addItems({QStringLiteral(" 1"), QStringLiteral(" 2")});
    combo->setGeometry(4, top, 200, 26);
    auto* edit = new QLineEdit(QStringLiteral("1.1.2000"), panel);
    edit->setGeometry(4, top + 30, 200, 26);
    auto* list = new QListWidget(panel);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9);
    list->setFont(fixed);
    list->addItems({QStringLiteral("Tabuliga 0123456789"), QString::fromUtf8("ÄÖÜ äöü ß")});
    list->setGeometry(220, top, 240, 80);
    MakeFrame("SSFrame1", QStringLiteral("Verein"), panel)->setGeometry(4, top + 90, 200, 60);
    // The drop-down lists' sizes for the club and goal lists are measured
    // once per run by a combo box of their own; here, not at the first
    // matchday entry.
    for (int characters : {3, 24})
        (void)ChoiceList("probe", characters, panel).sizeHint();
    QImage image(dialog.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    dialog.render(&painter);

    // The text views' lists, each in the fixed-pitch size that fits it.
    std::vector<QFont> listFonts = {fixed};
    const std::pair<QRect, int> textLists[] = {{kStatisListTwips, kStatisColumns},
                                               {kInfoListTwips, kInfoColumns},
                                               {kBedienListTwips, kBedienColumns}};
    for (const auto& [twips, columns] : textLists) {
        QListWidget* text = MakeTextList(&dialog, twips, columns);
        text->addItem(QStringLiteral("Tabuliga"));
        text->render(&painter);
        listFonts.push_back(text->font());
    }
    drawEveryGlyph(dialog.font(), listFonts);

    // The delivered texts, read and kept as the text views keep them (read
    // again only when changed); a missing one is reported when its view opens.
    for (const char* file : {"bedien.txt", "info.txt", "statis1.dat", "statis2.dat"}) {
        QStringList lines;
        (void)ReadTextLines(file, lines);
    }
}

// The hourglass that several commands show over the screen: the window
// system loads its picture from the cursor theme at its first use. A
// window that is never shown takes it once, so that the cursor is at hand.
// It also takes a title with the dash of the dialogues' titles ("Spieltag
// eingeben – 1. Bundesliga"): on X the first title beyond Latin-1 sets up
// its text conversion and asks the server for a name, a round trip that the
// first dialogue of a run waited for while the server was still busy with
// the closed menu.
void loadHourglass() {
    QWidget probe;
    probe.setAttribute(Qt::WA_DontShowOnScreen);
    probe.winId();
    probe.setCursor(Qt::WaitCursor);
    probe.setWindowTitle(TitleWithLeague(QStringLiteral("Tabuliga"), "Tabuliga"));
}

} // namespace

void DrawTableButtonsUnseen(QWidget* window) {
    auto* main = qobject_cast<MdiForm1*>(window);
    if (!main || !main->isActiveWindow())
        return;
    Child* child = main->child();
    QImage image(128, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    for (QToolButton* page : {child->SSRibbon1, child->SSRibbon2})
        for (bool pressed : {true, false}) {
            // A stand-in, so that the page buttons' own state never changes,
            // of their size but outside the window: a part made and removed
            // where the page buttons sit makes the table window draw that
            // spot again.
            QToolButton probe(child);
            probe.setCheckable(true);
            probe.setChecked(pressed);
            probe.setIcon(page->icon());
            probe.setIconSize(page->iconSize());
            probe.setGeometry(QRect(QPoint(-20000, -20000), page->size()));
            probe.render(&painter);
        }
    child->SSCommand1->render(&painter);
    child->exportieren->render(&painter);
}

namespace {

// The steps of one turn of the event loop each, posted at the priority of a
// window's repaint and so behind whatever repaint is waiting already.
class StepsWhenDrawn final : public QObject {
public:
    StepsWhenDrawn(QWidget* window, std::vector<std::function<void(QWidget*)>> steps)
        : QObject(window), m_window(window), m_steps(std::move(steps)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            // The window's controls learn of the activation after this event
            // and ask for their repaint then: the first step is posted once
            // the activation is over, and so after that repaint.
            QTimer::singleShot(0, this, [this] { next(); });
        }
        return false;
    }
    bool event(QEvent* event) override {
        if (event->type() != kStep)
            return QObject::event(event);
        // A window no longer in front: the drawing would keep its pictures
        // in a look that the next opening does not use.
        if (!m_window->isActiveWindow()) {
            deleteLater();
            return true;
        }
        m_steps[m_done++](m_window);
        next();
        return true;
    }

private:
    static constexpr QEvent::Type kStep = QEvent::User;

    void next() {
        if (m_done < m_steps.size())
            QCoreApplication::postEvent(this, new QEvent(kStep), Qt::LowEventPriority);
        else
            deleteLater();
    }

    QWidget* m_window;
    std::vector<std::function<void(QWidget*)>> m_steps;
    std::size_t m_done = 0;
};

} // namespace

void WhenActiveAndDrawn(QWidget* window, std::vector<std::function<void(QWidget*)>> steps) {
    new StepsWhenDrawn(window, std::move(steps));
}

void WarmUpDialogues(QObject* context) {
    static bool done = false;
    if (done)
        return;
    done = true;
    QTimer::singleShot(0, context, [] {
        loadHourglass();
        LoadMessagePictures();
        drawLookAlike();
    });
    // What the first commands of a run show in the active main window, drawn
    // unseen in that look (the style keeps its pictures per look): the
    // matchday entry, the results dialogue, a question and a message box,
    // the buttons beside a table. Their first showing drew each picture for
    // the first time. Once the main window is active (after the start
    // screen) and has drawn what its activation changed.
    if (auto* window = qobject_cast<QWidget*>(context))
        WhenActiveAndDrawn(window, {&Spieltag::DrawUnseen, &Ergebnis::DrawUnseen,
                                    &DrawMessageBoxesUnseen, &DrawTableButtonsUnseen});
    // The season archive's league files, so that its first opening does not
    // read them all (200 seasons take some milliseconds).
    QTimer::singleShot(0, context, [] { PreloadArchive(ArchiveFolder); });
}
