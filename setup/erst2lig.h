// ERST2LIG: "2. Bundesliga und andere Ligen erstellen" — the club names of a
// new league, asked one after another and corrected with the club buttons
// (each box offers the name as it is; Cancel keeps it).
#pragma once

#include "core/status.h"

#include <QDialog>
#include <array>
#include <string>

class QFrame;
class QLineEdit;
class QPushButton;

class Erst2lig : public QDialog {
    Q_OBJECT
public:
    explicit Erst2lig(QWidget* parent = nullptr);

    // Asks the names of clubs 1 .. ClubCount until an empty answer.
    void askNames();

    // The button "Verein n" and the name field of club n (1 .. 24).
    QPushButton* clubButton(int n) const { return m_buttons[n]; }
    QLineEdit* nameField(int n) const { return m_fields[n]; }

    QFrame* SSPanel1;
    QPushButton* SSCommand1;  // &OK + Speichern
    QPushButton* SSCommand16; // &Abbrechen

    // Escape and the close box: with names typed, asks whether to save them,
    // discard them or go back.
    void reject() override;
    // "&Abbrechen": closes without writing.
    void cancel();

private:
    void reenter(int n);
    void showNames();
    void save();

    std::array<QPushButton*, 25> m_buttons{};
    std::array<QLineEdit*, 25> m_fields{};
};

// Opens ERST2LIG for LeagueFile, LeagueTitle and ClubCount.
void OpenErst2lig();

// Before a league is created over `file`: when its results are not in the
// archive, offers to archive the season first (or to go on without, or to
// cancel); otherwise, when the file holds games (or cannot be read), asks
// whether to replace it, naming the league and its games. True when there is
// nothing to lose or the answer lets the creation go on.
bool MayReplaceLeague(const std::string& file);

// Writes the created league (ClubCount, LeagueTitle, Clubs) to `file`; a
// results file beside it begins a new part, so the next opening finds no
// mismatch.
Status SaveCreatedLeague(const std::string& file);
