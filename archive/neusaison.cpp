/*
 * Puts together a league's next season from ticks and typed names and writes it only once the
 * running season is in the archive. NextSeasonCommand reads the league and the names to offer and
 * hands both to the dialog. The widgets hold the state: a tick in Liste1 means relegated, Liste2
 * holds the promoted clubs, and kept() and promoted() read them afresh for the counts, the size
 * limit and the new season. begin() keeps a fixed order: build the season in memory, find or make
 * the archive entry, then writeNext(). A step that fails or is cancelled leaves the dialog open.
 */
#include "archive/neusaison.h"

#include "archive/archivieren.h"
#include "core/archive.h"
#include "core/data_file.h"
#include "core/file_io.h"
#include "core/name_list.h"
#include "core/read_limits.h"
#include "core/results_file.h"
#include "core/schedule.h"
#include "platform/platform.h"
#include "platform/quiet_widgets.h"
#include "platform/text_qt.h"
#include "setup/name_entry.h"
#include "shell/status_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <set>

namespace {

const QString kTitle = QString::fromUtf8("Nächste Saison");

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QString clubLine(int position, const std::string& name) {
    return QStringLiteral("%1. ").arg(position) + qs(name);
}

// Offered as promoted clubs: the reference list and the clubs of the
// program's other leagues. A list that cannot be read offers nothing; the
// name can still be typed.
std::vector<std::string> offeredNames(const std::string& leagueFile) {
    std::vector<std::string> names;
    std::string bytes;
    std::int16_t count = 0;
    // Either failure empties the list, so names parsed before an error are not offered.
    if (!ReadDataFile("referenz.dat", bytes, read_limits::NameListBytes) ||
        !ParseNameList(bytes, "referenz.dat", count, names))
        names.clear();
    for (const char* file : {"ligaeins.dat", "ligazwei.dat", "ligaregi.dat", "ligaamat.dat"}) {
        LeagueData other;
        // The league's own file is skipped, as its clubs cannot be promoted into it. A league that
        // cannot be read is passed over without a message.
        if (file == leagueFile || !ReadLeagueFile(file, other))
            continue;
        // Only the first count slots of clubs are taken; count may be smaller than the array.
        for (int i = 0; i < other.count; ++i)
            names.push_back(other.clubs[static_cast<std::size_t>(i)].Name);
    }
    // unique() drops only neighbours that are equal, so the names must be sorted first. A club in
    // both the reference list and a league then appears once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace

Neusaison::Neusaison(std::string leagueFile, LeagueData league,
                     const std::vector<std::string>& offered, QWidget* parent)
    : QDialog(parent), m_file(std::move(leagueFile)), m_league(std::move(league)) {
    setObjectName(QStringLiteral("NEUSAISON"));
    setWindowTitle(kTitle + QStringLiteral(" – ") + qs(m_league.title));

    SSPanel1 = new QLabel(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setMargin(6);

    Liste1 = new CalmFocusList(this);
    Liste1->setObjectName(QStringLiteral("Liste1"));
    Liste1->setAccessibleName(QStringLiteral("Vereine, angekreuzt: Absteiger"));
    const std::vector<std::string> order = ClubsInTableOrder(m_league);
    const int down = UsualRelegation(static_cast<int>(order.size()));
    std::set<std::string> inLeague(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto* item = new QListWidgetItem(clubLine(static_cast<int>(i) + 1, order[i]), Liste1);
        // The row's text starts with the position, so the bare name is kept as item data; kept()
        // and addPromoted() read it from there.
        item->setData(Qt::UserRole, qs(order[i]));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Ticks the last `down` rows. With 18 clubs and down at 3 the bound is 15, so indexes 15
        // to 17, places 16 to 18, are ticked.
        item->setCheckState(static_cast<int>(i) >= static_cast<int>(order.size()) - down
                                ? Qt::Checked
                                : Qt::Unchecked);
    }
    // The first club is the current one, as Qt's list would make it on the
    // first focus; made now, the focus has nothing to add but its mark.
    if (Liste1->count() > 0)
        Liste1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    Liste1->setMinimumSize(twipsToPixels(QSize(4200, 4800)));

    Kombi1 = new MeasuredOnceBox(this);
    Kombi1->setObjectName(QStringLiteral("Kombi1"));
    Kombi1->setAccessibleName(QStringLiteral("Aufsteiger"));
    Kombi1->setEditable(true);
    // Qt would otherwise add a typed text to the box's own list on Enter; the name belongs in
    // Liste2, where addPromoted() puts it after its checks.
    Kombi1->setInsertPolicy(QComboBox::NoInsert);
    // One insertion for all names: the editable box's completer follows each one.
    QStringList names;
    names.reserve(static_cast<qsizetype>(offered.size()));
    for (const std::string& name : offered)
        if (!inLeague.count(name))
            names << qs(name);
    Kombi1->addItems(names);
    // Filling the box selects its first name; -1 takes that back, so that Enter does not add a
    // club nobody chose.
    Kombi1->setCurrentIndex(-1);
    // Twice the allowed length may be typed, since addPromoted() tidies the text first and then
    // cuts it to NameChars.
    Kombi1->lineEdit()->setMaxLength(static_cast<int>(read_limits::NameChars) * 2);

    Liste2 = new CalmFocusList(this);
    Liste2->setObjectName(QStringLiteral("Liste2"));
    Liste2->setAccessibleName(QStringLiteral("Aufsteiger der neuen Saison"));
    Liste2->setMinimumSize(twipsToPixels(QSize(4200, 3000)));

    SSCommand1 = button(this, "SSCommand1", "&Hinzufügen");
    SSCommand2 = button(this, "SSCommand2", "&Entfernen");
    SSCommand3 = button(this, "SSCommand3", "Neue Saison &beginnen");
    SSCommand4 = button(this, "SSCommand4", "&Abbrechen");
    // Enter in the name field adds the club; beginning the season takes a click.
    SSCommand1->setDefault(true);

    auto* clubs = new QLabel(QStringLiteral("Vereine, Absteiger an&kreuzen:"), this);
    clubs->setBuddy(Liste1);
    auto* up = new QLabel(QStringLiteral("Auf&steiger:"), this);
    up->setBuddy(Kombi1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(SSPanel1, 0, 0, 1, 3);
    grid->addWidget(clubs, 1, 0);
    grid->addWidget(up, 1, 1, 1, 2);
    grid->addWidget(Liste1, 2, 0, 4, 1);
    grid->addWidget(Kombi1, 2, 1);
    grid->addWidget(SSCommand1, 2, 2);
    grid->addWidget(Liste2, 3, 1);
    grid->addWidget(SSCommand2, 3, 2, Qt::AlignTop);
    grid->addWidget(SSCommand3, 4, 1, 1, 2);
    grid->addWidget(SSCommand4, 5, 1, 1, 2);

    // Connected after the rows are filled, so setting the first ticks does not call showCounts()
    // for each row.
    connect(Liste1, &QListWidget::itemChanged, this, [this] { showCounts(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { addPromoted(); });
    connect(SSCommand2, &QPushButton::clicked, this, &Neusaison::removePromoted);
    connect(Liste2, &QListWidget::itemActivated, this, &Neusaison::removePromoted);
    connect(SSCommand3, &QPushButton::clicked, this, &Neusaison::begin);
    connect(SSCommand4, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the panel its text before the size hint is taken; the fixed size has to leave room for
    // it.
    showCounts();
    setFixedSize(sizeHint());
    CentreForm(this);
}

// Goes through the rows from top to bottom, so the clubs that stay keep their table order.
std::vector<std::string> Neusaison::kept() const {
    std::vector<std::string> names;
    for (int i = 0; i < Liste1->count(); ++i)
        if (Liste1->item(i)->checkState() != Qt::Checked)
            names.push_back(ss(Liste1->item(i)->data(Qt::UserRole).toString()));
    return names;
}

std::vector<std::string> Neusaison::promoted() const {
    std::vector<std::string> names;
    // Rows of Liste2 are bare names, without a position, so the text itself can be used.
    for (int i = 0; i < Liste2->count(); ++i)
        names.push_back(ss(Liste2->item(i)->text()));
    return names;
}

void Neusaison::showCounts() {
    const std::size_t stay = kept().size();
    // Only the clubs that stay are counted; the relegated ones are the rest. 18 clubs with 3
    // ticked and 2 promoted read 15, 3, 2 and 17 for the new season.
    const std::size_t down = static_cast<std::size_t>(Liste1->count()) - stay;
    const std::size_t up = static_cast<std::size_t>(Liste2->count());
    SSPanel1->setText(QStringLiteral("%1 Vereine bleiben, %2 steigen ab, %3 steigen auf: "
                                     "%4 Vereine in der neuen Saison")
                          .arg(stay)
                          .arg(down)
                          .arg(up)
                          .arg(stay + up));
}

bool Neusaison::addPromoted() {
    // The tidied and cut name is the one tested and stored, so the comparisons below see exactly
    // what Liste2 would hold.
    const QString name = CutName(TidyTypedName(Kombi1->currentText()).trimmed(),
                                 static_cast<int>(read_limits::NameChars));
    if (name.isEmpty()) {
        platform().beep();
        return false;
    }
    auto refuse = [&](const QString& text) {
        platform().message(text, kTitle, Platform::Icon::Warning);
        return false;
    };
    if (const QString problem = NameProblem(name); !problem.isEmpty())
        return refuse(problem);
    // Ticked clubs are compared as well: one that is being relegated cannot come back as promoted,
    // it has to be unticked instead.
    for (int i = 0; i < Liste1->count(); ++i)
        if (Liste1->item(i)->data(Qt::UserRole).toString() == name)
            return refuse(QString::fromUtf8("„%1“ spielt schon in dieser Liga. Ein Verein, der "
                                            "bleiben soll, wird bei den Absteigern nicht "
                                            "angekreuzt.")
                              .arg(name));
    if (!Liste2->findItems(name, Qt::MatchExactly).isEmpty())
        return refuse(QString::fromUtf8("„%1“ steht schon bei den Aufsteigern.").arg(name));
    // Tested before adding, hence >=: when the clubs that stay and the promoted ones already fill
    // TableSlots, one more is refused.
    if (kept().size() + static_cast<std::size_t>(Liste2->count()) >=
        static_cast<std::size_t>(TableSlots))
        return refuse(QString::fromUtf8("Eine Liga hat höchstens %1 Vereine; es kann kein "
                                        "Aufsteiger mehr hinzukommen.")
                          .arg(TableSlots));
    Liste2->addItem(name);
    // Clears both the selection and the typed text, ready for the next name.
    Kombi1->setCurrentIndex(-1);
    Kombi1->clearEditText();
    showCounts();
    return true;
}

void Neusaison::removePromoted() {
    const int row = Liste2->currentRow();
    if (row < 0) {
        platform().beep();
        return;
    }
    // takeItem() only removes the row from the list and hands the item over, so it has to be
    // deleted here.
    delete Liste2->takeItem(row);
    showCounts();
}

void Neusaison::begin() {
    LeagueData next;
    // Built in memory before anything is archived, so a set of clubs that is refused leaves the
    // archive as it was.
    if (const Status s = BuildNextSeason(m_league.title, kept(), promoted(), next); !s) {
        platform().message(qs(s.message), kTitle, Platform::Icon::Warning);
        return;
    }
    // Nothing of this season is lost: it goes into the archive first, or the
    // new season does not begin. A season the archive holds already (archived
    // at the season end) is not stored a second time under another label.
    std::string label;
    // Needed as an argument only; what decides below is whether label was filled with the name of
    // an existing entry.
    bool notArchived = true;
    // A results file that cannot be checked leaves it to the label question.
    if (!SeasonNotArchived(m_file, ArchiveFolder, notArchived, &label))
        label.clear();
    if (!label.empty()) {
        writeNext(next, label);
        return;
    }
    const LabelAnswer answer = AskArchiveLabel(
        QString::fromUtf8("Vor der neuen Saison wird diese archiviert. Unter welcher Bezeichnung "
                          "soll sie ins Archiv?"),
        kTitle, SeasonLabelToday(m_league.title), label);
    // AskArchiveLabel has already said why, so there is no second message; the dialog stays open
    // for another try.
    if (answer == LabelAnswer::Refused)
        return;
    const QString notBegun = QString::fromUtf8("Die neue Saison wird nicht begonnen; die Liga "
                                               "bleibt, wie sie ist.");
    if (answer == LabelAnswer::Cancelled) {
        platform().message(QString::fromUtf8("Die laufende Saison ist nicht archiviert. ") +
                               notBegun,
                           kTitle, Platform::Icon::Information);
        return;
    }
    // True comes back only when the entry is written. A "Nein" to replacing an entry therefore
    // stops the new season as well.
    if (!ArchiveSeasonUnder(m_file, label, true, kTitle)) {
        platform().message(notBegun, kTitle, Platform::Icon::Warning);
        return;
    }
    writeNext(next, label);
}

void Neusaison::writeNext(const LeagueData& next, const std::string& label) {
    // Looked up before writing, because the old schedule is removed along with it and could not be
    // found afterwards.
    const bool hadSchedule = file_io::exists(ScheduleFileName(m_file));
    if (const Status s = WriteNextSeason(m_file, next, DateToday()); !s) {
        // At this point the old season is in the archive but the new one has not begun; the
        // message names the label so the user knows both.
        ReportFailure(Status::failure(s.message + "\n\nDie alte Saison ist als „" + label +
                                      "“ archiviert; die neue Saison ist nicht begonnen."));
        return;
    }
    platform().message(
        QString::fromUtf8("Die neue Saison „%1“ beginnt mit %2 Vereinen; Tabelle "
                          "und Ergebnisse sind leer.")
                .arg(qs(next.title))
                .arg(next.count) +
            QString::fromUtf8(" Die alte Saison steht als „%1“ im Archiv.").arg(qs(label)) +
            (hadSchedule ? QString::fromUtf8(" Der Spielplan der alten Saison ist "
                                             "entfernt; er steht im Archiv.")
                         : QString()),
        kTitle, Platform::Icon::Information);
    // The only place where the dialog closes as accepted, reached after the new season is written.
    accept();
}

void NextSeasonCommand(const std::string& leagueFile) {
    LeagueData league;
    if (const Status s = ReadLeagueFile(leagueFile, league); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    // The dialog gets its own copies of the file name and the league, so its work does not depend
    // on these variables.
    Neusaison dialog(leagueFile, league, offeredNames(leagueFile), QApplication::activeWindow());
    platform().runDialog(dialog);
    SetStatus(ReadyText);
}
