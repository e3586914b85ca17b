#include "shell/child.h"

#include "exchange/export_commands.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/print_job.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QHash>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>

namespace {
QPointer<Child> g_child;

constexpr int kTextLeft = 8;
constexpr int kTextTop = 8;

// The table's scroll area keeps the keyboard (the arrow keys scroll it), and
// Qt draws a widget again whenever it gets or loses the focus. Without a
// frame nothing of the area shows the focus, yet its scroll bars were drawn
// again each time the main window became active or inactive.
class TableScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void focusInEvent(QFocusEvent* event) override {
        if (frameShape() != QFrame::NoFrame)
            QScrollArea::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        if (frameShape() != QFrame::NoFrame)
            QScrollArea::focusOutEvent(event);
    }
};

// A widget that shows asks to be drawn twice: at once, and again by a
// posted request. A scroll bar that comes with a wide table was drawn in the
// window's next paint and then, from that request, a second time (1 to 1.5
// ms and a put to the X server, after every wide table). The posted request
// is left out when everything it asks for was drawn since the scroll bar
// showed; every other request is kept.
class ShownOnce final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            m_waiting.insert(widget, QRegion());
            break;
        case QEvent::Paint:
            if (auto it = m_waiting.find(widget); it != m_waiting.end())
                *it += static_cast<QPaintEvent*>(event)->region();
            break;
        case QEvent::UpdateLater:
            // The first after the showing is the showing's (of the whole
            // scroll bar, which draws no update of its own while drawn).
            if (auto it = m_waiting.find(widget); it != m_waiting.end()) {
                const QRegion drawn = *it;
                m_waiting.erase(it);
                if ((QRegion(widget->rect()) - drawn).isEmpty())
                    return true;
            }
            break;
        case QEvent::Hide:
            m_waiting.remove(widget);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QHash<QWidget*, QRegion> m_waiting;
};

} // namespace

Child* TableWindow() {
    return g_child;
}
void SetTableWindow(Child* child) {
    g_child = child;
}

TableCanvas::TableCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Tabelle"));
    setAccessibleName(QStringLiteral("Tabelle"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The size of an empty table, as every clearing leaves it.
    setMinimumSize(sizeHint());
}

void TableCanvas::setItems(const QList<PlacedText>& items, int lines) {
    // Only what the old or the new table covers changes on the screen; the
    // rest of the window (1208 x 910 pixels, most of it empty for a league
    // table) is neither drawn again nor sent to the X server.
    const QRect before = drawnArea();
    m_items = items;
    m_lines = lines;
    // Screen readers get the table as text, each item at its column.
    QStringList text;
    for (const PlacedText& item : m_items) {
        while (text.size() <= item.line)
            text.append(QString());
        QString& line = text[item.line];
        if (line.size() < item.column - 1)
            line += QString(item.column - 1 - line.size(), QLatin1Char(' '));
        else if (!line.isEmpty() && !line.endsWith(QLatin1Char(' ')))
            line += QLatin1Char(' ');
        line += item.text;
    }
    setAccessibleDescription(text.join(QLatin1Char('\n')));
    m_laidOut.clear();
    m_right = 0;
    for (const PlacedText& item : m_items)
        m_right = std::max(m_right, item.x + item.width);
    // Never squeezed below the table: a small screen scrolls instead of
    // cutting off columns.
    setMinimumSize(sizeHint());
    updateGeometry();
    update(before.united(drawnArea()));
}

QRect TableCanvas::drawnArea() const {
    if (m_items.isEmpty())
        return {};
    // From the top left corner, with a line's height to spare on the right
    // and below for glyphs that reach past their advance.
    const QFontMetrics fm(font());
    const QSize size = sizeHint();
    return QRect(0, 0, size.width() + fm.lineSpacing(), size.height() + fm.lineSpacing());
}

void TableCanvas::clear() {
    // Every command clears the table window first; an empty one is left as
    // it is, so that the dialogue the command opens is not held up by a
    // repaint of the whole window that changes nothing on the screen.
    if (m_items.isEmpty() && m_lines == 0 && minimumSize() == sizeHint())
        return;
    setItems({}, 0);
}

QSize TableCanvas::sizeHint() const {
    const QFontMetrics fm(font());
    return {kTextLeft * 2 + static_cast<int>(m_right), kTextTop * 2 + m_lines * fm.lineSpacing()};
}

const QStaticText& TableCanvas::laidOut(const QString& text) {
    auto it = m_laidOut.find(text);
    if (it == m_laidOut.end()) {
        QStaticText t(text);
        t.setTextFormat(Qt::PlainText);
        it = m_laidOut.insert(text, t);
    }
    return *it;
}

void TableCanvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF fm(font());
    const QRectF band = RuleBand(font(), fm);
    // A long text (a fixture list has hundreds of lines) is drawn only where
    // it shows.
    const double top = e->rect().top() - fm.lineSpacing();
    const double bottom = e->rect().bottom() + fm.lineSpacing();
    for (const PlacedText& item : m_items) {
        const double y = kTextTop + item.line * fm.lineSpacing() + fm.ascent();
        // A wide crosstable has thousands of items, most of them off to the right.
        if (y < top || y > bottom || kTextLeft + item.x > e->rect().right())
            continue;
        if (item.ruleWidth > 0)
            p.fillRect(QRectF(kTextLeft + item.x, y + band.top(), item.ruleWidth, band.height()),
                       p.pen().color());
        else
            p.drawStaticText(QPointF(kTextLeft + item.x, y - fm.ascent()), laidOut(item.text));
    }
}

