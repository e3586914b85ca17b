// LIGAMENU: "Welche Liga?" — the league chooser of the bar buttons.
#pragma once

#include <QDialog>

class QPushButton;

class Ligamenu : public QDialog {
    Q_OBJECT
public:
    explicit Ligamenu(QWidget* parent = nullptr);

    // Closes the chooser from its own buttons (status unchanged).
    void closeQuietly();
    // The deactivation rule: another window of the program becomes active.
    void deactivate();

    QPushButton* SSCommand1; // &1.
    QPushButton* SSCommand2; // &2.
    QPushButton* Command3D1; // &R
    QPushButton* SSCommand3; // &A
    QPushButton* SSCommand4; // &L
    QPushButton* SSCommand5; // door

protected:
    void reject() override;
};
