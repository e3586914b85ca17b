/*
 * Runs the schedule dialogue on one optional Schedule, m_schedule, and its file m_file. The
 * constructor loads and checks the file, and refresh then derives the day list, the pairings, the
 * panel text and the enabled buttons from m_schedule. The editing slots read the selection, ask
 * where needed, copy the schedule, change it in place, commit and refresh. generate instead writes
 * the new schedule first and adopts it only on success. showDays and showClub close the dialogue
 * before they draw copies in the table window.
 */
#include "schedule/spielplan.h"

#include "core/file_io.h"
#include "core/league_store.h"
#include "core/schedule_text.h"
#include "output/screen_medium.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "print/printing.h"
#include "shell/child.h"
#include "shell/status_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Spielplan");

// day counts from 0 and the caption from 1: day 4 without a date gives "5. Spieltag", with nothing
// after it.
QString dayCaption(const Schedule& s, int day) {
    QString caption = QStringLiteral("%1. Spieltag").arg(day + 1);
    const std::string& date = s.days[static_cast<std::size_t>(day)].date;
    if (!date.empty())
        caption += QStringLiteral("  ") + qs(date);
    return caption;
}

QString dash() {
    return QString::fromUtf8(" – ");
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// "ligaeins-spielplan.pdf": beside the league's own PDF, not in its place.
std::string schedulePdf() {
    std::string name = pdfFileName(LeagueFile);
    // The text goes in before the last four characters, the ".pdf": in "ligaeins.pdf" with its 12
    // characters that is index 8. The name must have at least four characters, because the
    // position is unsigned.
    name.insert(name.size() - 4, "-spielplan");
    return name;
}

// One club with a plus or minus point is enough to count the league as started. generate uses this
// only to decide what to ask.
bool leagueHasGames() {
    for (int i = 0; i < ClubCount; ++i)
        if (Clubs[i].PlusPoints != 0 || Clubs[i].MinusPoints != 0)
            return true;
    return false;
}

} // namespace

