// ERGEBNIS, the "Spielergebnisse" dialogue: the kept results of LeagueFile by
// matchday, by club or for two clubs against each other (Direkter Vergleich),
// each with its matchday and date, and the league's point deductions. A chosen
// result can be corrected (goals, clubs, matchday, date) or deleted; a point
// deduction can be entered, corrected or deleted: the table changes by exactly
// the difference, and both files are saved at once.
#pragma once

#include "core/results_file.h"
#include "core/schedule.h"

#include <optional>

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;

class Ergebnis : public QDialog {
    Q_OBJECT
public:
    // Built from the loaded table and LeagueResults.
    explicit Ergebnis(QWidget* parent = nullptr);

    QLabel* heading;
    QRadioButton* nachSpieltag; // "nach &Spieltag"
    QRadioButton* nachVerein;   // "nach &Verein"
    QRadioButton* vergleich;    // "&Direkter Vergleich"
    QRadioButton* abzuege;      // "Punkt&abzüge": the point deductions instead of results
    QComboBox* spieltag;        // the matchday shown
    QComboBox* verein1;         // the club shown (and the first of the comparison)
    QComboBox* verein2;         // the second club of the comparison
    QTreeWidget* ergebnisliste; // Spieltag, Datum, Heim, Gast, Ergebnis
    QLabel* anzahl;             // how many results the list shows
    QLabel* spielplan;          // by matchday, with a fixture list: its pairings played and open
    QComboBox* heim;            // the chosen result, as it will be stored
    QComboBox* gast;
    QSpinBox* toreheim;
    QSpinBox* toregast;
    QSpinBox* spieltagNeu;
    QLineEdit* datum;
    QStackedWidget* bearbeiten; // the result's fields, or the deduction's
    // The deduction's fields, built when "Punkt&abzüge" is first chosen.
    QComboBox* abzugVerein = nullptr; // the chosen (or a new) point deduction
    QSpinBox* abzugPlus = nullptr;    // plus points taken
    QSpinBox* abzugMinus = nullptr;   // minus points added
    QLineEdit* grund = nullptr;
    QPushButton* eintragen = nullptr; // "Abzug &eintragen": a new deduction from the fields
    QPushButton* aendern;             // "Ergebnis ä&ndern" / "Abzug ä&ndern"
    QPushButton* loeschen;            // "Ergebnis &löschen" / "Abzug &löschen"
    QPushButton* schliessen;          // "S&chließen"

    // Index in LeagueResults.records of each row of the list.
    const std::vector<std::size_t>& shownRecords() const { return m_rows; }

    // Builds the dialogue as an opening builds it, from the loaded table and
    // a few results of its clubs held in memory, and draws it unseen
    // (RenderUnseen): no file is read or written, and LeagueResults is as it
    // was. For the warm-up.
    static void DrawUnseen(QWidget* activeWindow);

private:
    Ergebnis(QWidget* parent, bool unseen);
    void fillList();
    void buildDeductionFields();
    // The deduction rows, `kept` chosen again when it is still there.
    void fillDeductions(std::size_t kept);
    void rowChosen();
    void correct();
    void remove();
    void bookDeduction();
    void correctDeduction(std::size_t index);
    void removeDeduction(std::size_t index, int row);
    void removeRecord(std::size_t index, int row, const QString& question,
                      Status (*take)(ResultsFile&, std::size_t, ClubTable&, int));
    // The deduction fields as entered, the reason without outer blanks.
    DeductionEdit deductionFields() const;
    // Saves both files; on failure the results and the table go back to
    // `results` and `clubs`, and the failure is reported.
    bool saveOrUndo(const ResultsFile& results, const ClubTable& clubs);
    void setMatchdayCount();
    void setColumnWidths(const std::vector<int>& widths);

    std::vector<std::size_t> m_rows;
    std::vector<int> m_matchWidths, m_deductionWidths; // of the list's columns
    std::optional<Schedule> m_plan; // the league's fixture list, when it fits the league
};

// Checks and loads LeagueFile with its results, then runs ERGEBNIS.
void OpenErgebnis();
