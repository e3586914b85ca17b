// INFO: the program information, info.txt in a read-only list. Closing it
// leaves the status panel as the information command set it.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class Info : public QDialog {
    Q_OBJECT
public:
    explicit Info(QWidget* parent = nullptr);

    // Reads info.txt into the list; a failure is reported by name.
    bool fill();

    QListWidget* Liste1;
    QPushButton* SSCommand1; // door
};
