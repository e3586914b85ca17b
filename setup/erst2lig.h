// ERST2LIG: "2. Bundesliga und andere Ligen erstellen" — the club names of a
// new league, asked one after another and corrected with the club buttons.
#pragma once

#include <QDialog>
#include <array>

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

protected:
    void reject() override;

private:
    void reenter(int n);
    void showNames();
    void save();

    std::array<QPushButton*, 25> m_buttons{};
    std::array<QLineEdit*, 25> m_fields{};
};

// Opens ERST2LIG for LeagueFile, LeagueTitle and ClubCount.
void OpenErst2lig();
