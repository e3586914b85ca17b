/*
 * Collects the club names of a new league, writes the league file, and guards an existing league
 * against being replaced unasked. OpenErst2lig asks the names one by one and then shows the form,
 * where each club button asks for its name again. The names live in the global Clubs, not in the
 * form: the fields only mirror it, and SaveCreatedLeague builds the file from it together with
 * ClubCount and LeagueTitle. MayReplaceLeague is meant to run before any of this, and saving does
 * not ask again.
 */
#include "setup/erst2lig.h"

#include "archive/archivieren.h"
#include "core/archive.h"
#include "core/file_io.h"
#include "core/league_store.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "setup/name_entry.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int MaxClubs = 24;
constexpr int NameChars = 24;

// The club buttons keep the names they were given when the form was drawn:
// clubs 1..13 are SSCommand3..15, club 14 is SSCommand2, clubs 15..24 are
// SSCommand17..26.
QString buttonName(int club) {
    // The plain rule, club + 2, would give club 14 the name SSCommand16, which the cancel button
    // carries. Club 13 gives SSCommand15 and club 15 gives SSCommand17.
    return QStringLiteral("SSCommand%1").arg(club == 14 ? 2 : club + 2);
}

} // namespace

Erst2lig::Erst2lig(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ERST2LIG"));
    setWindowTitle(TitleWithLeague(QStringLiteral("Liga erstellen"), LeagueTitle));
    setFixedSize(twipsToPixels(QSize(9120, 6660)));

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setGeometry(rect());
    auto* heading =
        new QLabel(QStringLiteral("2. Bundesliga und andere Ligen erstellen"), SSPanel1);
    QFont bold = heading->font();
    bold.setPointSizeF(12);
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(0, twipsToPixels(120), width(), twipsToPixels(420));

    for (int n = 1; n <= MaxClubs; ++n) {
        // Two columns of twelve: clubs 1 to 12 fall in column 0 and 13 to 24 in column 1. Club 13
        // gets row 0, so it stands at left 4700, top 720; club 24 gets row 11 and top 5340, which
        // ends above the lower buttons at 5880.
        const int column = (n - 1) / 12;
        const int row = (n - 1) % 12;
        const int left = 200 + column * 4500;
        const int top = 720 + row * 420;
        auto* button = new QPushButton(QStringLiteral("Verein %1").arg(n), SSPanel1);
        button->setObjectName(buttonName(n));
        // Push buttons in a QDialog are auto-default, so without this Return in a name field could
        // press a club button.
        button->setAutoDefault(false);
        button->setGeometry(
            QRect(twipsToPixels(QPoint(left, top)), twipsToPixels(QSize(1200, 360))));
        connect(button, &QPushButton::clicked, this, [this, n] { reenter(n); });
        m_buttons[n] = button;

        auto* field = new QLineEdit(SSPanel1);
        field->setObjectName(QStringLiteral("Text%1").arg(n));
        field->setAccessibleName(QStringLiteral("Name des %1. Vereins").arg(n));
        field->setGeometry(
            QRect(twipsToPixels(QPoint(left + 1300, top)), twipsToPixels(QSize(2900, 360))));
        // The fields only show the names; a name changes through its button.
        connect(field, &QLineEdit::textChanged, this, [field, n] {
            // Anything typed is put back at once from Clubs. The setText raises textChanged a
            // second time, but then both texts agree and the exchange ends. New names must
            // therefore be in Clubs before they are shown.
            const QString stored = qs(Clubs[n - 1].Name);
            if (field->text() != stored)
                field->setText(stored);
        });
        m_fields[n] = field;
    }

    SSCommand1 = MakeButton(SSPanel1, "SSCommand1", QStringLiteral("&OK + Speichern"),
                            QRect(200, 5880, 2400, 480));
    connect(SSCommand1, &QPushButton::clicked, this, &Erst2lig::save);

    SSCommand16 = MakeButton(SSPanel1, "SSCommand16", QStringLiteral("&Abbrechen"),
                             QRect(6500, 5880, 2400, 480));
    connect(SSCommand16, &QPushButton::clicked, this, &Erst2lig::cancel);

    showNames();
    CentreForm(this);
}

