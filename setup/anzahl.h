// ANZAHL: "Anzahl der Vereine" — how many clubs the new league gets, before
// the names are asked in ERST2LIG.
#pragma once

#include <QDialog>

class ChoiceList;
class QFrame;
class QLabel;
class QPushButton;

class Anzahl : public QDialog {
    Q_OBJECT
public:
    explicit Anzahl(QWidget* parent = nullptr);

    // The count chosen with "&OK"; 0 when none was chosen or the dialogue
    // was closed otherwise.
    int chosenCount() const { return m_count; }

    QFrame* SSPanel1;
    QLabel* SSPanel2;
    ChoiceList* Kombi1;      // typed digits choose, Return is "&OK"
    QPushButton* SSCommand1; // &OK
    QPushButton* SSCommand2; // picture: close

private:
    int m_count = 0;
};
