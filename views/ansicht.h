// ANSICHT: the tables of the league LeagueFile computed from its results
// file: after a chosen matchday, home and away, the halves, the form of the
// last five matchdays, the crosstable and the position chart. Each table is
// shown in the table window and written as a text file beside the league, or
// printed.
#pragma once

#include "core/results_file.h"
#include "core/views.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class Ansicht : public QDialog {
    Q_OBJECT
public:
    // `league` and `results` as read and checked by the caller; the text
    // files and pictures are named after `outputFile` (LeagueFile, or for an
    // archived season a name in the data directory, so that the archive
    // itself never changes).
    Ansicht(LeagueData league, ResultsFile results, std::string outputFile,
            QWidget* parent = nullptr);

    // The rows of Liste1, in this order.
    enum Row { AfterMatchday, Home, Away, FirstHalf, SecondHalf, Form, Cross, Chart };

    QLabel* SSPanel1;        // the league and its results
    QListWidget* Liste1;     // the views
    QComboBox* Kombi1;       // the matchday of "Tabelle nach Spieltag"
    QPushButton* SSCommand1; // "&Zeigen"
    QPushButton* SSCommand2; // "&Drucken"
    QPushButton* SSCommand3; // "&Schließen"

private:
    void showView();
    void printView();
    // The chosen table view; false (reported) when it cannot be computed.
    bool compute(ViewTable& view, ViewKind& kind, int& matchday) const;

    LeagueData m_league;
    ResultsFile m_results;
    std::string m_file;
    int m_lastMatchday = 0;
};