void Erst2lig::askNames() {
    platform().setHourglass(false);
    // ClubCount is a shared global, so it is limited here to the 24 fields of the form; 0 asks
    // nothing.
    const int count = std::clamp<int>(ClubCount, 0, MaxClubs);
    for (int i = 0; i < count; ++i) {
        NameQuestion q;
        q.prompt =
            QStringLiteral("Bitte %1. Vereinsnamen (Maximal 24 Zeichen) eingeben.").arg(i + 1);
        q.title = QStringLiteral("Vereinsnamen");
        q.preset = QStringLiteral(" ");
        q.posTwips = QPoint(5500, 3500);
        q.maxChars = NameChars;
        // Cancel ends the questions like an emptied field.
        const QString name = AskName(q).value_or(QString());
        // An empty answer is stored too before the loop ends. If the fourth question is cancelled,
        // clubs 1 to 3 keep their new names and club 4 becomes empty.
        Clubs[i].Name = ss(name);
        showNames();
        if (name.isEmpty())
            break;
    }
}

void Erst2lig::reenter(int n) {
    NameQuestion q;
    q.prompt = QStringLiteral("Bitte jetzt den %1. Vereinsnamen eingeben").arg(n);
    q.title = QStringLiteral("Vereinsnamen eingeben");
    // The name as it is, to be corrected; Cancel keeps it.
    q.preset = qs(Clubs[n - 1].Name);
    q.maxChars = NameChars;
    // Any answer given replaces the name, while no value leaves it alone. The storing comes before
    // showNames, which fills the fields from Clubs.
    if (const std::optional<QString> name = AskName(q))
        Clubs[n - 1].Name = ss(*name);
    showNames();
}

void Erst2lig::showNames() {
    for (int n = 1; n <= MaxClubs; ++n)
        m_fields[n]->setText(qs(Clubs[n - 1].Name));
}

void Erst2lig::save() {
    if (const Status s = SaveCreatedLeague(LeagueFile); !s) {
        // The names stay in the dialogue; the user can try again or cancel.
        ReportFailure(s);
        return;
    }
    SetStatus(ReadyText);
    accept();
}

void Erst2lig::cancel() {
    // Nothing is written.
    SetStatus(ReadyText);
    // The base class is named on purpose: the reject of this class ends in cancel, so calling it
    // here would ask again and never finish.
    QDialog::reject();
}

