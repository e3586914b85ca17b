// MESSAGE1: a league command on a league that has no file yet.
#pragma once

#include <QDialog>

class QPushButton;

class Message1 : public QDialog {
    Q_OBJECT
public:
    explicit Message1(QWidget* parent = nullptr);
    QPushButton* okButton;

protected:
    void closeEvent(QCloseEvent* e) override;
};
