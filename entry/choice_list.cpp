#include "entry/choice_list.h"

#include "platform/combo_size.h"
#include "platform/platform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QStyle>
#include <QWheelEvent>

namespace {

// Lower case, accents dropped ("Mönchengladbach" gives "monchengladbach"),
// split into words at every blank and punctuation mark.
QStringList searchWords(const QString& text) {
    const QString plain = text.normalized(QString::NormalizationForm_D).toCaseFolded();
    QStringList words;
    QString word;
    for (const QChar c : plain) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (c.category() != QChar::Mark_NonSpacing && !word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// The first word of `name` from which the typed words start its words one by
// one; -1 when there is none.
int matchStart(const QStringList& name, const QStringList& typed) {
    for (qsizetype start = 0; start + typed.size() <= name.size(); ++start) {
        bool all = true;
        for (qsizetype i = 0; i < typed.size() && all; ++i)
            all = name[start + i].startsWith(typed[i]);
        if (all)
            return static_cast<int>(start);
    }
    return -1;
}

} // namespace

NumberListModel::NumberListModel(int last, QObject* parent)
    : QAbstractListModel(parent), m_last(last) {}

int NumberListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_last + 1;
}

QVariant NumberListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() > m_last)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QLatin1Char(' ') + QString::number(index.row());
    return {};
}

ChoiceList::ChoiceList(const char* name, int widestEntry, QWidget* parent) : QComboBox(parent) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(NumberPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &ChoiceList::commitNumber);
    setObjectName(QString::fromLatin1(name));
    setEditable(false);
    // Sized from a character count, not by measuring every entry (see
    // sizeHint). The drop-down window is made when the list first opens:
    // making it costs a tenth of a millisecond per list on every opening of
    // a dialogue, most of whose lists are never opened.
    setMinimumContentsLength(widestEntry);
    setMaxVisibleItems(12);
    setFocusPolicy(Qt::StrongFocus);
}

QSize ChoiceList::sizeHint() const {
    if (style() != QApplication::style())
        return QComboBox::sizeHint();
    return ComboSizeForCharacters(font(), minimumContentsLength(), iconSize()).hint;
}

QSize ChoiceList::minimumSizeHint() const {
    if (style() != QApplication::style())
        return QComboBox::minimumSizeHint();
    return ComboSizeForCharacters(font(), minimumContentsLength(), iconSize()).minimum;
}

QAbstractItemView* ChoiceList::view() const {
    if (!m_view) {
        m_view = QComboBox::view();
        if (auto* list = qobject_cast<QListView*>(m_view.data()))
            list->setUniformItemSizes(true);
        m_view->installEventFilter(const_cast<ChoiceList*>(this));
    }
    return m_view;
}

void ChoiceList::showPopup() {
    view();
    QComboBox::showPopup();
}

bool ChoiceList::popupShown() const {
    return m_view && m_view->isVisible();
}

void ChoiceList::setNumbers(int last) {
    cancelNumber();
    // The combo box deletes a model of its own that it replaces.
    setModel(new NumberListModel(last, this));
    m_numbers = true;
    m_last = last;
    setCurrentIndex(-1);
}

void ChoiceList::setNames(const QStringList& names) {
    cancelNumber();
    clear();
    addItems(names);
    m_numbers = false;
    m_last = -1;
    setCurrentIndex(-1);
}

int ChoiceList::findName(const QStringList& names, const QString& typed) {
    const QStringList words = searchWords(typed);
    if (words.isEmpty())
        return -1;
    int later = -1;
    for (qsizetype row = 0; row < names.size(); ++row) {
        const int start = matchStart(searchWords(names[row]), words);
        if (start == 0)
            return static_cast<int>(row);
        if (start > 0 && later < 0)
            later = static_cast<int>(row);
    }
    return later;
}

bool ChoiceList::isDigitKey(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    return e->text().size() == 1 && e->text().at(0) >= QLatin1Char('0') &&
           e->text().at(0) <= QLatin1Char('9');
}

void ChoiceList::typeDigit(QChar digit) {
    if (m_digits.isEmpty())
        m_inForce = currentIndex();
    const QString digits = m_digits + digit;
    const int number = digits.toInt();
    if (number > m_last) {
        // Out of range: the entry in force is shown again.
        platform().beep();
        cancelNumber();
        return;
    }
    m_digits = digits;
    showForming(number);
    // Entries have no leading zeros, so nothing longer starts with "0".
    if (number == 0 || number * 10 > m_last)
        commitNumber();
    else
        m_pause.start();
}