Spielplan::Spielplan(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SPIELPLAN"));
    setWindowTitle(kTitle + QString::fromUtf8(" – ") + qs(LeagueTitle));
    m_file = ScheduleFileName(LeagueFile);

    SSPanel1 = new QLabel(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setWordWrap(true);
    SSPanel1->setMargin(6);

    Kombi1 = new QComboBox(this);
    Kombi1->setObjectName(QStringLiteral("Kombi1"));
    Kombi1->setAccessibleName(QStringLiteral("Spieltag"));
    Kombi2 = new QComboBox(this);
    Kombi2->setObjectName(QStringLiteral("Kombi2"));
    Kombi2->setAccessibleName(QStringLiteral("Verein"));
    Liste1 = new QListWidget(this);
    Liste1->setObjectName(QStringLiteral("Liste1"));
    Liste1->setAccessibleName(QStringLiteral("Paarungen"));
    Liste1->setMinimumSize(twipsToPixels(QSize(5400, 3600)));

    SSCommand1 = button(this, "SSCommand1", "Spielplan &erstellen");
    SSCommand2 = button(this, "SSCommand2", "&Heim/Gast tauschen");
    SSCommand3 = button(this, "SSCommand3", "&Verlegen …");
    SSCommand4 = button(this, "SSCommand4", "&Datum …");
    SSCommand5 = button(this, "SSCommand5", "Daten &wöchentlich …");
    SSCommand6 = button(this, "SSCommand6", "Spieltage an&zeigen");
    SSCommand7 = button(this, "SSCommand7", "Verein anzei&gen");
    SSCommand8 = button(this, "SSCommand8", "Als &Textdatei");
    SSCommand9 = button(this, "SSCommand9", "Dr&ucken");
    SSCommand10 = button(this, "SSCommand10", "&Schließen");

    auto* dayLabel = new QLabel(QStringLiteral("S&pieltag:"), this);
    dayLabel->setBuddy(Kombi1);
    auto* clubLabel = new QLabel(QStringLiteral("Ve&rein:"), this);
    clubLabel->setBuddy(Kombi2);

    auto* grid = new QGridLayout(this);
    grid->addWidget(SSPanel1, 0, 0, 1, 3);
    grid->addWidget(dayLabel, 1, 0);
    grid->addWidget(Kombi1, 1, 1);
    grid->addWidget(clubLabel, 2, 0);
    grid->addWidget(Kombi2, 2, 1);
    grid->addWidget(Liste1, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {SSCommand1, SSCommand2, SSCommand3, SSCommand4, SSCommand5, SSCommand6,
                           SSCommand7, SSCommand8, SSCommand9})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(SSCommand10);
    grid->addLayout(buttons, 1, 2, 3, 1);

    connect(SSCommand1, &QPushButton::clicked, this, &Spielplan::generate);
    connect(SSCommand2, &QPushButton::clicked, this, &Spielplan::swapPairing);
    connect(SSCommand3, &QPushButton::clicked, this, &Spielplan::movePairing);
    connect(SSCommand4, &QPushButton::clicked, this, &Spielplan::setDate);
    connect(SSCommand5, &QPushButton::clicked, this, &Spielplan::spreadDates);
    connect(SSCommand6, &QPushButton::clicked, this, &Spielplan::showDays);
    connect(SSCommand7, &QPushButton::clicked, this, &Spielplan::showClub);
    connect(SSCommand8, &QPushButton::clicked, this, &Spielplan::writeText);
    connect(SSCommand9, &QPushButton::clicked, this, &Spielplan::print);
    connect(SSCommand10, &QPushButton::clicked, this, &Spielplan::close);
    // A newly chosen matchday rebuilds the list. fillDays blocks this signal while it refills
    // Kombi1, which is why refresh calls showPairings itself.
    connect(Kombi1, &QComboBox::currentIndexChanged, this, [this] { showPairings(); });

    // showClub passes the row of Kombi2 on as the club's index in the schedule, so the rows must
    // keep the order of leagueNames, from which generate builds its schedule.
    for (const std::string& name : leagueNames())
        Kombi2->addItem(qs(name));

    if (file_io::exists(m_file)) {
        // The file is read into a local first, so m_schedule stays empty unless the file is
        // readable and also fits the clubs. An empty m_schedule leaves only "Spielplan erstellen"
        // and "Schließen" usable.
        Schedule read;
        if (const Status s = ReadScheduleFile(m_file, read); !s) {
            ReportFailure(Status::failure(
                s.message +
                "\n\nDer Spielplan kann mit „Spielplan erstellen“ neu erstellt werden."));
        } else if (!ScheduleFitsLeague(read, leagueNames())) {
            platform().message(
                QString::fromUtf8(
                    "Der Spielplan %1 passt nicht mehr zur Liga: Ihre Vereine sind nicht mehr "
                    "dieselben wie bei seiner Erstellung.\n\nBitte den Spielplan mit "
                    "„Spielplan erstellen“ neu erstellen.")
                    .arg(qs(file_io::quotedName(m_file))),
                kTitle, Platform::Icon::Warning);
        } else {
            m_schedule = std::move(read);
        }
    }
    refresh(0);
}

std::vector<std::string> Spielplan::leagueNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < ClubCount; ++i)
        names.push_back(Clubs[i].Name);
    return names;
}

// -1 stands for no day. The callers test for it before they index days, and it also protects them
// from dereferencing an empty m_schedule.
int Spielplan::chosenDay() const {
    return m_schedule ? Kombi1->currentIndex() : -1;
}

int Spielplan::chosenPairing() const {
    const int day = chosenDay();
    const int row = Liste1->currentRow();
    // Idle clubs are listed below the pairings, so the row alone is not enough: with 8 pairings,
    // rows 0 to 7 are pairings and row 8 gives -1. The day is tested first because it indexes
    // days.
    if (day < 0 || row < 0 ||
        row >= static_cast<int>(m_schedule->days[static_cast<std::size_t>(day)].pairings.size()))
        return -1;
    return row;
}

void Spielplan::fillDays(int day) {
    // Clearing and refilling would otherwise emit currentIndexChanged and run showPairings on a
    // half-filled list.
    const QSignalBlocker block(Kombi1);
    Kombi1->clear();
    if (m_schedule)
        for (int d = 0; d < static_cast<int>(m_schedule->days.size()); ++d)
            Kombi1->addItem(dayCaption(*m_schedule, d));
    // The wanted day may no longer exist, for example after a change was taken back. With 34 days,
    // 34 becomes 33 and -1 becomes 0. The count is tested first because clamp needs an upper bound
    // that is not below the lower one.
    if (Kombi1->count() > 0)
        Kombi1->setCurrentIndex(std::clamp(day, 0, Kombi1->count() - 1));
}

