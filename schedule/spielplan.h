// SPIELPLAN: the fixture list of the league LeagueFile. Generates the double
// round robin (asking first when the league has games or a schedule exists),
// lists the pairings of a matchday, swaps home and away, moves a pairing to
// another matchday, sets the dates, shows the schedule per matchday or per
// club in the table window, writes it as a text file and prints it.
//
// Every change is written to the schedule file at once (through the safe
// replace); a change that cannot be written is taken back and reported.
#pragma once

#include "core/schedule.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class Spielplan : public QDialog {
    Q_OBJECT
public:
    // Reads the schedule beside the loaded league; a broken or foreign
    // schedule file is reported and the dialogue opens without a schedule.
    explicit Spielplan(QWidget* parent = nullptr);

    QLabel* SSPanel1;         // the league and what the schedule holds
    QComboBox* Kombi1;        // matchdays "1. Spieltag  12.8.1995"
    QComboBox* Kombi2;        // clubs, for the view per club
    QListWidget* Liste1;      // the pairings of the chosen matchday, then the idle clubs
    QPushButton* SSCommand1;  // "Spielplan &erstellen"
    QPushButton* SSCommand2;  // "&Heim/Gast tauschen"
    QPushButton* SSCommand3;  // "&Verlegen …"
    QPushButton* SSCommand4;  // "&Datum …"
    QPushButton* SSCommand5;  // "Daten &wöchentlich …"
    QPushButton* SSCommand6;  // "Spieltage an&zeigen"
    QPushButton* SSCommand7;  // "Verein anzei&gen"
    QPushButton* SSCommand8;  // "Als &Textdatei"
    QPushButton* SSCommand9;  // "Dr&ucken"
    QPushButton* SSCommand10; // "&Schließen"

    const std::optional<Schedule>& schedule() const { return m_schedule; }
    const std::string& scheduleFile() const { return m_file; }

    void reject() override;

private:
    void generate();
    void swapPairing();
    void movePairing();
    void setDate();
    void spreadDates();
    void showDays();
    void showClub();
    void writeText();
    void print();
    void close();

    // Writes the changed schedule; on failure puts `before` back and reports.
    bool commit(const Schedule& before);
    void refresh(int day, int row = -1);
    void fillDays(int day);
    void showPairings();
    int chosenDay() const;
    // The chosen row as a pairing index of the day, or -1 (none, or an idle club).
    int chosenPairing() const;
    std::vector<std::string> leagueNames() const;

    std::string m_file;
    std::optional<Schedule> m_schedule;
};

// Opens SPIELPLAN for LeagueFile after loading the league.
void OpenSpielplan();
