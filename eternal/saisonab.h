// The season end: SAISONAB adds the first division's season to the eternal
// table in memory, shows or prints the result, and hands over to ABFRAGE,
// which adds it again from the two files and stores it in ligaewig.dat.
#pragma once

#include <QDialog>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

// Adds ligaeins.dat to ligaewig.dat in memory, both addressed by their paths
// in the working directory (LeagueFile and EternalFile name them afterwards).
// A missing first division gets the beep and the message "Liga ist noch
// nicht erstellt!"; a file that cannot be read and a refused merge (more than
// 56 clubs, a counter beyond 16 bits) are reported. On false nothing in
// memory has changed.
bool CumulateSeason();

class Saisonab : public QDialog {
    Q_OBJECT
public:
    explicit Saisonab(QWidget* parent = nullptr);

    QFrame* SSPanel1;        // fills the dialogue
    QLabel* heading;         // "Saisonabschluß"
    QLabel* Picture1;        // decorative
    QLabel* SSPanel2;        // what the cumulation is for
    QLabel* SSPanel3;        // what the season end does
    QPushButton* SSCommand1; // &Ewige Tabelle kumulieren
    QPushButton* SSCommand2; // &Aktuelle Tabelle ausgeben
    QPushButton* SSCommand3; // Aktuelle Tabelle &drucken
    QPushButton* SSCommand4; // &Saisonabschluß
    QPushButton* SSCommand5; // picture only: close

private:
    void cumulate();
    void showResult();
    void printResult();
    // Nothing cumulated yet in this dialogue: says so and returns true.
    bool hintNothingCumulated();

    bool m_cumulated = false;
};

class Abfrage : public QDialog {
    Q_OBJECT
public:
    explicit Abfrage(QWidget* parent = nullptr);

    QFrame* SSPanel1;        // fills the dialogue
    QLabel* text;            // the warning on SSPanel1
    QPushButton* SSCommand1; // &OK+Speichern
    QPushButton* SSCommand2; // picture only: close without storing

    // The picture button, Escape and the close box: "Programm ist bereit",
    // nothing stored.
    void reject() override;

private:
    bool askArchive(std::string& label);
    void store();
};

void OpenAbfrage();
