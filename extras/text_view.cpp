#include "extras/text_view.h"

#include "core/file_io.h"
#include "core/text1252.h"
#include "core/text_lines.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/text_qt.h"

#include <QDialog>
#include <QFontDatabase>
#include <QListWidget>
#include <QPointer>
#include <QRect>
#include <QResizeEvent>
#include <QShortcut>
#include <QStyle>
#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

namespace {

// A text as last read, with what identified the file then.
struct KeptText {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    QStringList lines;
};

// The delivered texts as read, by file name: each is read and converted
// once, and again only when its size or modification time has changed (an
// edited text still shows). At most the four texts, each within its read
// bound.
std::map<std::string, KeptText>& keptTexts() {
    static std::map<std::string, KeptText> texts;
    return texts;
}

} // namespace

Status ReadTextLines(const std::string& file, QStringList& lines) {
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const auto modified = std::filesystem::last_write_time(file, timeError);
    auto& texts = keptTexts();
    const auto kept = texts.find(file);
    if (!sizeError && !timeError && kept != texts.end() && kept->second.size == size &&
        kept->second.modified == modified) {
        lines.append(kept->second.lines);
        return Status::success();
    }
    std::vector<std::string> read;
    if (Status s = ReadTextFileLines(file, read); !s) {
        if (kept != texts.end())
            texts.erase(kept);
        return s;
    }
    QStringList converted;
    converted.reserve(static_cast<qsizetype>(read.size()));
    for (const std::string& line : read)
        converted.append(qs(line));
    // A file changed in the moments before it was read may change again
    // within the resolution of its time stamp without a new one: such a
    // text is not kept (read again next time) until it has stood still.
    const bool settled =
        std::filesystem::file_time_type::clock::now() - modified > std::chrono::seconds(2);
    if (!sizeError && !timeError && settled)
        texts[file] = KeptText{size, modified, converted};
    else if (kept != texts.end())
        texts.erase(kept);
    lines.append(converted);
    return Status::success();
}

namespace {

// The delivered texts are laid out in columns of blanks, which only a
// fixed-pitch font keeps. The largest size up to 9 points at which `columns`
// characters fit beside the vertical scroll bar; longer lines scroll sideways.
QFont fittingFixedFont(const QListWidget* list, int columns) {
    const int room = list->width() - 2 * list->frameWidth() -
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) - 6;
    // Found once per width: trying the sizes loads a font for each.
    static std::map<std::pair<int, int>, QFont> fitted;
    if (const auto f = fitted.find({columns, room}); f != fitted.end())
        return f->second;
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::TypeWriter);
    const QString sample(columns, QLatin1Char('M'));
    for (double points = 9.0; points > 6.0; points -= 0.25) {
        f.setPointSizeF(points);
        if (QFontMetrics(f).horizontalAdvance(sample) <= room)
            break;
    }
    fitted[{columns, room}] = f;
    return f;
}

} // namespace

QListWidget* MakeTextList(QWidget* parent, const QRect& twips, int columns) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("Liste1"));
    list->setGeometry(QRect(twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())));
    list->setSortingEnabled(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every line is one plain text row: uniform rows keep a list of several
    // hundred lines as quick to fill and scroll as a short one.
    list->setUniformItemSizes(true);
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setFont(fittingFixedFont(list, columns));
    QPalette p = list->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    p.setColor(QPalette::Text, Qt::black);
    list->setPalette(p);
    return list;
}

namespace {

// Moves the pieces of a text view when its window changes size.
class Grower : public QObject {
public:
    Grower(QDialog* dialog, QWidget* panel, QListWidget* list)
        : QObject(dialog), m_dialog(dialog), m_panel(panel), m_list(list), m_size(dialog->size()),
          m_listRect(list->geometry()) {
        for (QObject* o : panel->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w != list)
                m_pieces.push_back({w, w->geometry()});
        dialog->setMinimumSize(m_size);
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_dialog && event->type() == QEvent::Resize)
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    void place() {
        const int dw = std::max(0, m_dialog->width() - m_size.width());
        const int dh = std::max(0, m_dialog->height() - m_size.height());
        m_panel->setGeometry(m_dialog->rect());
        m_list->setGeometry(m_listRect.adjusted(0, 0, dw, dh));
        for (const auto& [widget, rect] : m_pieces) {
            if (!widget)
                continue;
            if (rect.top() < m_listRect.top()) {
                // The heading: as wide as the window, centred.
                widget->setGeometry(rect.adjusted(0, 0, dw, 0));
                continue;
            }
            const double share = (rect.center().x() + 0.5) / m_size.width();
            widget->move(rect.left() + static_cast<int>(dw * share), rect.top() + dh);
        }
    }

    QDialog* m_dialog;
    QWidget* m_panel;
    QListWidget* m_list;
    QSize m_size;
    QRect m_listRect;
    std::vector<std::pair<QPointer<QWidget>, QRect>> m_pieces;
};

class ListSearch : public QObject {
public:
    ListSearch(QDialog* dialog, QListWidget* list, const QString& title)
        : QObject(dialog), m_list(list), m_title(title) {
        auto* find = new QShortcut(QKeySequence::Find, dialog);
        connect(find, &QShortcut::activated, this, &ListSearch::ask);
        auto* next = new QShortcut(QKeySequence(Qt::Key_F3), dialog);
        connect(next, &QShortcut::activated, this, [this] {
            if (m_term.isEmpty())
                ask();
            else
                findNext();
        });
    }

private:
    void ask() {
        const QString term = platform()
                                 .input(QStringLiteral("Suchen nach:"), m_title, m_term)
                                 .value_or(QString())
                                 .trimmed();
        if (term.isEmpty())
            return;
        m_term = term;
        findNext();
    }

    void findNext() {
        const int count = m_list->count();
        const int start = m_list->currentRow();
        for (int step = 1; step <= count; ++step) {
            const int row = (start + step) % count;
            if (m_list->item(row)->text().contains(m_term, Qt::CaseInsensitive)) {
                m_list->setCurrentRow(row);
                m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtCenter);
                return;
            }
        }
        platform().beep();
        platform().message(QString::fromUtf8("„%1“ kommt im Text nicht vor.").arg(m_term), m_title,
                           Platform::Icon::Information);
    }

    QListWidget* m_list;
    QString m_title;
    QString m_term;
};

} // namespace

void GrowWithWindow(QDialog* dialog, QWidget* panel, QListWidget* list) {
    new Grower(dialog, panel, list);
}

void AddListSearch(QDialog* dialog, QListWidget* list, const QString& title) {
    new ListSearch(dialog, list, title);
}
