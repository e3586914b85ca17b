// SPIELTAG: one matchday of the league LeagueFile, one pairing at a time.
// O&K books the chosen result by the two-point rule into Clubs and appends
// the pairing to the league's pairing list ("…par"); the dialogue ends by
// saving the league, or without saving and with an optional preview of the
// unsaved, ranked table.
//
// What is booked is what the four lists show: a pairing is booked only with
// clubs and goal counts chosen since the dialogue opened (O&K with a list
// still unchosen gives a hint instead), and a choice refused with STOP puts
// its list back to the entry in force. The booking flag (set by choosing a
// home club, cleared by a booking) keeps a pairing from being booked twice; a
// second O&K only writes its line again. Return on "Tore Gast" showing a
// choice is O&K.
//
// Every O&K of this opening is listed below the lists (Liste1), a club met
// a second time flagged; "Letzte Paarung zurücknehmen" or Ctrl+Z takes the
// last one back (counters and pairing list line, through UnbookLastPairing)
// and shows it in the lists again for correction. Escape or the close box
// with bookings not saved asks whether to save, discard or go back.
//
// With a fixture list beside the league (…spl) the dialogue opens on the
// lowest matchday at or after the one booked last that still has open
// pairings, and shows its first open pairing in the club lists, the goals
// unchosen, so that the user types the two goals and Return; after each O&K
// the next one follows (an earlier postponed pairing after the matchday's
// own). "Spieltag N" shows that matchday and the date field its date from
// the schedule (today where it has none); choosing another matchday presets
// that one's open pairings. Results are kept under the matchday and date
// shown, except a postponed pairing offered from an earlier matchday: it
// stays booked under its own matchday, with the date shown. Any other
// pairing can still be chosen; a booked pairing that is not in the schedule
// of the matchday it was booked under is marked in Liste1.
#pragma once

#include "core/result_entry.h"
#include "core/schedule_play.h"

#include <QDialog>
#include <optional>
#include <string>

class ChoiceList;
class QComboBox;
class QLineEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class Spieltag : public QDialog {
    Q_OBJECT
public:
    // Builds the lists from the loaded table and deletes the pairing list of
    // the dialogue's previous use.
    explicit Spieltag(QWidget* parent = nullptr);

    // Builds and draws a copy that is never shown, from the loaded table as
    // an opening builds it but without touching any file: the first opening
    // of a run then finds its sizes measured and its pictures and glyphs
    // drawn. Drawn inside `activeWindow` (the main window while it has the
    // keyboard), the style keeps its pictures in the active look an opened
    // dialogue draws in. For the warm-up at idle time.
    static void DrawUnseen(QWidget* activeWindow);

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
    QLabel* spielplan;       // the schedule's matchday and what is open; hidden without one
    QGroupBox* SSFrame5;     // "Gebuchte Paarungen: N"
    QListWidget* Liste1;     // the pairings of this opening
    QPushButton* SSCommand4; // Letzte Paarung &zurücknehmen
    QLabel* SSPanel2;
    QLabel* SSPanel4;
    QPushButton* SSCommand2; // Beenden &ohne Speichern
    QPushButton* SSCommand3; // Beenden + &Speichern
    QComboBox* spieltag;     // "Spieltag N": the matchday the results are kept under
    QLineEdit* datum;        // the date they were played, today unless changed

    bool bookingFlag() const { return m_bookingFlag; }
    const std::string& pairingFile() const { return m_log.pairingFile; }
    // The O&Ks of this opening, in order.
    const MatchdayLog& log() const { return m_log; }
    // Pairings whose counters were booked since opening and are still in.
    int bookedCount() const;

    // Shows a pairing in the four lists and takes it as chosen, as if the
    // user had chosen it (home club first, so the booking flag is set).
    void showPairing(int home, int away, int homeGoals, int awayGoals);
    // Takes the last O&K back; false (with a beep or a message) when none.
    bool undoLastPairing();

    // The schedule's matchday (0-based) the presets come from; -1 without a schedule.
    int scheduleDay() const { return m_scheduleDay; }
    // The matchday each O&K of log() was kept under (1-based; for a repeated
    // O&K that booked nothing, the matchday shown).
    int bookedMatchday(std::size_t index) const { return m_booked[index].matchday; }

    // Escape and the close box: with bookings not saved, the question.
    void reject() override;

private:
    Spieltag(QWidget* parent, bool unseen);

    void homeChosen(int index);
    void awayChosen(int index);
    void homeGoalsChosen(int index);
    void awayGoalsChosen(int index);
    void confirmPairing();
    void endAndSave();
    void endWithoutSaving();
    void refreshBookedList();
    void loadSchedule();
    // The next open pairing of the schedule into the club lists, the goals
    // unchosen; false when the matchday has none left.
    bool presetNext();
    void refreshScheduleLine();
    // "Spieltag N" and the date from the schedule's matchday m_scheduleDay.
    void showScheduleDay(bool withDate);
    void matchdayChosen(int index);
    // The pairings of the schedule kept in LeagueResults so far.
    PlayedGames played() const;
    // The open pairings offered on the matchday shown, in preset order.
    std::vector<Pairing> offered() const;

    bool sameClubShown() const;
    // STOP, then `list` back to `inForce` and the focus on the home club list.
    void refuseSameClub(ChoiceList* list, std::optional<int> inForce);
    // Names the lists that still lack a choice; false when none does.
    bool hintMissingChoice();

    std::optional<int> m_home;
    std::optional<int> m_away;
    std::optional<int> m_homeGoals;
    std::optional<int> m_awayGoals;
    bool m_bookingFlag = false;
    MatchdayLog m_log;
    std::optional<Schedule> m_plan;
    int m_scheduleDay = -1;
    // Beside m_log.pairings: under which matchday each was kept, and whether
    // it was a postponed game of an earlier matchday.
    struct Kept {
        int matchday = 0;
        bool catchUp = false;
    };
    std::vector<Kept> m_booked;
    bool m_ending = false;
};
