/*
 * Shows a panel with a caption and a button for each user league slot. A press chooses that league
 * or, while MenuMode is ModeRename, asks for a new name. Slots count from 1 but m_names from 0,
 * and setCaption keeps the label, OtherLeagueNames and the button's texts in step. A choice goes
 * into LeagueFile, LeagueTitle and m_chosen, and OpenAnligen starts the command once the dialogue
 * is gone.
 */
#include "setup/anligen.h"

#include "core/league_names.h"
#include "core/league_store.h"
#include "core/read_limits.h"
#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "setup/name_entry.h"
#include "shell/dialogs.h"
#include "shell/dispatch.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

struct SlotPlace {
    int left;
    int top;
    int width;
};

// Slot k's panel, in twips; every panel is 495 high.
SlotPlace slotPlace(int slot) {
    static const int lefts4[] = {100, 2400, 4700, 7000};
    if (slot == 1)
        return {3600, 500, 2200};
    // Slots 2 to 25 fill six rows of four. Slot 7 has i = 5, so it stands in the second column and
    // second row, at left 2400 and top 1100 + 600 = 1700.
    if (slot <= 25) {
        const int i = slot - 2;
        return {lefts4[i % 4], 1100 + 600 * (i / 4), 2200};
    }
    if (slot <= 27)
        return {slot == 26 ? 2400 : 4700, 4700, 2200};
    static const int lefts3[] = {100, 3200, 6300};
    // Only slots 28 to 30 may arrive here, as the array has three entries. A higher slot count
    // needs new places first.
    return {lefts3[slot - 28], 5300, 3000};
}

// Slots 1-3 and 10-30 have room for 17 characters; 4-9 take the name whole.
bool hasNameLimit(int slot) {
    return slot <= 3 || slot >= 10;
}

} // namespace

Anligen::Anligen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ANLIGEN"));
    setWindowTitle(QStringLiteral("Andere Ligen"));
    setFixedSize(twipsToPixels(QSize(9405, 6585)));
    PlaceForm(this, 90, 345);

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setGeometry(rect());
    auto* heading = new QLabel(QStringLiteral("Andere Ligen"), SSPanel1);
    heading->setFont(boldFont(font(), 13.5));
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading->setGeometry(0, twipsToPixels(60), width(), twipsToPixels(420));

    for (int k = 1; k <= UserLeagueSlots; ++k) {
        const SlotPlace place = slotPlace(k);
        auto* panel = new QFrame(SSPanel1);
        // SSPanel1 is the frame around everything, so the panel names run one ahead of the slots:
        // slot 1 has SSPanel2 but SSCommand1.
        panel->setObjectName(QStringLiteral("SSPanel%1").arg(k + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setGeometry(QRect(twipsToPixels(QPoint(place.left, place.top)),
                                 twipsToPixels(QSize(place.width, 495))));
        // The button sits near the right edge of its panel. The label starts at 60 and is
        // buttonLeft - 90 wide, so it ends 30 twips before the button: 60 + 1710 = 1770 against
        // 1800.
        const int buttonLeft = place.width == 3000 ? 2590 : 1800;
        auto* label = new QLabel(panel);
        // Names are typed by the user, and plain text keeps Qt from reading one that looks like
        // markup as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(twipsToPixels(60), 0, twipsToPixels(buttonLeft - 90), panel->height());
        auto* button = new QPushButton(panel);
        button->setObjectName(QStringLiteral("SSCommand%1").arg(k));
        button->setAutoDefault(false);
        button->setGeometry(
            QRect(twipsToPixels(QPoint(buttonLeft, 98)), twipsToPixels(QSize(300, 300))));
        // k is captured by value, so each button keeps its own slot number after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, k] { slotPressed(k); });
        m_panels[k] = panel;
        m_captions[k] = label;
        m_buttons[k] = button;
    }

    SSCommand32 = new QPushButton(QString::fromUtf8("&Namen ändern"), SSPanel1);
    SSCommand33 = new QPushButton(QString::fromUtf8("&Änderung beenden"), SSPanel1);
    SSCommand32->setObjectName(QStringLiteral("SSCommand32"));
    SSCommand33->setObjectName(QStringLiteral("SSCommand33"));
    SSCommand32->setGeometry(
        QRect(twipsToPixels(QPoint(240, 5970)), twipsToPixels(QSize(2295, 390))));
    SSCommand33->setGeometry(
        QRect(twipsToPixels(QPoint(2610, 5970)), twipsToPixels(QSize(2295, 390))));
    for (QPushButton* b : {SSCommand32, SSCommand33}) {
        b->setAutoDefault(false);
        b->setFont(boldFont(font(), 9.75));
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, Status3::DarkRed);
        b->setPalette(p);
    }
    SSCommand32->setToolTip(
        QString::fromUtf8("Danach den Knopf der Liga anklicken, die einen neuen Namen bekommt"));
    SSCommand33->setToolTip(QString::fromUtf8("Die Knöpfe wählen wieder eine Liga"));
    // This only switches the mode. The renaming happens at the next slot press, and the mode stays
    // on, so several leagues can be renamed in a row.
    connect(SSCommand32, &QPushButton::clicked, this, [] { MenuMode = ModeRename; });
    connect(SSCommand33, &QPushButton::clicked, this, &Anligen::endRenaming);

    SSCommand31 = new QPushButton(SSPanel1);
    SSCommand31->setObjectName(QStringLiteral("SSCommand31"));
    SSCommand31->setAutoDefault(false);
    const QSize door = twipsToPixels(QSize(600, 600));
    SSCommand31->setGeometry(QRect(twipsToPixels(QPoint(8295, 5880)), door));
    SSCommand31->setIcon(SharedIcon(QStringLiteral(":/pictures/door.svg")));
    SSCommand31->setIconSize(door * 0.8);
    SSCommand31->setAccessibleName(QString::fromUtf8("Schließen"));
    SSCommand31->setToolTip(QString::fromUtf8("Schließen"));
    connect(SSCommand31, &QPushButton::clicked, this, &Anligen::reject);

    // endRenaming puts this mode back, so it has to be noted before the user can press "Namen
    // ändern".
    m_modeBeforeRenaming = MenuMode;

    const Status read = ReadLeagueNames(m_names);
    // Remembered for rename, which then changes the name in memory only and does not write the
    // file.
    m_keepNamesFile = read.answered;
    const std::vector<std::string>& defaults = DefaultLeagueNames();
    if (!read) {
        // Keep what could be read; the other slots get their usual names.
        for (std::size_t i = m_names.size(); i < defaults.size(); ++i)
            m_names.push_back(defaults[i]);
    }
    // Entries left from an earlier opening are cleared before setCaption fills the slots again.
    // Slots beyond the end of m_names get an empty caption.
    OtherLeagueNames = {};
    for (int k = 1; k <= UserLeagueSlots; ++k)
        setCaption(k, k <= int(m_names.size()) ? qs(m_names[k - 1]) : QString());

    platform().setHourglass(false);
    if (!read)
        ReportFailure(Status::failure(read.message +
                                      "\nDie Ligen, deren Namen nicht gelesen werden "
                                      "konnten, tragen ihre vorgegebenen Namen."));
    SetStatus(QStringLiteral("Andere Ligen: ") + qs(SavedStatus));
}

