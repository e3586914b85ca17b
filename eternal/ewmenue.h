// EWMENUE: the eternal table dialogue of the button bar. Five entries one
// above the other, each a panel with its caption and a picture button: show,
// print, correct, season end, close.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class Ewmenue : public QDialog {
    Q_OBJECT
public:
    explicit Ewmenue(QWidget* parent = nullptr);

    QFrame* SSPanel1;        // fills the dialogue
    QLabel* heading;         // "Ewige Tabelle"
    QPushButton* SSCommand1; // show the table
    QPushButton* SSCommand2; // print it
    QPushButton* SSCommand3; // correct it
    QPushButton* SSCommand4; // season end
    QPushButton* SSCommand5; // close

    // "Beenden", Escape and the close box: "Programm ist bereit".
    void reject() override;

private:
    // Another dialogue of the program opens over this one: the status panel
    // reads "Programm ist bereit" and this dialogue closes.
    void giveWay();
    // Closes without touching the status panel.
    void closeQuietly();
};
