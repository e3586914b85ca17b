// The drop-down list of the entry dialogues: no typing, and an entry counts
// as chosen only when it is picked in the open list (click, or Enter on the
// highlighted entry), which emits `activated`. On a closed list the keys that
// would silently step to another entry (arrows, Page keys, Home, End, Enter,
// letters and digits) open the list instead, and the mouse wheel does
// nothing, so the entry shown is always the one chosen last. In the open list
// typing finds an entry by its first characters.
#pragma once

#include <QAbstractListModel>
#include <QComboBox>
#include <QElapsedTimer>

// Entries " 0", " 1", … " last", made on demand: thousands of entries cost
// nothing to fill, and the list view lays them out as rows of equal height.
class NumberListModel : public QAbstractListModel {
    Q_OBJECT
public:
    NumberListModel(int last, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int m_last;
};

class ChoiceList : public QComboBox {
    Q_OBJECT
public:
    // `widestEntry`: characters of the longest entry, for the list's width.
    ChoiceList(const char* name, int widestEntry, QWidget* parent);

    // Fills the list with the numbers 0..last; nothing is shown.
    void setNumbers(int last);
    // Fills the list with these names; nothing is shown.
    void setNames(const QStringList& names);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Typed characters highlight the first entry that starts with them,
    // leading blank ignored, so " 199" is found by typing 1, 9, 9.
    void searchTyped(const QString& text);
    static bool isSearchKey(const QKeyEvent* e);

    QString m_typed;
    QElapsedTimer m_typedClock;
};