void Erst2lig::reject() {
    int typed = 0;
    // All 24 names are looked at, not just the first ClubCount, as every club button can enter
    // one.
    for (int i = 0; i < MaxClubs; ++i)
        typed += Clubs[i].Name.empty() ? 0 : 1;
    if (typed > 0) {
        const QString text =
            (typed == 1 ? QStringLiteral("Der eingegebene Vereinsname ist noch nicht gespeichert.")
                        : QStringLiteral("Die %1 eingegebenen Vereinsnamen sind noch nicht "
                                         "gespeichert.")
                              .arg(typed)) +
            QString::fromUtf8("\n\nSpeichern, verwerfen oder zurück zur Eingabe?");
        // Saving closes the form itself, and only when the file was written; after a failure the
        // form stays open. Discard leaves the switch and goes on to cancel, Back keeps everything
        // as it is.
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

void OpenErst2lig() {
    Erst2lig dialog(QApplication::activeWindow());
    // The questions come first, so the form opens with the answers already in its fields.
    dialog.askNames();
    platform().runDialog(dialog);
}

Status SaveCreatedLeague(const std::string& file) {
    LeagueData league;
    league.count = ClubCount;
    league.title = LeagueTitle;
    for (int i = 0; i < ClubCount && i < TableSlots; ++i)
        league.clubs[static_cast<std::size_t>(i)] = Clubs[static_cast<std::size_t>(i)];
    return WriteNewLeague(file, league, DateToday());
}

namespace {

// The season's results are in no archive entry: archive first, go on
// without, or cancel. True when the league may be created.
bool archiveBeforeReplacing(const std::string& file) {
    LeagueData old;
    // A league file that cannot be read does not stop the question: the quoted file name then
    // stands in for the title, and the label suggested below is built from LeagueTitle.
    const bool named = ReadLeagueFile(file, old).ok();
    const QString title = TitleWithLeague(QStringLiteral("Liga erstellen"), LeagueTitle);
    const QString text =
        QString::fromUtf8("Die Ergebnisse der laufenden Saison der Liga „%1“ stehen noch nicht "
                          "im Saisonarchiv. Wird die Liga neu erstellt, sind Tabelle und "
                          "Ergebnisse dieser Saison nicht mehr aufzurufen.\n\nSoll die Saison "
                          "zuerst archiviert werden?")
            .arg(named ? qs(old.title) : qs(file_io::quotedName(file)));
    platform().setHourglass(false);
    switch (platform().choice(text, title,
                              {QStringLiteral("&Archivieren"),
                               QStringLiteral("&Ohne Archivieren erstellen"),
                               QStringLiteral("Abbre&chen")})) {
    case 0: {
        std::string label;
        if (AskArchiveLabel(QStringLiteral("Unter welcher Bezeichnung soll die Saison "
                                           "archiviert werden?"),
                            title, SeasonLabelToday(named ? old.title : LeagueTitle),
                            label) != LabelAnswer::Given)
            return false;
        // The old league is given up only after the archiving has succeeded. Without a label, or
        // after a failure here, the answer is false and the caller creates nothing.
        if (!ArchiveSeasonUnder(file, label, true, title)) {
            platform().message(QStringLiteral("Die Liga wird nicht neu erstellt."), title,
                               Platform::Icon::Warning);
            return false;
        }
        return true;
    }
    case 1:
        return true;
    // Whatever is neither of the first two buttons counts as cancel, so the old league stays.
    default:
        return false;
    }
}

} // namespace

bool MayReplaceLeague(const std::string& file) {
    if (!LeagueFileExists(file))
        return true;
    // A broken results file leaves the question below to say what is lost.
    bool notArchived = false;
    if (SeasonNotArchived(file, ArchiveFolder, notArchived) && notArchived)
        return archiveBeforeReplacing(file);
    LeagueData old;
    QString text;
    // An unreadable file is not replaced silently: the reason it could not be read opens the
    // question.
    if (const Status s = ReadLeagueFile(file, old); !s) {
        text = qs(s.message) +
               QString::fromUtf8("\n\nSoll die Datei durch die neue Liga ersetzt werden?");
    } else {
        int games = 0;
        // The points count the games, as each game gives a club two in all, such as 2:0 or 1:1.
        // With 18 clubs of 34 games each, the sum is 18 * 34 = 612, which halves to 306 games.
        for (int i = 0; i < old.count; ++i)
            games += (old.clubs[i].PlusPoints + old.clubs[i].MinusPoints) / 2;
        // Every game is counted by both its clubs.
        games /= 2;
        // A league without games holds no results to lose, so no question is asked.
        if (games <= 0)
            return true;
        text = QString::fromUtf8("Die Liga „%1“ ist schon erstellt und enthält %2 mit %3 "
                                 "Vereinen.\nWird sie neu erstellt, gehen alle Ergebnisse "
                                 "verloren.\n\nSoll die Liga trotzdem neu erstellt werden?")
                   .arg(qs(old.title), games == 1 ? QStringLiteral("1 Spiel")
                                                  : QStringLiteral("%1 Spiele").arg(games))
                   .arg(old.count);
    }
    platform().setHourglass(false);
    return platform().question(text,
                               TitleWithLeague(QStringLiteral("Liga erstellen"), LeagueTitle));
}