// The order matters: showPairings reads the day that fillDays has set and selects row 0 itself, so
// the wanted row can only be set afterwards. A row of -1 or one past the end keeps that first
// selection.
void Spielplan::refresh(int day, int row) {
    fillDays(day);
    showPairings();
    if (row >= 0 && row < Liste1->count())
        Liste1->setCurrentRow(row);
    const bool has = m_schedule.has_value();
    // These slots work on an existing schedule. SSCommand1 and SSCommand10 are left out so that a
    // schedule can be created and the dialogue closed without one.
    for (QPushButton* b : {SSCommand2, SSCommand3, SSCommand4, SSCommand5, SSCommand6, SSCommand7,
                           SSCommand8, SSCommand9})
        b->setEnabled(has);
    Kombi1->setEnabled(has);
    Kombi2->setEnabled(has);
    if (!has) {
        SSPanel1->setText(
            QString::fromUtf8("%1: noch kein Spielplan. „Spielplan erstellen“ erstellt die Hin- "
                              "und Rückrunde für die %2 Vereine.")
                .arg(qs(LeagueTitle))
                .arg(ClubCount));
        return;
    }
    std::size_t pairings = 0;
    for (const ScheduleDay& d : m_schedule->days)
        pairings += d.pairings.size();
    SSPanel1->setText(QString::fromUtf8("%1: %2 Spieltage, %3 Spiele (Datei %4)")
                          .arg(qs(LeagueTitle))
                          .arg(m_schedule->days.size())
                          .arg(pairings)
                          .arg(qs(file_io::quotedName(m_file))));
}

void Spielplan::showPairings() {
    Liste1->clear();
    const int day = chosenDay();
    if (day < 0)
        return;
    const ScheduleDay& d = m_schedule->days[static_cast<std::size_t>(day)];
    const auto& clubs = m_schedule->clubs;
    // Pairings go in first and in their stored order, so a row number is also the pairing index.
    // chosenPairing depends on this.
    for (const Pairing& p : d.pairings)
        Liste1->addItem(qs(clubs[static_cast<std::size_t>(p.home)]) + dash() +
                        qs(clubs[static_cast<std::size_t>(p.away)]));
    for (int idle : IdleClubs(*m_schedule, day)) {
        auto* item = new QListWidgetItem(
            qs(clubs[static_cast<std::size_t>(idle)]) + QStringLiteral("  (spielfrei)"), Liste1);
        // Leaving out ItemIsSelectable shows the idle club in normal colours but keeps it from
        // being selected like a pairing.
        item->setFlags(Qt::ItemIsEnabled);
    }
    // On a day without pairings row 0 would be an idle club, so no row is made current.
    if (!d.pairings.empty())
        Liste1->setCurrentRow(0);
}

// Expects m_schedule to hold the changed schedule already and before to be the copy taken ahead of
// the change. After a failure memory is back at the old state, but the widgets are not: the caller
// has to refresh in both cases.
bool Spielplan::commit(const Schedule& before) {
    if (const Status s = WriteScheduleFile(m_file, *m_schedule); !s) {
        *m_schedule = before;
        ReportFailure(s);
        return false;
    }
    return true;
}

void Spielplan::generate() {
    const std::vector<std::string> names = leagueNames();
    if (ClubCount < MinScheduleClubs) {
        platform().message(
            QString::fromUtf8("Ein Spielplan braucht mindestens zwei Vereine; %1 hat %2.")
                .arg(qs(LeagueTitle))
                .arg(ClubCount),
            kTitle, Platform::Icon::Warning);
        return;
    }
    // Both warnings can end up in one question. If the league has no points and no schedule file
    // exists, ask stays empty and the schedule is created without asking.
    QString ask;
    if (leagueHasGames())
        ask = QString::fromUtf8("In der Liga „%1“ sind schon Spiele eingetragen; ihre "
                                "Ergebnisse bleiben. ")
                  .arg(qs(LeagueTitle));
    // This tests the file and not m_schedule, so a file that the constructor could not read or
    // that did not fit the league is also announced before it is replaced.
    if (file_io::exists(m_file))
        ask += QString::fromUtf8("Der bisherige Spielplan wird ersetzt; verlegte Spiele und "
                                 "Daten gehen verloren. ");
    if (!ask.isEmpty() &&
        !platform().question(ask + QString::fromUtf8("\n\nSpielplan neu erstellen?"), kTitle))
        return;
    // The new schedule stays local until it is formatted and on disk. If either step fails,
    // m_schedule and the display still hold the old one. commit would not do here, as there may be
    // no earlier schedule to put back.
    Schedule fresh = GenerateSchedule(names);
    std::string bytes;
    if (const Status s = FormatScheduleFile(m_file, fresh, bytes); !s) {
        ReportFailure(s);
        return;
    }
    if (const Status s = file_io::replaceAtomically(m_file, bytes); !s) {
        ReportFailure(s);
        return;
    }
    m_schedule = std::move(fresh);
    refresh(0);
    Kombi1->setFocus();
}

