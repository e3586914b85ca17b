// The drop-down list of the entry dialogues: no typing, and an entry counts
// as chosen only when it is picked in the open list (click, or Enter on the
// highlighted entry), which emits `activated`. On a closed list the keys that
// would silently step to another entry (arrows, Page keys, Home, End, Enter,
// letters) open the list instead, and the mouse wheel does nothing, so the
// entry shown is always the one chosen last.
//
// Names: typing finds a name by the starts of its words, blanks and
// punctuation between them skipped ("bor m" finds "Borussia Mönchengladbach",
// "1 fc k" finds "1. FC Köln"); names that start so come before names with
// such a word further on ("köln" finds "1. FC Köln" as well).
//
// Numbers: digits form a number, shown in the list as it forms, whether the
// list is open or closed. It is chosen (`activated`) as soon as no longer
// entry starts with it ("3" of 0..25 at once, "1" then "2" gives 12), else
// after a pause of NumberPauseMs, at Return or when the focus leaves. A number
// past the list's end beeps and the entry in force is shown again.
#pragma once

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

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

    // Return on the closed list showing a chosen entry asks for the
    // dialogue's confirmation (`confirmRequested`) instead of opening it.
    void setReturnConfirms(bool on) { m_returnConfirms = on; }
    // A typed number not yet chosen.
    bool numberPending() const { return !m_digits.isEmpty(); }

    // The pause after which a typed number that could still grow is chosen.
    static constexpr int NumberPauseMs = 1000;
    // The pause after which typed letters start a new search.
    static constexpr int SearchPauseMs = 1000;

    // The row a typed search text finds (-1: none), by the rule above.
    static int findName(const QStringList& names, const QString& typed);

    // Sized from the character count given at construction, as Qt's combo
    // box sizes itself by AdjustToMinimumContentsLengthWithIcon.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;
    // The drop-down list's view, made at its first use (the list opening, or
    // a caller asking for it) with this list's key handling on it.
    QAbstractItemView* view() const;

signals:
    void confirmRequested();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchTyped(const QString& text);
    bool isSearchKey(const QKeyEvent* e) const;
    // The drop-down list is open (without making it).
    bool popupShown() const;
    static bool isDigitKey(const QKeyEvent* e);

    void typeDigit(QChar digit);
    void eraseDigit();
    void showForming(int row);
    void commitNumber();
    void cancelNumber();

    QString m_typed;
    QElapsedTimer m_typedClock;
    bool m_numbers = false;
    int m_last = -1;
    QString m_digits;
    int m_inForce = -1;
    QTimer m_pause;
    bool m_returnConfirms = false;
    // The drop-down list's view, once it has been opened.
    mutable QPointer<QAbstractItemView> m_view;
};
