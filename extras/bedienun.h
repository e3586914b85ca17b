// BEDIENUN: the operating instructions, bedien.txt in a read-only list, and
// the way to print them through the text print question DRUCKER2.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class Bedienun : public QDialog {
    Q_OBJECT
public:
    explicit Bedienun(QWidget* parent = nullptr);

    // Reads bedien.txt into the list; a failure is reported by name.
    bool fill();
    // "Anleitung &drucken" was pressed: the caller opens the print question.
    bool printRequested() const { return m_print; }

    QListWidget* Liste1;
    QPushButton* SSCommand1; // Anleitung &drucken
    QPushButton* SSCommand2; // &Genug gelesen

protected:
    // Escape and the close box: like "&Genug gelesen".
    void reject() override;

private:
    bool m_print = false;
};
