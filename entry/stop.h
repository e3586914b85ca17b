// STOP: the matchday dialogue's warning that a club cannot play itself.
// However it is closed, the matchday dialogue then puts the focus on its
// home club list.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class Stop : public QDialog {
    Q_OBJECT
public:
    explicit Stop(QWidget* parent = nullptr);

    QLabel* SSPanel1;
    QLabel* Bild1;
    QPushButton* SSCommand1; // &OK
};
