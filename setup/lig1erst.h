// LIG1ERST: "Erstellen 1. Bundesliga" — the first division picked from the
// reference list referenz.dat.
#pragma once

#include "core/status.h"

#include <QComboBox>
#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The reference list: a combo box whose text field may be typed into, but
// only a choice made in its opened list counts.
class ChoiceCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    // True while the list that has just closed reports its choice.
    bool choosingFromList() const { return m_fromList; }
    void hidePopup() override;

private:
    bool m_fromList = false;
};

// Reads referenz.dat into ReferenceNames and EternalCount; on failure
// neither changes. Names longer than a table line allows are cut.
Status ReadReferenceList();

class Lig1erst : public QDialog {
    Q_OBJECT
public:
    // ReferenceNames must have been read.
    explicit Lig1erst(QWidget* parent = nullptr);

    // Adds reference name i (0-based), as choosing it in Kombi1 does.
    void choose(int i);
    // Removes chosen club k (0-based), as clicking it in Liste1 does.
    void remove(int k);

    QFrame* SSPanel1;
    QGroupBox* SSFrame1;
    ChoiceCombo* Kombi1;
    QLineEdit* Text1;
    QGroupBox* SSFrame2;
    QListWidget* Liste1;
    QLabel* SSPanel2;
    QPushButton* SSCommand1; // &Abbrechen
    QPushButton* SSCommand2; // &OK + Speichern

    // Escape and the close box: with clubs picked, asks whether to save
    // them, discard them or go back.
    void reject() override;
    // "&Abbrechen": closes without writing.
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCount();
    void save();

    bool m_ignoreRelease = false;
};
