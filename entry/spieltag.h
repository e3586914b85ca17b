// SPIELTAG: one matchday of the league LeagueFile, one pairing at a time.
// O&K books the chosen result by the two-point rule into Clubs and appends
// the pairing to the league's pairing list ("…par"); the dialogue ends by
// saving the league, or without saving and with an optional preview of the
// unsaved, ranked table.
//
// A pairing is booked only with clubs and goal counts chosen since the
// dialogue opened: O&K with a list still unchosen gives a hint instead. The
// booking flag (set by choosing a home club, cleared by a booking) keeps a
// pairing from being booked twice; a second O&K only writes its line again.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

class ChoiceList;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class Spieltag : public QDialog {
    Q_OBJECT
public:
    // Builds the lists from the loaded table and deletes the pairing list of
    // the dialogue's previous use.
    explicit Spieltag(QWidget* parent = nullptr);

    QFrame* SSPanel1; // fills the dialogue
    QLabel* heading;  // "Spieltag eingeben" on SSPanel1
    QGroupBox* SSFrame1;
    QGroupBox* SSFrame2;
    QGroupBox* SSFrame3;
    QGroupBox* SSFrame4;
    ChoiceList* heimmannschaft;
    ChoiceList* gastmannschaft;
    ChoiceList* toreheim;
    ChoiceList* toregast;
    QPushButton* SSCommand1; // O&K
    QLabel* SSPanel2;
    QLabel* SSPanel4;
    QPushButton* SSCommand2; // Beenden &ohne Speichern
    QPushButton* SSCommand3; // Beenden + &Speichern

    bool bookingFlag() const { return m_bookingFlag; }
    const std::string& pairingFile() const { return m_pairingFile; }

    // Escape and the close box end the dialogue like "Beenden &ohne Speichern".
    void reject() override;

private:
    void homeChosen(int index);
    void awayChosen(int index);
    void homeGoalsChosen(int index);
    void awayGoalsChosen(int index);
    void confirmPairing();
    void endAndSave();
    void endWithoutSaving();

    bool sameClubShown() const;
    // STOP, then the focus on the home club list.
    void warnSameClub();
    // Names the lists that still lack a choice; false when none does.
    bool hintMissingChoice();
    void writePairingLine();

    std::optional<int> m_home;
    std::optional<int> m_away;
    std::optional<int> m_homeGoals;
    std::optional<int> m_awayGoals;
    bool m_bookingFlag = false;
    std::string m_pairingFile;
    // False when the old pairing list could not be deleted: its lines and
    // this matchday's must not mix.
    bool m_pairingListUsable = true;
    bool m_ending = false;
};