void Spielplan::swapPairing() {
    const int day = chosenDay();
    const int index = chosenPairing();
    if (index < 0) {
        platform().beep();
        return;
    }
    // The copy must be taken before the swap, since it is what commit puts back.
    const Schedule before = *m_schedule;
    SwapHomeAway(*m_schedule, day, index);
    // The result is not needed: day and index are valid after the swap as well as after it was
    // taken back, so one refresh serves both.
    commit(before);
    refresh(day, index);
}

void Spielplan::movePairing() {
    const int day = chosenDay();
    const int index = chosenPairing();
    if (index < 0) {
        platform().beep();
        return;
    }
    const int days = static_cast<int>(m_schedule->days.size());
    const Pairing p =
        m_schedule->days[static_cast<std::size_t>(day)].pairings[static_cast<std::size_t>(index)];
    // day counts from 0, so day + 2 proposes the following matchday in the user's numbering: day
    // 4, shown as 5, proposes 6. On the last of 34 days the proposal stays at 34. Cancel becomes
    // an empty string and is treated like an empty entry.
    const QString text =
        platform()
            .input(QString::fromUtf8(
                       "%1%2%3 vom %4. Spieltag verlegen auf Spieltag (1 bis %5; %6 fügt "
                       "einen Spieltag an):")
                       .arg(qs(m_schedule->clubs[static_cast<std::size_t>(p.home)]), dash(),
                            qs(m_schedule->clubs[static_cast<std::size_t>(p.away)]))
                       .arg(day + 1)
                       .arg(days)
                       .arg(days + 1),
                   QString::fromUtf8("Spiel verlegen"), QString::number(std::min(day + 2, days)))
            .value_or(QString());
    if (text.trimmed().isEmpty())
        return; // cancelled
    bool ok = false;
    const int target = text.trimmed().toInt(&ok);
    // One more than the present number is allowed, because it adds a matchday: with 34 days 35 is
    // accepted and 36 refused. MaxScheduleDays limits this growth.
    if (!ok || target < 1 || target > days + 1 || target > MaxScheduleDays) {
        platform().message(QString::fromUtf8("„%1“ ist kein Spieltag von 1 bis %2.")
                               .arg(text.trimmed())
                               .arg(days + 1),
                           kTitle, Platform::Icon::Warning);
        return;
    }
    const Schedule before = *m_schedule;
    MovePairing(*m_schedule, day, index, target - 1);
    // On success the target day is shown with its last pairing selected, its size being read after
    // the move. On failure the target may not exist in the restored schedule, so the display
    // returns to the old day and pairing.
    if (commit(before))
        refresh(target - 1,
                static_cast<int>(
                    m_schedule->days[static_cast<std::size_t>(target - 1)].pairings.size()) -
                    1);
    else
        refresh(day, index);
}

void Spielplan::setDate() {
    const int day = chosenDay();
    if (day < 0)
        return;
    const std::string& current = m_schedule->days[static_cast<std::size_t>(day)].date;
    const QString text =
        platform()
            .input(
                QString::fromUtf8("Datum des %1. Spieltags (Tag.Monat.Jahr; „-“ löscht das Datum):")
                    .arg(day + 1),
                QStringLiteral("Datum"), current.empty() ? platform().dateText() : qs(current))
            .value_or(QString());
    // An empty entry means cancel, so removing a date needs a sign of its own, the "-".
    const QString t = text.trimmed();
    if (t.isEmpty())
        return; // cancelled
    // For "-" the date stays empty, which dayCaption and the proposal above treat as no date.
    std::string date;
    if (t != QStringLiteral("-")) {
        int d = 0;
        int m = 0;
        int y = 0;
        if (!ParseDate(ss(t), d, m, y)) {
            platform().message(
                QString::fromUtf8("„%1“ ist kein Datum der Form Tag.Monat.Jahr (1900 bis 2199).")
                    .arg(t),
                kTitle, Platform::Icon::Warning);
            return;
        }
        // The stored date is built from the parsed numbers and not from the typed text, so dates
        // share one form however they were entered.
        date = FormatDate(d, m, y);
    }
    const Schedule before = *m_schedule;
    m_schedule->days[static_cast<std::size_t>(day)].date = date;
    commit(before);
    refresh(day, Liste1->currentRow());
}

