/*
 * Builds the first division from clubs picked in a reference list. OpenLig1Erst clears the way
 * with MayReplaceLeague, loads the list with ReadReferenceList and then runs the dialogue, whose
 * constructor fills the combo box from it. While the dialogue is open, row k of Liste1 and
 * Clubs[k] stand for the same club and ClubCount is the number of rows; choose and remove change
 * all three together. Saving goes through SaveCreatedLeague, which takes the names from those
 * globals.
 */
#include "setup/lig1erst.h"

#include "core/data_file.h"
#include "core/file_io.h"
#include "core/league_store.h"
#include "core/name_list.h"
#include "core/read_limits.h"
#include "core/text1252.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "setup/erst2lig.h"
#include "setup/name_entry.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int MaxClubs = 24;
constexpr int NameChars = 24;
const char* const ReferenceFile = "referenz.dat";

} // namespace

void ChoiceCombo::hidePopup() {
    // The list reports its choice right after it has closed; a text typed
    // into the field is reported as a choice too (on leaving the field) and
    // must not count.
    m_fromList = true;
    QComboBox::hidePopup();
    // The zero timer fires only when control is back in the event loop, after the choice has been
    // reported. Clearing the flag directly here would make the handler of activated ignore real
    // choices. With the combo box as its context, the timer does nothing once the box is gone.
    QTimer::singleShot(0, this, [this] { m_fromList = false; });
}

Status ReadReferenceList() {
    std::string bytes;
    if (Status s = ReadDataFile(ReferenceFile, bytes, read_limits::NameListBytes); !s)
        return s;
    std::int16_t count = 0;
    std::vector<std::string> read;
    int line = 1;
    // The result is kept and not returned at once, so that a count out of range can be reported
    // first.
    const Status parsed = ParseNameList(bytes, ReferenceFile, count, read, &line);
    const std::string where = std::string("Die Datei ") + file_io::quotedName(ReferenceFile) +
                              " ist fehlerhaft (Zeile " + std::to_string(line) + "): ";
    // The range is checked before the names, as a count above 56 is the
    // likelier fault than the names behind it.
    if (count > TableSlots || count < 0)
        return Status::failure(where + "Die Anzahl der Namen " + std::to_string(count) +
                               " liegt nicht zwischen 1 und " + std::to_string(TableSlots) + ".");
    if (!parsed)
        return parsed;
    if (count == 0)
        return Status::failure(where + "Die Liste enthält keinen Verein.");
    // The names are gathered in a local array and handed over only when nothing can fail any more,
    // so an error leaves the former list and its count together. Places behind the count are empty
    // in the new array and so overwrite names of a longer former list.
    std::array<std::string, TableSlots> names;
    for (int i = 0; i < count; ++i)
        // The table layouts have room for 24 characters.
        names[i] = ss(CutName(qs(read[i]), NameChars));
    ReferenceNames = std::move(names);
    EternalCount = count;
    return Status::success();
}

