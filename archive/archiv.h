// ARCHIV: the season archive. Every archived season opens read-only in the
// table views; a club is followed across the seasons; two clubs' results
// against each other are listed over all seasons. Nothing here writes into
// the archive: text files go to the data directory under the season's name.
#pragma once

#include "core/archive.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class Archiv : public QDialog {
    Q_OBJECT
public:
    Archiv(std::vector<ArchiveEntry> entries, Aliases aliases, std::vector<std::string> clubs,
           QWidget* parent = nullptr);

    QLabel* SSPanel1;        // how many seasons
    QListWidget* Liste1;     // the seasons
    QComboBox* Kombi1;       // a club
    QComboBox* Kombi2;       // the other club of the direct comparison
    QPushButton* SSCommand1; // "&Ansichten …"
    QPushButton* SSCommand2; // "Verein über die &Saisons"
    QPushButton* SSCommand3; // "&Direkter Vergleich"
    QPushButton* SSCommand4; // "Schl&ießen"
    QPushButton* SSCommand5; // "Spiel&plan": only for a season archived with its schedule

private:
    void openSeason();
    void clubSeasons();
    void headToHead();
    void showSchedule();
    void seasonChosen();

    std::vector<ArchiveEntry> m_entries;
    Aliases m_aliases;
    std::vector<std::string> m_clubs;
};