void Spielplan::spreadDates() {
    if (!m_schedule)
        return;
    // front() requires a schedule with at least one matchday. Its date, if set, is the proposal,
    // otherwise the platform's date text.
    const std::string& first = m_schedule->days.front().date;
    const QString text =
        platform()
            .input(
                QString::fromUtf8("Datum des 1. Spieltags (Tag.Monat.Jahr); die weiteren Spieltage "
                                  "folgen im Abstand von einer Woche:"),
                QString::fromUtf8("Daten wöchentlich"),
                first.empty() ? platform().dateText() : qs(first))
            .value_or(QString());
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    int d = 0;
    int m = 0;
    int y = 0;
    if (!ParseDate(ss(t), d, m, y)) {
        platform().message(
            QString::fromUtf8("„%1“ ist kein Datum der Form Tag.Monat.Jahr (1900 bis 2199).")
                .arg(t),
            kTitle, Platform::Icon::Warning);
        return;
    }
    const Schedule before = *m_schedule;
    SpreadDatesWeekly(*m_schedule, d, m, y);
    commit(before);
    // Both arguments are read from the widgets before refresh starts to refill them, so the chosen
    // day and row survive.
    refresh(chosenDay(), Liste1->currentRow());
}

void Spielplan::showDays() {
    if (!m_schedule)
        return;
    Child* child = TableWindow();
    // The schedule and the title are copied before accept, so the drawing below does not depend on
    // the closing dialogue.
    const Schedule s = *m_schedule;
    const std::string title = LeagueTitle;
    accept();
    // Without a table window the dialogue has still closed, but nothing is drawn and the status
    // line stays as it is.
    if (!child)
        return;
    child->clearText();
    child->showCloseButton();
    FontMedium medium(child->canvas()->font());
    // The last argument is the index of the last day, not a count: 34 days are drawn as 0 to 33.
    renderScheduleDays(medium, s, title, 0, static_cast<int>(s.days.size()) - 1);
    child->canvas()->setItems(medium.items(), medium.lineCount());
    SetStatus(kTitle + QStringLiteral(" ") + qs(title));
}

void Spielplan::showClub() {
    if (!m_schedule || Kombi2->currentIndex() < 0)
        return;
    Child* child = TableWindow();
    const Schedule s = *m_schedule;
    // The club is read before accept, together with the copies, and indexes s.clubs for the status
    // line below.
    const int club = Kombi2->currentIndex();
    const std::string title = LeagueTitle;
    accept();
    if (!child)
        return;
    child->clearText();
    child->showCloseButton();
    FontMedium medium(child->canvas()->font());
    renderScheduleClub(medium, s, title, club);
    child->canvas()->setItems(medium.items(), medium.lineCount());
    SetStatus(kTitle + QStringLiteral(" ") + qs(s.clubs[static_cast<std::size_t>(club)]));
}

void Spielplan::writeText() {
    if (!m_schedule)
        return;
    // The dialogue stays open after writing. The message below derives the file name from
    // LeagueFile again, so LeagueFile must not change in between.
    if (const Status s = WriteScheduleTextFile(LeagueFile, *m_schedule, LeagueTitle); !s) {
        ReportFailure(s);
        return;
    }
    platform().message(QString::fromUtf8("Der Spielplan steht in der Datei %1.")
                           .arg(qs(file_io::quotedName(ScheduleTextFileName(LeagueFile)))),
                       kTitle, Platform::Icon::Information);
}

void Spielplan::print() {
    if (!m_schedule)
        return;
    const Schedule s = *m_schedule;
    const std::string title = LeagueTitle;
    // The lambda refers to the locals s and title, so it may run only while print has not yet
    // returned.
    PrintColumns(kTitle + QStringLiteral(" ") + qs(title), schedulePdf(),
                 [&](ColumnMedium& medium) {
                     renderScheduleDays(medium, s, title, 0, static_cast<int>(s.days.size()) - 1);
                 });
}

// Used by the "Schließen" button. showDays and showClub call accept directly, because they set a
// status text of their own that ReadyText must not replace.
void Spielplan::close() {
    SetStatus(ReadyText);
    accept();
}

// Escape and the window's close button come through here and not through close, so the status line
// has to be reset here too.
void Spielplan::reject() {
    SetStatus(ReadyText);
    QDialog::reject();
}

void OpenSpielplan() {
    // The constructor reads ClubCount, Clubs and LeagueTitle, so the league must be loaded before
    // the dialogue is built. If loading fails, no dialogue opens.
    if (const Status s = LoadLeague(LeagueFile); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    Spielplan dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}
