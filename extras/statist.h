// STATIST: the statistics view. Shows statis1.dat, a gap of two lines and
// statis2.dat in one read-only list; the program never writes these files.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class Statist : public QDialog {
    Q_OBJECT
public:
    explicit Statist(QWidget* parent = nullptr);

    // Reads both files into the list. A file that cannot be read is reported
    // by name and left out; false when neither could be read.
    bool fill();

    QListWidget* Liste1;
    QPushButton* SSCommand1; // door
    QLabel* Bild3;
    QLabel* Bild4;

protected:
    // Escape and the close box: like the door button.
    void reject() override;
};