Child::Child(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CHILD"));
    setWindowTitle(QStringLiteral("Version 3.5"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    auto* scroll = new TableScrollArea(this);
    scroll->setObjectName(QStringLiteral("Rollbereich"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    m_canvas = new TableCanvas;
    scroll->setWidget(m_canvas);
    auto* shownOnce = new ShownOnce(scroll);
    for (QWidget* bar : {static_cast<QWidget*>(scroll->horizontalScrollBar()),
                         static_cast<QWidget*>(scroll->verticalScrollBar())}) {
        // The bar and the box of it that the area shows and hides.
        bar->installEventFilter(shownOnce);
        bar->parentWidget()->installEventFilter(shownOnce);
    }

    SSRibbon1 = new QToolButton(this);
    SSRibbon1->setObjectName(QStringLiteral("SSRibbon1"));
    SSRibbon1->setCheckable(true);
    SSRibbon1->setIcon(SharedIcon(QStringLiteral(":/pictures/arrow_up.svg")));
    SSRibbon1->setToolTip(QStringLiteral("Plätze 1 bis 23"));
    SSRibbon1->setAccessibleName(QStringLiteral("Erste Seite"));

    SSRibbon2 = new QToolButton(this);
    SSRibbon2->setObjectName(QStringLiteral("SSRibbon2"));
    SSRibbon2->setCheckable(true);
    SSRibbon2->setIcon(SharedIcon(QStringLiteral(":/pictures/arrow_down.svg")));
    SSRibbon2->setToolTip(QStringLiteral("Plätze ab 24"));
    SSRibbon2->setAccessibleName(QStringLiteral("Zweite Seite"));

    SSCommand1 = new QPushButton(this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setIcon(SharedIcon(QStringLiteral(":/pictures/door.svg")));
    SSCommand1->setToolTip(QStringLiteral("Tabelle schließen"));
    SSCommand1->setAccessibleName(QStringLiteral("Tabelle schließen"));

    exportieren = new QToolButton(this);
    exportieren->setObjectName(QStringLiteral("exportieren"));
    exportieren->setText(QStringLiteral("Export"));
    exportieren->setToolTip(QStringLiteral("Tabelle als CSV- oder HTML-Datei speichern"));
    exportieren->setAccessibleName(QStringLiteral("Tabelle exportieren"));
    exportieren->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(exportieren);
    exportMenu->setObjectName(QStringLiteral("exportmenue"));
    AddExportActions(exportMenu);
    exportieren->setMenu(exportMenu);

    // Pressing one page button releases the other, so the pressed one always
    // names the page on the screen.
    connect(SSRibbon1, &QToolButton::clicked, this, [this] {
        SSRibbon1->setChecked(true);
        SSRibbon2->setChecked(false);
        ShowEternalPage1();
    });
    connect(SSRibbon2, &QToolButton::clicked, this, [this] {
        SSRibbon2->setChecked(true);
        SSRibbon1->setChecked(false);
        ShowEternalPage2();
    });
    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        clearText();
        hideButtons();
        SetStatus(ReadyText);
    });
    // Page Up and Page Down press the page buttons while the eternal table is
    // shown; otherwise the keys scroll a table taller than the window.
    m_pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    m_pageDown = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(m_pageUp, &QShortcut::activated, SSRibbon1, &QToolButton::click);
    connect(m_pageDown, &QShortcut::activated, SSRibbon2, &QToolButton::click);
    hideButtons();
}

void Child::enablePageKeys(bool on) {
    m_pageUp->setEnabled(on);
    m_pageDown->setEnabled(on);
}

void Child::clearText() {
    m_canvas->clear();
    m_shown.reset();
    m_shownDataFile.clear();
}

void Child::setShownTable(table_export::Table table, std::string dataFile) {
    m_shown = std::move(table);
    m_shownDataFile = std::move(dataFile);
}

const table_export::Table* Child::shownTable() const {
    return m_shown ? &*m_shown : nullptr;
}

void Child::hideButtons() {
    SSRibbon1->hide();
    SSRibbon2->hide();
    SSCommand1->hide();
    exportieren->hide();
    enablePageKeys(false);
}

void Child::showCloseButton() {
    SSCommand1->show();
    exportieren->show();
}

void Child::showEternalButtons() {
    SSRibbon1->show();
    SSRibbon2->show();
    SSCommand1->show();
    exportieren->show();
    enablePageKeys(true);
    SSRibbon1->setChecked(true);
    SSRibbon2->setChecked(false);
}

void Child::resizeEvent(QResizeEvent*) {
    placeButtons();
}

void Child::placeButtons() {
    // The buttons keep their sizes and heights but sit at the right edge, so
    // that a wide font never puts them over the table.
    const int margin = twipsToPixels(120);
    const QSize ribbon = twipsToPixels(QSize(570, 570));
    const QSize close = twipsToPixels(QSize(600, 600));
    const int rightX = width() - margin;
    SSRibbon1->setGeometry(rightX - ribbon.width(), twipsToPixels(2055), ribbon.width(),
                           ribbon.height());
    SSRibbon2->setGeometry(rightX - ribbon.width(), twipsToPixels(2865), ribbon.width(),
                           ribbon.height());
    SSCommand1->setGeometry(rightX - close.width() + (close.width() - ribbon.width()) / 2,
                            twipsToPixels(4245), close.width(), close.height());
    const QSize exportSize(std::max(close.width(), exportieren->sizeHint().width()),
                           exportieren->sizeHint().height());
    exportieren->setGeometry(std::min(SSCommand1->geometry().center().x() - exportSize.width() / 2,
                                      rightX - exportSize.width()),
                             twipsToPixels(4245 + 600 + 240), exportSize.width(),
                             exportSize.height());
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(SSRibbon1), static_cast<QAbstractButton*>(SSRibbon2),
          static_cast<QAbstractButton*>(SSCommand1)})
        b->setIconSize(b->size() * 0.75);
    if (auto* scroll = findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
        scroll->setGeometry(
            0, 0, std::max(0, rightX - std::max(close.width(), exportSize.width()) - margin),
            height());
}