QString Anligen::caption(int slot) const {
    return m_captions[slot]->text();
}

void Anligen::setCaption(int slot, const QString& name) {
    m_captions[slot]->setText(name);
    OtherLeagueNames[slot] = ss(name);
    // Only the tooltip and the accessible name use the substitute text. The label and
    // OtherLeagueNames keep the blank name, so "ohne Namen" never becomes a league title.
    const QString shown = name.trimmed().isEmpty() ? QStringLiteral("ohne Namen") : name;
    m_buttons[slot]->setAccessibleName(QStringLiteral("Liga %1: %2").arg(slot).arg(shown));
    m_buttons[slot]->setToolTip(shown);
}

void Anligen::slotPressed(int slot) {
    if (MenuMode == ModeRename) {
        rename(slot);
        return;
    }
    LeagueFile = UserLeagueFile(slot);
    // The title is taken from the caption, so a name that was changed but not written to the file
    // applies here as well.
    LeagueTitle = ss(caption(slot));
    m_chosen = slot;
    // The command opens its own window (or shows the table): this one gives
    // way first.
    SetStatus(ReadyText);
    done(QDialog::Accepted);
}

void Anligen::rename(int slot) {
    NameQuestion q;
    q.prompt =
        hasNameLimit(slot)
            ? QStringLiteral("Bitte den gewünschten Liganamen eingeben      (Max. 17 Zeichen)")
            : QStringLiteral("Bitte den gewünschten Liganamen eingeben");
    q.title = QStringLiteral("Liganamen");
    // The name as it is, to be corrected; Cancel keeps it.
    q.preset = caption(slot);
    q.posTwips = QPoint(5500, 3500);
    // Slots 4-9 take the name whole, up to what the names file may hold.
    q.maxChars = hasNameLimit(slot) ? 17 : int(read_limits::NameChars);
    const std::optional<QString> answer = AskName(q);
    if (!answer)
        return;
    const QString name = *answer;
    // The caption and m_names change before anything is written. If the write fails, the new name
    // still holds while the dialogue is open.
    setCaption(slot, name);

    // A file with fewer names grows to all slots, or the new name would be
    // lost at the next opening.
    if (int(m_names.size()) < slot)
        m_names.resize(UserLeagueSlots);
    m_names[slot - 1] = ss(name);
    if (m_keepNamesFile) {
        // Writing would put the usual names over the ones in the kept file.
        platform().message(
            QString::fromUtf8("Die Datei „%1“ bleibt, wie sie ist (UTF-8): Der neue Name gilt "
                              "nur, bis dieses Fenster geschlossen wird.")
                .arg(QString::fromLatin1(LeagueNamesFile)),
            QStringLiteral("Liganamen"), Platform::Icon::Warning);
        return;
    }
    if (const Status s = WriteLeagueNames(m_names); !s)
        ReportFailure(s);
}

void Anligen::endRenaming() {
    // The test makes this harmless when no renaming is under way, so reject can call it without
    // checking.
    if (MenuMode == ModeRename)
        MenuMode = m_modeBeforeRenaming;
}

// Leaving without a choice must also end the renaming mode, since MenuMode is global and would
// outlast the dialogue.
void Anligen::reject() {
    endRenaming();
    SetStatus(ReadyText);
    QDialog::reject();
}

void OpenAnligen() {
    // slot is declared outside the block because it must outlive the dialogue, which is destroyed
    // at the closing brace.
    int slot = 0;
    {
        Anligen dialog(QApplication::activeWindow());
        platform().runDialog(dialog);
        slot = dialog.chosenSlot();
    }
    // The dialogue has closed before the command opens its own.
    if (slot > 0) {
        // Local copies keep the arguments unchanged even if the command assigns LeagueFile or
        // LeagueTitle while it runs.
        const std::string file = LeagueFile;
        const std::string title = LeagueTitle;
        RunLeagueCommand(file, title, CreationPath::ClubCount);
    }
}
