// ANLIGEN: "Andere Ligen" — the thirty user leagues: choose one for the
// command in MenuMode, or give them new names.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

class Anligen : public QDialog {
    Q_OBJECT
public:
    // Reads lignamen.dat; a file that cannot be read is reported and the
    // slots it does not name keep their usual names.
    explicit Anligen(QWidget* parent = nullptr);

    // Slot k (1..30): its panel SSPanel(k+1), the caption on it and its
    // button SSCommand(k).
    QFrame* panel(int slot) const { return m_panels[slot]; }
    QString caption(int slot) const;
    QPushButton* slotButton(int slot) const { return m_buttons[slot]; }

    // The slot chosen for the command; 0 when the dialogue closed without a choice.
    int chosenSlot() const { return m_chosen; }

    QFrame* SSPanel1;
    QPushButton* SSCommand31; // picture: close
    QPushButton* SSCommand32; // &Namen ändern
    QPushButton* SSCommand33; // &Änderung beenden

protected:
    void reject() override;

private:
    void slotPressed(int slot);
    void rename(int slot);
    void setCaption(int slot, const QString& name);
    void endRenaming();

    std::array<QFrame*, 31> m_panels{};
    std::array<QLabel*, 31> m_captions{};
    std::array<QPushButton*, 31> m_buttons{};
    // The names as the file holds them; written back after every renaming.
    std::vector<std::string> m_names;
    short m_modeBeforeRenaming = 0;
    // The names file is UTF-8 and the user kept it so: it is not written over.
    bool m_keepNamesFile = false;
    int m_chosen = 0;
};
