// The print questions: DRUCKER (a league), DRUCKER1 (the eternal table in
// memory) and DRUCKER2 (a text file). Each is a panel with its question,
// "&Ja" on the left, which prints at once, and a picture button on the right,
// which closes without printing.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class PrintQuestion : public QDialog {
    Q_OBJECT
public:
    QFrame* SSPanel1;
    QPushButton* SSCommand1; // "&Ja"
    QPushButton* SSCommand2; // picture only: do not print

protected:
    PrintQuestion(const QString& objectName, const QString& question, QWidget* parent);
    virtual void print() = 0;

private:
    bool m_printing = false;
};

class Drucker : public PrintQuestion {
    Q_OBJECT
public:
    explicit Drucker(QWidget* parent = nullptr);
    void reject() override;

protected:
    void print() override;
};

class Drucker1 : public PrintQuestion {
    Q_OBJECT
public:
    explicit Drucker1(QWidget* parent = nullptr);
    void reject() override;

protected:
    void print() override;
};

class Drucker2 : public PrintQuestion {
    Q_OBJECT
public:
    explicit Drucker2(QWidget* parent = nullptr);
    QLabel* Bild1; // decorative

protected:
    void print() override;
};