void ChoiceList::eraseDigit() {
    m_digits.chop(1);
    if (m_digits.isEmpty()) {
        cancelNumber();
        return;
    }
    showForming(m_digits.toInt());
    m_pause.start();
}

void ChoiceList::showForming(int row) {
    if (popupShown()) {
        const QModelIndex index = model()->index(row, modelColumn());
        view()->setCurrentIndex(index);
        view()->scrollTo(index);
    } else {
        setCurrentIndex(row);
    }
}

void ChoiceList::commitNumber() {
    if (m_digits.isEmpty())
        return;
    const int number = m_digits.toInt();
    m_digits.clear();
    m_pause.stop();
    if (popupShown())
        hidePopup();
    setCurrentIndex(number);
    emit activated(number);
    emit textActivated(itemText(number));
}

void ChoiceList::cancelNumber() {
    m_pause.stop();
    if (m_digits.isEmpty())
        return;
    m_digits.clear();
    if (popupShown()) {
        const QModelIndex index = model()->index(m_inForce, modelColumn());
        view()->setCurrentIndex(index);
    } else {
        setCurrentIndex(m_inForce);
    }
}

void ChoiceList::focusOutEvent(QFocusEvent* e) {
    // Moving on takes the number typed so far; the open list of this very
    // control takes the focus as well, and the forming goes on there.
    if (e->reason() != Qt::PopupFocusReason && !popupShown())
        commitNumber();
    QComboBox::focusOutEvent(e);
}

void ChoiceList::keyPressEvent(QKeyEvent* e) {
    const bool plain =
        !(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    if (m_numbers && isDigitKey(e)) {
        typeDigit(e->text().at(0));
        return;
    }
    if (numberPending()) {
        switch (e->key()) {
        case Qt::Key_Backspace:
            eraseDigit();
            return;
        case Qt::Key_Escape:
            cancelNumber();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitNumber();
            // The number is chosen; on the list that confirms, the same key
            // confirms too.
            if (m_returnConfirms && hasFocus() && currentIndex() >= 0)
                emit confirmRequested();
            return;
        default:
            commitNumber();
            break;
        }
    }
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!plain)
            break; // Alt+Down opens the list as usual
        [[fallthrough]];
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (plain && count() > 0) {
            showPopup();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain && m_returnConfirms && currentIndex() >= 0) {
            emit confirmRequested();
            return;
        }
        if (plain && count() > 0) {
            showPopup();
            return;
        }
        break;
    default:
        if (isSearchKey(e) && count() > 0) {
            // Number lists take digits only.
            if (m_numbers)
                return;
            showPopup();
            searchTyped(e->text());
            return;
        }
        break;
    }
    QComboBox::keyPressEvent(e);
}

bool ChoiceList::eventFilter(QObject* watched, QEvent* event) {
    if (m_view && watched == m_view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_numbers) {
            if (isDigitKey(key)) {
                typeDigit(key->text().at(0));
                return true;
            }
            if (numberPending()) {
                switch (key->key()) {
                case Qt::Key_Backspace:
                    eraseDigit();
                    return true;
                case Qt::Key_Escape:
                    cancelNumber();
                    break; // and the list closes
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    commitNumber();
                    return true;
                default:
                    cancelNumber();
                    break;
                }
            }
        } else if (isSearchKey(key)) {
            searchTyped(key->text());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

bool ChoiceList::isSearchKey(const QKeyEvent* e) const {
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    if (e->text().isEmpty() || !e->text().at(0).isPrint())
        return false;
    // A blank belongs to a search under way ("bor m"); otherwise it opens
    // the list as usual.
    if (e->key() == Qt::Key_Space)
        return !m_typed.isEmpty() && m_typedClock.isValid() &&
               m_typedClock.elapsed() < SearchPauseMs;
    return true;
}

void ChoiceList::searchTyped(const QString& text) {
    // Keys typed in quick succession continue one search, as in any list.
    if (m_typedClock.isValid() && m_typedClock.elapsed() < SearchPauseMs)
        m_typed += text;
    else
        m_typed = text;
    m_typedClock.start();
    QStringList names;
    const QAbstractItemModel* m = model();
    for (int row = 0; row < m->rowCount(); ++row)
        names.append(m->index(row, modelColumn()).data().toString());
    const int row = findName(names, m_typed);
    if (row >= 0) {
        const QModelIndex index = m->index(row, modelColumn());
        view()->setCurrentIndex(index);
        view()->scrollTo(index);
    }
}

void ChoiceList::wheelEvent(QWheelEvent* e) {
    e->ignore();
}
