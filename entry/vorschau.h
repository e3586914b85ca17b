// VORSCHAU: asked when the matchday dialogue ends without saving, whether to
// see the unsaved table. "&Ja" accepts; "&Nein" or closing it otherwise
// rejects and puts "Programm ist bereit" in the status panel.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class Vorschau : public QDialog {
    Q_OBJECT
public:
    // `note`: a line below the question, saying what becomes of the new
    // results; none when empty.
    explicit Vorschau(const QString& note = {}, QWidget* parent = nullptr);

    QLabel* SSPanel1;
    QLabel* SSPanel2; // the note
    QLabel* Bild1;
    QPushButton* SSCommand1; // &Ja
    QPushButton* SSCommand2; // &Nein

    void reject() override;
};
