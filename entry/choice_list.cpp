#include "entry/choice_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QWheelEvent>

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
    setObjectName(QString::fromLatin1(name));
    setEditable(false);
    // Sized from a character count, not by measuring every entry.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(widestEntry);
    setMaxVisibleItems(12);
    setFocusPolicy(Qt::StrongFocus);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    view()->installEventFilter(this);
}

void ChoiceList::setNumbers(int last) {
    // The combo box deletes a model of its own that it replaces.
    setModel(new NumberListModel(last, this));
    setCurrentIndex(-1);
}

void ChoiceList::setNames(const QStringList& names) {
    clear();
    addItems(names);
    setCurrentIndex(-1);
}

void ChoiceList::keyPressEvent(QKeyEvent* e) {
    const bool plain =
        !(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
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
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain && count() > 0) {
            showPopup();
            return;
        }
        break;
    default:
        if (isSearchKey(e) && count() > 0) {
            showPopup();
            searchTyped(e->text());
            return;
        }
        break;
    }
    QComboBox::keyPressEvent(e);
}

bool ChoiceList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isSearchKey(key)) {
            searchTyped(key->text());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

bool ChoiceList::isSearchKey(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    return e->key() != Qt::Key_Space && !e->text().isEmpty() && e->text().at(0).isPrint();
}

void ChoiceList::searchTyped(const QString& text) {
    // Keys typed in quick succession continue one search, as in any list.
    if (m_typedClock.isValid() && m_typedClock.elapsed() < QApplication::keyboardInputInterval())
        m_typed += text;
    else
        m_typed = text;
    m_typedClock.start();
    const QAbstractItemModel* m = model();
    for (int row = 0; row < m->rowCount(); ++row) {
        const QModelIndex index = m->index(row, modelColumn());
        if (index.data().toString().trimmed().startsWith(m_typed, Qt::CaseInsensitive)) {
            view()->setCurrentIndex(index);
            view()->scrollTo(index);
            return;
        }
    }
}

void ChoiceList::wheelEvent(QWheelEvent* e) {
    e->ignore();
}
