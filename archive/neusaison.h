// NEUSAISON: a league's next season from this one's clubs. The clubs stand
// in table order, the bottom ones marked as relegated; promoted clubs come
// from the reference list, the program's other leagues, or are typed. The
// season is archived first; only then are the league file, an empty results
// file and the removal of the old schedule written.
#pragma once

#include "core/league_store.h"

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class Neusaison : public QDialog {
    Q_OBJECT
public:
    // `offered`: names offered as promoted clubs (those of the league are left out).
    Neusaison(std::string leagueFile, LeagueData league, const std::vector<std::string>& offered,
              QWidget* parent = nullptr);

    QLabel* SSPanel1;        // what the new season will hold
    QListWidget* Liste1;     // the clubs in table order; ticked: relegated
    QComboBox* Kombi1;       // a promoted club, chosen or typed
    QListWidget* Liste2;     // the promoted clubs
    QPushButton* SSCommand1; // "&Hinzufügen"
    QPushButton* SSCommand2; // "&Entfernen"
    QPushButton* SSCommand3; // "Neue Saison &beginnen"
    QPushButton* SSCommand4; // "&Abbrechen"

    // The clubs that stay and the promoted ones, as the new season will list them.
    std::vector<std::string> kept() const;
    std::vector<std::string> promoted() const;
    // Adds Kombi1's text as a promoted club; false (with a message or a beep) when refused.
    bool addPromoted();

private:
    void removePromoted();
    void begin();
    // The next season written once the running one is in the archive as `label`.
    void writeNext(const LeagueData& next, const std::string& label);
    void showCounts();

    std::string m_file;
    LeagueData m_league;
};

// The command for one league (through the chooser): MESSAGE1 comes before
// when the league has no file.
void NextSeasonCommand(const std::string& leagueFile);
