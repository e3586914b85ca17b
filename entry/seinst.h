// SEINST: sets one club's season figures directly (won, drawn, lost, goals
// for and against); the plus and minus points follow by the two-point rule.
// The same class, with other parameters, is the eternal table correction
// EWIGEIN: only what SeinstSetup holds differs between the two.
//
// Order of events (both dialogues):
// - Kombi1 (club): the club is taken over and the five figure lists show
//   its present figures, taken over as chosen; the point fields show its
//   stored points.
// - Kombi2 (won), Kombi3 (drawn): the choice is taken over, nothing else
//   happens.
// - Kombi4 (lost), Kombi5 (goals for), Kombi6 (goals against), and every
//   change of the text of Text1 or Text2: the choice is taken over, then the
//   points are recomputed: 2 × won + drawn into Text1, 2 × lost + drawn into
//   Text2, both stored at once in the chosen club. Typed text is thereby
//   replaced at once.
// - O&K stores won, drawn, lost and the goals in the chosen club (its points
//   are those of the last recomputation) and puts the focus on Kombi1.
// - "&OK + Speichern" writes the table with SaveLeague; "&Abbrechen", Escape
//   or the close box leave without writing.
//
// Nothing is ever stored in a club that was not chosen since the dialogue
// opened: a recomputation stores points only once a club is chosen, and it
// needs won, drawn and lost chosen (otherwise the point fields stay empty);
// O&K asks for every list still unchosen instead of storing. Typed digits
// choose numbers (see ChoiceList).
#pragma once

#include "core/league_store.h"

#include <QDialog>
#include <optional>
#include <string>

class ChoiceList;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What makes the dialogue SEINST or EWIGEIN.
//
//   field               SEINST (SeasonEntrySetup)               EWIGEIN
//   objectName          "SEINST"                                "EWIGEIN"
//   heading             "Saisoneinstieg und Liga berichtigen"   "Ewige Tabelle berichtigen"
//   maxGames            47                                      1100
//   maxGoals            199                                     3000
//   file                "" (LeagueFile as the caller set it)    "ligaewig.dat"
//   statusAfterLoading  "" (the caller's text stays)            "Ewige Tabelle berichtigen"
//   cancelSetsReady     false                                   true
//   keepsResults        true                                    false
//
// EWIGEIN is then `RunSeinst({QStringLiteral("EWIGEIN"), …})`; its caller has
// cleared the table, set the red waiting text and the hourglass, as the
// season entry's caller set the hourglass.
struct SeinstSetup {
    QString objectName;
    // Heading on SSPanel1 and window title.
    QString heading;
    // Kombi2..Kombi4 offer 0..maxGames, Kombi5 and Kombi6 0..maxGoals. The
    // points 2 × maxGames + maxGames must fit a 16-bit counter.
    int maxGames = 47;
    int maxGoals = 199;
    // Empty: load LeagueFile as the caller set it. Otherwise LeagueFile is set
    // to this name first.
    std::string file;
    // Empty: the status panel keeps the caller's text. Otherwise the text
    // (in black) once the league is loaded.
    QString statusAfterLoading;
    // "&Abbrechen", Escape and the close box put "Programm ist bereit" in the
    // status panel (true), or leave it as it is (false).
    bool cancelSetsReady = false;
    // The league keeps its results file: the opening checks it, and saving
    // records every club whose figures changed (before and after) in it.
    bool keepsResults = false;
};

SeinstSetup SeasonEntrySetup();

class Seinst : public QDialog {
    Q_OBJECT
public:
    // Builds the dialogue from the loaded table.
    explicit Seinst(const SeinstSetup& setup, QWidget* parent = nullptr);

    QFrame* SSPanel1;        // fills the dialogue
    QLabel* heading;         // the heading on SSPanel1
    QGroupBox* SSFrame1;     // Vereinsnamen
    QGroupBox* SSFrame2;     // gewonnen
    QGroupBox* SSFrame3;     // unentsch.
    QGroupBox* SSFrame4;     // verloren
    QGroupBox* SSFrame5;     // Tore
    QGroupBox* SSFrame6;     // Punkte
    ChoiceList* Kombi1;      // club
    ChoiceList* Kombi2;      // won
    ChoiceList* Kombi3;      // drawn
    ChoiceList* Kombi4;      // lost
    ChoiceList* Kombi5;      // goals for
    ChoiceList* Kombi6;      // goals against
    QLineEdit* Text1;        // plus points
    QLineEdit* Text2;        // minus points
    QPushButton* SSCommand1; // O&K
    QLabel* SSPanel2;        // instruction
    QPushButton* SSCommand3; // &Abbrechen
    QPushButton* SSCommand2; // &OK + Speichern

    void reject() override;

private:
    void clubChosen(int index);
    void recompute();
    void confirmClub();
    void save();
    bool hintMissingChoice();

    SeinstSetup m_setup;
    // The table as it was opened, for the changes kept in the results file.
    LeagueData m_atOpening;
    std::optional<int> m_club;
    std::optional<int> m_won;
    std::optional<int> m_drawn;
    std::optional<int> m_lost;
    std::optional<int> m_goalsFor;
    std::optional<int> m_goalsAgainst;
    bool m_recomputing = false;
};

// Loads the league, builds the dialogue, puts the normal mouse pointer back
// (the caller set the hourglass) and runs it. A league that cannot be loaded
// is reported and the command ends with "Programm ist bereit".
void RunSeinst(const SeinstSetup& setup);