Lig1erst::Lig1erst(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LIG1ERST"));
    setWindowTitle(QStringLiteral("1. Bundesliga erstellen"));
    setFixedSize(twipsToPixels(QSize(9360, 6360)));
    PlaceForm(this, 75, 1560);

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setGeometry(rect());
    auto* heading = new QLabel(QStringLiteral("Erstellen 1. Bundesliga"), SSPanel1);
    QFont bold = heading->font();
    bold.setPointSizeF(12);
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(0, twipsToPixels(120), width(), twipsToPixels(420));

    SSFrame1 = new QGroupBox(QStringLiteral("Auswahlliste der Vereine"), SSPanel1);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setGeometry(QRect(twipsToPixels(QPoint(120, 660)), twipsToPixels(QSize(4500, 1020))));

    Kombi1 = new ChoiceCombo(SSFrame1);
    Kombi1->setObjectName(QStringLiteral("Kombi1"));
    Kombi1->setAccessibleName(QStringLiteral("Auswahlliste der Vereine"));
    Kombi1->setEditable(true);
    // Typed text adds nothing; only a choice from the list does.
    Kombi1->setInsertPolicy(QComboBox::NoInsert);
    Kombi1->setMaxVisibleItems(20);
    Kombi1->setGeometry(QRect(twipsToPixels(QPoint(120, 420)), twipsToPixels(QSize(3000, 380))));
    for (int i = 0; i < EternalCount; ++i)
        Kombi1->addItem(qs(ReferenceNames[i]));
    // Filling an empty combo box makes its first entry current. Index and text are reset so that
    // no club looks chosen at the start.
    Kombi1->setCurrentIndex(-1);
    Kombi1->lineEdit()->clear();
    Kombi1->installEventFilter(this);
    // The box and its text field are separate widgets, and keys typed into the field reach the
    // field first, so both are watched.
    Kombi1->lineEdit()->installEventFilter(this);
    connect(Kombi1, &QComboBox::activated, this, [this](int i) {
        // Without this test, a club name typed into the field would be added on leaving it.
        if (Kombi1->choosingFromList())
            choose(i);
    });

    Text1 = new QLineEdit(SSFrame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Anzahl der gewählten Vereine"));
    Text1->setReadOnly(true);
    Text1->setGeometry(QRect(twipsToPixels(QPoint(3240, 420)), twipsToPixels(QSize(1140, 380))));

    SSPanel2 = new QLabel(
        QString::fromUtf8(
            "In der ´Auswahlliste der Vereine´ jeweils nacheinander die gewünschten Vereine "
            "anklicken. In der ´Liste der Vereine für die 1. Bundesliga´ können falsche "
            "Vereine durch anklicken gelöscht werden."),
        SSPanel1);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SSPanel2->setWordWrap(true);
    SSPanel2->setAlignment(Qt::AlignCenter);
    SSPanel2->setMargin(twipsToPixels(120));
    SSPanel2->setGeometry(
        QRect(twipsToPixels(QPoint(120, 1860)), twipsToPixels(QSize(4500, 3420))));

    SSFrame2 =
        new QGroupBox(QString::fromUtf8("Liste der Vereine für die 1. Bundesliga"), SSPanel1);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    SSFrame2->setGeometry(
        QRect(twipsToPixels(QPoint(4740, 660)), twipsToPixels(QSize(4500, 4620))));

    Liste1 = new QListWidget(SSFrame2);
    Liste1->setObjectName(QStringLiteral("Liste1"));
    Liste1->setAccessibleName(QString::fromUtf8("Liste der Vereine für die 1. Bundesliga"));
    Liste1->setToolTip(
        QString::fromUtf8("Einen Verein anklicken, um ihn aus der Liste zu löschen"));
    Liste1->setGeometry(QRect(twipsToPixels(QPoint(120, 360)), twipsToPixels(QSize(4260, 4140))));
    Liste1->installEventFilter(this);
    // Keys go to the list widget, but mouse events go to its viewport; eventFilter treats the two
    // separately.
    Liste1->viewport()->installEventFilter(this);
    connect(Liste1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { remove(Liste1->row(item)); });

    SSCommand1 = MakeButton(SSPanel1, "SSCommand1", QStringLiteral("&Abbrechen"),
                            QRect(120, 5580, 2400, 480));
    connect(SSCommand1, &QPushButton::clicked, this, &Lig1erst::cancel);

    SSCommand2 = MakeButton(SSPanel1, "SSCommand2", QStringLiteral("&OK + Speichern"),
                            QRect(6840, 5580, 2400, 480));
    connect(SSCommand2, &QPushButton::clicked, this, &Lig1erst::save);

    // The choice starts empty to match the empty Liste1. Text1 shows a number only after the first
    // choice or removal.
    ClubCount = 0;
}

void Lig1erst::choose(int i) {
    if (i < 0 || i >= EternalCount)
        return;
    // ClubCount is also the index of the next free place, so at 24 the limit is reached and
    // nothing more is added.
    if (ClubCount >= MaxClubs) {
        platform().beep();
        platform().message(QString::fromUtf8("Maximal 24 Namen pro Liga zulässig!"),
                           QStringLiteral("Anazahl Verein"));
        return;
    }
    const QString name = qs(ReferenceNames[i]);
    // The name is tested before anything changes, so a refused club leaves list, names and count
    // in step.
    if (const QString problem = NameProblem(name); !problem.isEmpty()) {
        // Its first sentence says why; the request to type the name again
        // does not fit a name from the list.
        platform().message(problem.section(QLatin1Char('\n'), 0, 0) +
                               QString::fromUtf8("\nDieser Verein aus der Datei „%1“ kann deshalb "
                                                 "nicht übernommen werden.")
                                   .arg(QString::fromLatin1(ReferenceFile)),
                           QStringLiteral("Auswahlliste der Vereine"), Platform::Icon::Warning);
        return;
    }
    // With three clubs chosen, the fourth goes to Clubs[3] and to row 3; then ClubCount becomes 4
    // and the field shows " 4. Verein".
    Clubs[ClubCount].Name = ReferenceNames[i];
    Liste1->addItem(name);
    ++ClubCount;
    showCount();
}

void Lig1erst::remove(int k) {
    if (k < 0 || k >= ClubCount)
        return;
    // takeItem hands the item over to the caller, who has to delete it. The names behind it then
    // move up to match the rows. With five clubs and k = 1, places 2 to 4 move to 1 to 3, place 4
    // is cleared and ClubCount becomes 4.
    delete Liste1->takeItem(k);
    for (int j = k; j < ClubCount - 1; ++j)
        Clubs[j].Name = Clubs[j + 1].Name;
    Clubs[ClubCount - 1].Name.clear();
    --ClubCount;
    showCount();
}

void Lig1erst::showCount() {
    Text1->setText(QStringLiteral(" %1. Verein").arg(ClubCount));
}

void Lig1erst::save() {
    // Both globals are set before saving: the file name is passed on from here, and
    // SaveCreatedLeague takes the title from LeagueTitle.
    LeagueFile = "ligaeins.dat";
    LeagueTitle = "1. Bundesliga";
    if (const Status s = SaveCreatedLeague(LeagueFile); !s) {
        // The choice stays; the user can try again or cancel.
        ReportFailure(s);
        return;
    }
    SetStatus(ReadyText);
    accept();
}

void Lig1erst::cancel() {
    SetStatus(ReadyText);
    // This must be the reject of QDialog, since the one below would ask about the picked clubs
    // again.
    QDialog::reject();
}

void Lig1erst::reject() {
    if (ClubCount > 0) {
        const QString text =
            (ClubCount == 1 ? QString::fromUtf8("Der gewählte Verein ist noch nicht gespeichert.")
                            : QString::fromUtf8("Die %1 gewählten Vereine sind noch nicht "
                                                "gespeichert.")
                                  .arg(ClubCount)) +
            QString::fromUtf8("\n\nSpeichern, verwerfen oder zurück zur Auswahl?");
        // After Save the dialogue closes only if the writing succeeded. Discard goes on to cancel
        // below, and Back returns to the list with nothing changed.
        switch (AskBeforeLoss(text, windowTitle())) {
        case LossAnswer::Save:
            save();
            return;
        case LossAnswer::Discard:
            break;
        case LossAnswer::Back:
            return;
        }
    }
    cancel();
}

// Returning true ends the event here; whatever is not handled goes on to QDialog.
bool Lig1erst::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Kombi1 || watched == Kombi1->lineEdit()) {
        // The wheel would only change the shown name; the arrow keys open
        // the list, where Return chooses.
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                key == Qt::Key_PageDown) {
                Kombi1->showPopup();
                return true;
            }
        }
    } else if (watched == Liste1->viewport()) {
        // A double click is one click for this list: its second half would
        // remove the club that has just moved up under the pointer.
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Qt sends a double click as press, release, double click, release. The first release
            // has already removed a club, so the double click is swallowed and the flag makes the
            // release after it disappear as well. The flag is then cleared for the next single
            // click.
            m_ignoreRelease = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_ignoreRelease) {
            m_ignoreRelease = false;
            return true;
        }
    } else if (watched == Liste1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter ||
            key == Qt::Key_Space) {
            // With no current row the index is -1, which remove ignores. The key is consumed in
            // either case, so Return does not travel on to the dialogue and press a default button
            // there.
            remove(Liste1->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OpenLig1Erst() {
    // Asked before the reference list is read, so a refusal leaves LeagueFile and the list as they
    // were.
    if (!MayReplaceLeague("ligaeins.dat")) {
        SetStatus(ReadyText);
        return;
    }
    LeagueFile = ReferenceFile;
    // The list must be read before the dialogue is built, because the constructor copies the names
    // into the combo box just once.
    const Status read = ReadReferenceList();
    if (!read) {
        platform().setHourglass(false);
        Status said = Status::failure(read.message +
                                      "\nOhne die Auswahlliste der Vereine kann die 1. Bundesliga "
                                      "nicht erstellt werden.");
        // The longer message needs a new Status, which knows nothing of the first one, so its
        // answered mark is carried over before the report.
        said.answered = read.answered;
        ReportFailure(said);
        SetStatus(ReadyText);
        return;
    }
    Lig1erst dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}
