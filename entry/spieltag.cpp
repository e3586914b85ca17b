/*
 * Takes the results of a matchday pairing by pairing, books them into the league table in memory
 * and writes table and results only on saving. The choice handlers carry the lists into m_home,
 * m_away and the goals; confirmPairing checks these, books them and has presetNext offer the next
 * open game when a schedule is in use. Three records must stay in step: m_log.pairings, m_booked
 * with one entry per pairing, and LeagueResults with one match per counted pairing. OpenSpieltag
 * loads the league before the dialogue is built, since the constructor already reads Clubs,
 * ClubCount and LeagueResults.
 */
#include "entry/spieltag.h"

#include "core/file_io.h"
#include "core/league_store.h"
#include "core/result_entry.h"
#include "core/results_file.h"
#include "entry/choice_list.h"
#include "entry/stop.h"
#include "entry/vorschau.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "results/results_guard.h"
#include "shell/child.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Spieltag eingeben");

// Adding the list to the layout makes the frame its parent, so the parent given to the list at
// creation holds only until this call.
QGroupBox* frameAround(const char* name, const QString& caption, QWidget* list, QWidget* parent) {
    QGroupBox* frame = MakeFrame(name, caption, parent);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(list);
    return frame;
}

} // namespace

// The dialogue for real use: it deletes the old pairing list and looks for a schedule, both of
// which the unseen variant leaves out.
Spieltag::Spieltag(QWidget* parent) : Spieltag(parent, false) {}

// With unseen set, the dialogue is built only to be drawn: no file is deleted, no schedule is read
// and m_plan stays empty, so the schedule methods called below return at once.
Spieltag::Spieltag(QWidget* parent, bool unseen) : QDialog(parent) {
    setObjectName(QStringLiteral("SPIELTAG"));
    setWindowTitle(TitleWithLeague(kTitle, LeagueTitle));

    // The panel that fills the dialogue carries the heading.
    SSPanel1 = MakePanel("SSPanel1", this);
    QFrame* body = SSPanel1;
    heading = new QLabel(kTitle, body);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(boldFont(font(), 12));
    heading->setAlignment(Qt::AlignCenter);
    spielplan = new QLabel(body);
    spielplan->setObjectName(QStringLiteral("spielplan"));
    spielplan->setAlignment(Qt::AlignCenter);
    // Hidden until loadSchedule finds a schedule file, so a league without one shows no empty line
    // here.
    spielplan->hide();

    heimmannschaft = new ChoiceList("heimmannschaft", 24, body);
    gastmannschaft = new ChoiceList("gastmannschaft", 24, body);
    toreheim = new ChoiceList("toreheim", 3, body);
    toregast = new ChoiceList("toregast", 3, body);
    heimmannschaft->setAccessibleName(QStringLiteral("Heimmannschaft"));
    gastmannschaft->setAccessibleName(QStringLiteral("Gastmannschaft"));
    toreheim->setAccessibleName(QStringLiteral("Tore Heim"));
    toregast->setAccessibleName(QStringLiteral("Tore Gast"));
    SSFrame1 = frameAround("SSFrame1", QStringLiteral("Heimmannschaft"), heimmannschaft, body);
    SSFrame2 = frameAround("SSFrame2", QStringLiteral("Gastmannschaft"), gastmannschaft, body);
    SSFrame3 = frameAround("SSFrame3", QStringLiteral("Tore Heim"), toreheim, body);
    SSFrame4 = frameAround("SSFrame4", QStringLiteral("Tore Gast"), toregast, body);

    SSCommand1 = new QPushButton(QStringLiteral("O&K"), body);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setMinimumSize(twipsToPixels(QSize(855, 495)));
    // Enter outside a list confirms, never closes.
    SSCommand1->setDefault(true);
    // Return on the away goals, once chosen, books the pairing.
    toregast->setReturnConfirms(true);

    SSFrame5 = MakeFrame("SSFrame5", QString(), body);
    Liste1 = new QListWidget(SSFrame5);
    Liste1->setObjectName(QStringLiteral("Liste1"));
    Liste1->setAccessibleName(QStringLiteral("Gebuchte Paarungen"));
    // Reachable at the end of the tab order, to be read, never to change anything.
    Liste1->setFocusPolicy(Qt::TabFocus);
    Liste1->setSelectionMode(QAbstractItemView::NoSelection);
    Liste1->setMinimumHeight(Liste1->fontMetrics().lineSpacing() * 10);
    SSCommand4 = new QPushButton(QString::fromUtf8("Letzte Paarung &zurücknehmen"), SSFrame5);
    SSCommand4->setObjectName(QStringLiteral("SSCommand4"));
    // Without this, the button would act as the default while it has the focus, and Enter there
    // would take back a pairing instead of going to O&K.
    SSCommand4->setAutoDefault(false);
    SSCommand4->setToolTip(QStringLiteral("Strg+Z"));
    auto* bookedLayout = new QHBoxLayout(SSFrame5);
    bookedLayout->addWidget(Liste1, 1);
    bookedLayout->addWidget(SSCommand4, 0, Qt::AlignBottom);
    // The shortcut calls undoLastPairing directly, not through the button, so it also arrives when
    // nothing is booked; the method itself answers that with a beep.
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, [this] { undoLastPairing(); });

    SSPanel2 = MakeTextPanel(
        "SSPanel2",
        QString::fromUtf8(
            "Bitte die jeweilige Spielpaarung und das Spielergebnis einstellen und mit "
            "´OK´ bestätigen."),
        body);
    SSPanel4 =
        MakeTextPanel("SSPanel4",
                      QString::fromUtf8("Wenn die Neueingaben gespeichert werden sollen, bitte "
                                        "rechten Button sonst den linken Button drücken."),
                      body);

    SSCommand2 = new QPushButton(QStringLiteral("Beenden &ohne Speichern"), body);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand3 = new QPushButton(QStringLiteral("Beenden + &Speichern"), body);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    for (QPushButton* b : {SSCommand2, SSCommand3})
        b->setMinimumSize(twipsToPixels(QSize(2775, 495)));

    // The matchday and date the results are kept under: one more than the
    // last matchday kept, and today; with a schedule, its matchday and date
    // (showScheduleDay). The list runs to the season's last matchday (or one
    // past the last kept, or the schedule's last, where that is later).
    spieltag = new QComboBox(body);
    spieltag->setObjectName(QStringLiteral("spieltag"));
    spieltag->setAccessibleName(QStringLiteral("Spieltag"));
    const int next = LastMatchday(LeagueResults) + 1;
    const int matchdays = std::max(SeasonMatchdays(ClubCount), next);
    for (int i = 1; i <= matchdays; ++i)
        spieltag->addItem(QStringLiteral("Spieltag %1").arg(i));
    // Entry 0 is matchday 1, hence the minus one: with 5 matchdays kept, next is 6 and entry 5,
    // "Spieltag 6", is shown.
    spieltag->setCurrentIndex(next - 1);
    datum = new QLineEdit(QString::fromStdString(DateText(Today())), body);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setAccessibleName(QStringLiteral("Datum"));
    datum->setMaxLength(10);
    // Measured with one digit more than the ten characters allowed, which leaves a little room
    // beside a full date.
    datum->setFixedWidth(datum->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")));
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(spieltag);
    dayRow->addWidget(datum);
    dayRow->addStretch(1);

    auto* row = new QHBoxLayout;
    row->addWidget(SSFrame1, 1);
    row->addWidget(SSFrame2, 1);
    row->addWidget(SSFrame3);
    row->addWidget(SSFrame4);
    row->addWidget(SSCommand1, 0, Qt::AlignBottom);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SSCommand2);
    bottom->addStretch(1);
    bottom->addWidget(SSCommand3);
    auto* inner = new QVBoxLayout(body);
    inner->addWidget(heading);
    inner->addWidget(spielplan);
    inner->addLayout(dayRow);
    inner->addLayout(row);
    inner->addWidget(SSFrame5);
    inner->addWidget(SSPanel2);
    inner->addWidget(SSPanel4);
    inner->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body);

    // Each call places its second widget directly after its first, so the pairs must stay in this
    // chain order; a new widget needs both its neighbours' calls changed.
    setTabOrder(heimmannschaft, gastmannschaft);
    setTabOrder(gastmannschaft, toreheim);
    setTabOrder(toreheim, toregast);
    setTabOrder(toregast, SSCommand1);
    setTabOrder(SSCommand1, SSCommand2);
    setTabOrder(SSCommand2, SSCommand3);
    setTabOrder(SSCommand3, SSCommand4);
    setTabOrder(SSCommand4, Liste1);
    setTabOrder(Liste1, spieltag);
    setTabOrder(spieltag, datum);

    // Opening: the club lists in slot order, the goal lists 0..25, nothing
    // chosen, and the pairing list of the previous use gone.
    QStringList names;
    // All slots go in, in order and without gaps, because the list index is later used directly as
    // the index into Clubs.
    for (int i = 0; i < ClubCount; ++i)
        names.append(qs(Clubs[i].Name));
    heimmannschaft->setNames(names);
    gastmannschaft->setNames(names);
    // The numbers start at 0, so the list index is the goal count itself and homeGoalsChosen and
    // awayGoalsChosen can store it unchanged.
    toreheim->setNumbers(MaxMatchGoals);
    toregast->setNumbers(MaxMatchGoals);

    m_log.pairingFile = PairingListName(LeagueFile);
    if (unseen) {
        // The unseen drawing must not touch the pairing list that a real use has left on disk.
        m_log.pairingListUsable = false;
    } else if (const Status s = file_io::remove(m_log.pairingFile); !s) {
        m_log.pairingListUsable = false;
        ReportFailure(Status::failure(
            s.message + "\n\nDie Spielpaarungen dieses Spieltags werden deshalb nicht in die "
                        "Paarungsliste geschrieben; die Ergebnisse werden wie gewohnt gebucht."));
    }

    // QComboBox emits activated for a choice by the user, not for setCurrentIndex. Code that sets
    // a list itself must therefore set the matching member too, as presetNext and showPairing do.
    connect(heimmannschaft, &QComboBox::activated, this, &Spieltag::homeChosen);
    connect(gastmannschaft, &QComboBox::activated, this, &Spieltag::awayChosen);
    connect(toreheim, &QComboBox::activated, this, &Spieltag::homeGoalsChosen);
    connect(toregast, &QComboBox::activated, this, &Spieltag::awayGoalsChosen);
    connect(toregast, &ChoiceList::confirmRequested, this, &Spieltag::confirmPairing);
    connect(SSCommand1, &QPushButton::clicked, this, &Spieltag::confirmPairing);
    connect(SSCommand4, &QPushButton::clicked, this, [this] { undoLastPairing(); });
    connect(SSCommand2, &QPushButton::clicked, this, &Spieltag::endWithoutSaving);
    connect(SSCommand3, &QPushButton::clicked, this, &Spieltag::endAndSave);
    connect(spieltag, &QComboBox::activated, this, &Spieltag::matchdayChosen);

    if (!unseen)
        loadSchedule();
    // The schedule must be loaded by now. The order goes on from here: the matchday is shown, the
    // first open game preset, and the schedule line filled by refreshBookedList, so that sizeHint
    // below measures the final texts.
    showScheduleDay(true);
    const bool preset = presetNext();
    refreshBookedList();
    setFixedSize(sizeHint());
    PlaceForm(this, 60, 1650);
    if (preset)
        toreheim->setFocus();
    else
        heimmannschaft->setFocus();
}

// Sets m_plan and m_scheduleDay only when the file can be read and fits the league. In the other
// cases m_plan stays empty and the dialogue works as without a schedule; if a file exists, the
// line under the heading says why.
void Spieltag::loadSchedule() {
    const std::string file = ScheduleFileName(LeagueFile);
    if (!file_io::exists(file))
        return;
    spielplan->show();
    Schedule plan;
    if (!ReadScheduleFile(file, plan).ok()) {
        // Said in full by the schedule dialogue; here only why nothing is preset.
        spielplan->setText(QString::fromUtf8("Der Spielplan %1 ist fehlerhaft und wird nicht "
                                             "benutzt (siehe Menü „Spielplan“).")
                               .arg(qs(file_io::quotedName(file))));
        return;
    }
    // The names are passed in slot order, the same order in which the club lists are filled,
    // because the home and away numbers of a schedule pairing are used as list indexes.
    std::vector<std::string> names;
    for (int i = 0; i < ClubCount; ++i)
        names.push_back(Clubs[i].Name);
    if (!ScheduleFitsLeague(plan, names)) {
        spielplan->setText(QString::fromUtf8("Der Spielplan passt nicht mehr zur Liga und wird "
                                             "nicht benutzt."));
        return;
    }
    // The results kept so far (checked against the league on opening) say
    // what is played; each booking of this opening joins them.
    m_scheduleDay = OpeningMatchday(plan, PlayedFromResults(plan, LeagueResults));
    // Moved only after the opening matchday has been worked out, since plan must not be read any
    // more from here on.
    m_plan = std::move(plan);
    refreshScheduleLine();
}

// Worked out afresh from LeagueResults at each call, so a booking or an undo counts at once. It
// dereferences m_plan, so callers must have checked that there is a schedule; the same holds for
// offered.
PlayedGames Spieltag::played() const {
    return PlayedFromResults(*m_plan, LeagueResults);
}

std::vector<Pairing> Spieltag::offered() const {
    return PresetOrder(*m_plan, m_scheduleDay, played());
}

// Brings the matchday list, and with withDate also the date field, in line with m_scheduleDay,
// which counts from 0.
void Spieltag::showScheduleDay(bool withDate) {
    if (!m_plan)
        return;
    // The list may be shorter than the schedule, or m_scheduleDay may lie just past its end: with
    // 34 entries and m_scheduleDay 34, "Spieltag 35" is added, as setCurrentIndex could not show
    // it otherwise.
    while (spieltag->count() <= m_scheduleDay ||
           spieltag->count() < static_cast<int>(m_plan->days.size()))
        spieltag->addItem(QStringLiteral("Spieltag %1").arg(spieltag->count() + 1));
    spieltag->setCurrentIndex(m_scheduleDay);
    // A matchday after the last one in the schedule has no entry in days, so this check also
    // guards the access below.
    if (!withDate || m_scheduleDay >= static_cast<int>(m_plan->days.size()))
        return;
    // A matchday without a date leaves the field as it is: today, or what the
    // user typed.
    ResultDate date = 0;
    if (ParseDate(m_plan->days[static_cast<std::size_t>(m_scheduleDay)].date, date) && date != 0)
        datum->setText(qs(DateText(date)));
}

void Spieltag::matchdayChosen(int index) {
    // Without a schedule the list only says what the results are kept under.
    if (!m_plan || index < 0)
        return;
    m_scheduleDay = index;
    showScheduleDay(true);
    // presetNext replaces the choice when a game is open; when none is, it changes nothing, and
    // the old choice has to be cleared here, lists and members alike.
    if (!presetNext()) {
        // Nothing left to offer: no pairing of another matchday stays chosen
        // to be booked under this one by mistake.
        for (ChoiceList* list : {heimmannschaft, gastmannschaft, toreheim, toregast})
            list->setCurrentIndex(-1);
        m_home.reset();
        m_away.reset();
        m_homeGoals.reset();
        m_awayGoals.reset();
        m_bookingFlag = false;
    }
    refreshBookedList();
    FocusAfterMessage(m_bookingFlag ? static_cast<QWidget*>(toreheim) : heimmannschaft);
}

// Puts the first open game into the lists and returns true, or leaves everything as it is and
// returns false when there is no schedule or no open game.
bool Spieltag::presetNext() {
    if (!m_plan)
        return false;
    // The loop returns in its first pass; it stands for "the first pairing, if there is one".
    for (const Pairing& p : offered()) {
        heimmannschaft->setCurrentIndex(p.home);
        gastmannschaft->setCurrentIndex(p.away);
        // The goals of the previous pairing must go, or O&K would book them for this one without
        // the user having chosen a result.
        toreheim->setCurrentIndex(-1);
        toregast->setCurrentIndex(-1);
        m_home = p.home;
        m_away = p.away;
        m_homeGoals.reset();
        m_awayGoals.reset();
        // A preset pairing does not pass through homeChosen, so the flag is set here; without it
        // O&K would only note the pairing and not count it.
        m_bookingFlag = true;
        return true;
    }
    return false;
}

void Spieltag::refreshScheduleLine() {
    if (!m_plan)
        return;
    // The matchday's own open games apart from the earlier ones still open:
    // a matchday chosen far ahead would otherwise count a whole half-season.
    const PlayedGames games = played();
    const int own = static_cast<int>(OpenPairings(*m_plan, m_scheduleDay, games).size());
    // PresetOrder holds the matchday's own open games and the earlier ones together: with 11 in
    // all and 9 of its own, 2 are left, and the line ends "noch 9 offen, dazu 2 Nachholspiele".
    const int earlier = static_cast<int>(PresetOrder(*m_plan, m_scheduleDay, games).size()) - own;
    QString text;
    if (m_scheduleDay < static_cast<int>(m_plan->days.size())) {
        text = QStringLiteral("Spielplan: %1. Spieltag").arg(m_scheduleDay + 1);
        const ScheduleDay& day = m_plan->days[static_cast<std::size_t>(m_scheduleDay)];
        if (!day.date.empty())
            text += QStringLiteral(" am ") + qs(day.date);
    } else {
        // Past the end of the schedule there is no entry in days to read: with 34 matchdays and
        // m_scheduleDay 34 the line says "kein 35. Spieltag".
        text = QStringLiteral("Spielplan: kein %1. Spieltag").arg(m_scheduleDay + 1);
    }
    text += own == 0 ? QString::fromUtf8(" – alle Paarungen eingegeben")
                     : QString::fromUtf8(" – noch %1 offen").arg(own);
    if (earlier > 0)
        text +=
            (own == 0 ? QStringLiteral(", noch %1") : QStringLiteral(", dazu %1")).arg(earlier) +
            (earlier == 1 ? QString::fromUtf8(" Nachholspiel")
                          : QString::fromUtf8(" Nachholspiele"));
    spielplan->setText(text);
}

// Compares what the lists show, not m_home and m_away, so a choice that has just been made is
// tested before it is taken over.
bool Spieltag::sameClubShown() const {
    // Two empty lists count as the same club as well.
    return heimmannschaft->currentIndex() == gastmannschaft->currentIndex();
}

// Shows the refusal and puts the given list back to inForce, or to nothing chosen if that is
// empty. A null list means that no choice has to be undone, as when O&K is pressed.
void Spieltag::refuseSameClub(ChoiceList* list, std::optional<int> inForce) {
    Stop stop(this);
    stop.setWindowTitle(windowTitle());
    platform().runDialog(stop);
    // The list shows again what stays in force, so that the screen and the
    // next booking agree.
    if (list)
        list->setCurrentIndex(inForce.value_or(-1));
    FocusAfterMessage(heimmannschaft);
}

void Spieltag::homeChosen(int index) {
    // Choosing the home club starts a new pairing that will count. Booking clears the flag, and
    // the away and goal handlers leave it alone.
    m_bookingFlag = true;
    // Not compared with the away club here, because the away list may still show the previous
    // pairing; the check follows with the next choice or with O&K.
    m_home = index;
    gastmannschaft->setFocus();
}

void Spieltag::awayChosen(int index) {
    if (sameClubShown()) {
        // The list already shows the refused club while m_away still holds the one before, which
        // is what the list goes back to.
        refuseSameClub(gastmannschaft, m_away);
        return;
    }
    m_away = index;
    toreheim->setFocus();
}

void Spieltag::homeGoalsChosen(int index) {
    if (sameClubShown()) {
        refuseSameClub(toreheim, m_homeGoals);
        return;
    }
    m_homeGoals = index;
    toregast->setFocus();
}

void Spieltag::awayGoalsChosen(int index) {
    if (sameClubShown()) {
        refuseSameClub(toregast, m_awayGoals);
        return;
    }
    m_awayGoals = index;
}

// Returns true when something was missing; the user has then been told and the focus is on the
// first such list, so the caller only has to stop.
bool Spieltag::hintMissingChoice() {
    QStringList missing;
    QWidget* first = nullptr;
    auto need = [&](bool ok, ChoiceList* list) {
        if (ok)
            return;
        missing.append(list->accessibleName());
        if (!first)
            first = list;
    };
    need(m_home.has_value() && *m_home == heimmannschaft->currentIndex(), heimmannschaft);
    // A refused away club leaves the list showing another club than the one
    // accepted before; the pairing is only booked as it is shown.
    need(m_away.has_value() && *m_away == gastmannschaft->currentIndex(), gastmannschaft);
    need(m_homeGoals.has_value(), toreheim);
    need(m_awayGoals.has_value(), toregast);
    if (missing.isEmpty())
        return false;
    platform().message(QString::fromUtf8("Die Spielpaarung ist noch nicht vollständig. Bitte noch "
                                         "auswählen: ") +
                           missing.join(QStringLiteral(", ")) + QLatin1Char('.'),
                       windowTitle(), Platform::Icon::Information);
    FocusAfterMessage(first);
    return true;
}

// All checks and questions come before BookPairing, so each early return up to there leaves the
// table, the log and the results untouched.
void Spieltag::confirmPairing() {
    if (sameClubShown()) {
        refuseSameClub(nullptr, std::nullopt);
        return;
    }
    if (hintMissingChoice())
        return;
    BookedPairing p;
    p.home = *m_home;
    p.away = *m_away;
    p.homeGoals = *m_homeGoals;
    p.awayGoals = *m_awayGoals;
    // False when O&K is pressed again without a new pairing: the pairing is then noted once more
    // but changes neither the table nor the results.
    p.counted = m_bookingFlag;
    ResultDate date = 0;
    // An uncounted pairing is not added to LeagueResults and needs no date, so a bad one does not
    // stop it.
    if (p.counted && !ParseDate(ss(datum->text().trimmed()), date)) {
        platform().message(QString::fromUtf8("„%1“ ist kein Datum. Bitte das Datum des "
                                             "Spieltags wie „20.08.1994“ eingeben.")
                               .arg(datum->text()),
                           windowTitle(), Platform::Icon::Information);
        FocusAfterMessage(datum);
        return;
    }
    // A typed goal count waits for a second digit, so "2", "0" typed quickly
    // for 2:0 gives 20 goals; more than the Bundesliga's record of 12 asks.
    if (p.homeGoals > 12 || p.awayGoals > 12) {
        if (!platform().question(
                QString::fromUtf8("Das Ergebnis %1 – %2 %3:%4 hat ungewöhnlich viele Tore. Ist "
                                  "es richtig?")
                    .arg(qs(Clubs[p.home].Name), qs(Clubs[p.away].Name))
                    .arg(p.homeGoals)
                    .arg(p.awayGoals),
                windowTitle())) {
            FocusAfterMessage(p.homeGoals > 12 ? static_cast<QWidget*>(toreheim) : toregast);
            return;
        }
    }
    // Kept in the results file too, under the matchday and date shown; a
    // postponed game of an earlier matchday under its own matchday, so that
    // the matchday it belongs to is complete.
    Kept kept;
    kept.matchday = spieltag->currentIndex() + 1;
    if (p.counted) {
        if (m_plan) {
            const Pairing pairing{p.home, p.away};
            const int own = ScheduledDayOf(*m_plan, pairing);
            // Example: matchday 15 is shown and the schedule has the game on matchday 12, so own
            // is 11; 12 is below 15 and the game is still open, so it is kept under 12. If it is
            // already played, it stays under 15. This must be asked before AddMatch, after which
            // the game would count as played.
            if (own >= 0 && own + 1 < kept.matchday && !played().isPlayed(pairing)) {
                kept.matchday = own + 1;
                kept.catchUp = true;
            }
        }
    }
    Status lineFailure;
    // Two outcomes are kept apart: a failure returned here means nothing is booked and the method
    // stops, while lineFailure means the result is booked and only its line in the pairing list is
    // missing.
    if (const Status s = BookPairing(m_log, Clubs, p, lineFailure); !s) {
        ReportFailure(s);
        FocusAfterMessage(heimmannschaft);
        return;
    }
    // Added for uncounted pairings too, because refreshBookedList reads m_booked with the index of
    // m_log.pairings.
    m_booked.push_back(kept);
    if (p.counted)
        AddMatch(LeagueResults, kept.matchday, date, Clubs[p.home].Name, Clubs[p.away].Name,
                 p.homeGoals, p.awayGoals);
    // A second O&K on the same pairing must not count twice. presetNext below sets the flag again
    // if it offers another game; otherwise the lists keep showing the pairing just booked.
    m_bookingFlag = false;
    refreshBookedList();
    if (!lineFailure)
        ReportFailure(Status::failure(lineFailure.message +
                                      "\n\nDas Ergebnis ist in der Tabelle gebucht, fehlt aber in "
                                      "der Paarungsliste."));
    const bool next = presetNext();
    FocusAfterMessage(next ? static_cast<QWidget*>(toreheim) : heimmannschaft);
}

// Counts only what changed the table: three pairings in the log, one of them a repeat, give 2. The
// question on closing depends on this number.
int Spieltag::bookedCount() const {
    int n = 0;
    for (const BookedPairing& p : m_log.pairings)
        n += p.counted ? 1 : 0;
    return n;
}

// Sets lists and members together, since setCurrentIndex does not call the choice handlers and
// hintMissingChoice compares the clubs in both.
void Spieltag::showPairing(int home, int away, int homeGoals, int awayGoals) {
    heimmannschaft->setCurrentIndex(home);
    gastmannschaft->setCurrentIndex(away);
    toreheim->setCurrentIndex(homeGoals);
    toregast->setCurrentIndex(awayGoals);
    m_home = home;
    m_away = away;
    m_homeGoals = homeGoals;
    m_awayGoals = awayGoals;
    m_bookingFlag = true;
}

// Takes the last pairing out of the log, the table, the results and m_booked, then puts it back
// into the lists for correction. Returns false when there is nothing to take back or unbooking
// fails; the other records are then left alone.
bool Spieltag::undoLastPairing() {
    if (m_log.pairings.empty()) {
        platform().beep();
        return false;
    }
    // A copy, not a reference, because the entry leaves the log in the next step while its clubs
    // and goals are still needed below.
    const BookedPairing p = m_log.pairings.back();
    if (const Status s = UnbookLastPairing(m_log, Clubs); !s) {
        ReportFailure(s);
        FocusAfterMessage(heimmannschaft);
        return false;
    }
    // The result taken back leaves the results file as well.
    if (p.counted && !LeagueResults.records.empty() &&
        LeagueResults.records.back().kind == RecordKind::Match)
        LeagueResults.records.pop_back();
    m_booked.pop_back();
    refreshBookedList();
    // Back in the lists for correction; a repeated O&K took nothing off the
    // table, so its pairing stays booked.
    showPairing(p.home, p.away, p.homeGoals, p.awayGoals);
    // Must follow showPairing, which sets the flag to true; otherwise a repeat that was taken back
    // would count when confirmed again.
    m_bookingFlag = p.counted;
    FocusAfterMessage(toreheim);
    return true;
}

// Rebuilds the whole list from the log, so m_booked and m_log.pairings must already have the same
// length when it is called.
void Spieltag::refreshBookedList() {
    const int booked = bookedCount();
    SSFrame5->setTitle(QStringLiteral("Gebuchte Paarungen: %1").arg(booked));
    Liste1->clear();
    for (std::size_t i = 0; i < m_log.pairings.size(); ++i) {
        const BookedPairing& p = m_log.pairings[i];
        QString text =
            QStringLiteral("%1 %2 %3  %4:%5")
                .arg(qs(Clubs[p.home].Name), QString::fromUtf8("–"), qs(Clubs[p.away].Name))
                .arg(p.homeGoals)
                .arg(p.awayGoals);
        // A club met again under another matchday (a postponed game, or the
        // matchday switched) is no slip.
        QStringList again;
        for (const int club : {p.home, p.away}) {
            bool met = false;
            // Looks only at earlier entries, so the later of two gets the warning: if entries 0
            // and 2 are both kept under matchday 5 and share a club, entry 2 names it.
            for (std::size_t j = 0; j < i && !met; ++j)
                met = m_booked[j].matchday == m_booked[i].matchday &&
                      (m_log.pairings[j].home == club || m_log.pairings[j].away == club);
            if (met)
                again.append(qs(Clubs[club].Name));
        }
        bool flagged = false;
        if (m_plan && p.counted) {
            // Against the matchday it was kept under, which the user may have
            // switched away from since.
            const Kept& kept = m_booked[i];
            const int day = ScheduledDayOf(*m_plan, Pairing{p.home, p.away});
            QStringList marks;
            // Names the matchday when it is not the one shown now: kept under 14 while 15 is shown
            // gives "14. Spieltag". A postponed game is left out, as its own mark below already
            // names the matchday.
            if (kept.matchday != m_scheduleDay + 1 && !kept.catchUp)
                marks.append(QStringLiteral("%1. Spieltag").arg(kept.matchday));
            if (day < 0)
                marks.append(QStringLiteral("nicht im Spielplan"));
            else if (kept.catchUp)
                marks.append(QStringLiteral("Nachholspiel vom %1. Spieltag").arg(day + 1));
            else if (day + 1 != kept.matchday)
                marks.append(QStringLiteral("laut Spielplan am %1. Spieltag").arg(day + 1));
            if (!marks.isEmpty())
                text +=
                    QStringLiteral("   (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            // Having switched to another matchday since the booking is no reason for red, so that
            // mark alone does not set flagged.
            flagged = day < 0 || kept.catchUp || day + 1 != kept.matchday;
        }
        // Tested first, because a repeat meets its own clubs again and would otherwise carry the
        // warning about clubs already entered.
        if (!p.counted) {
            text += QStringLiteral("   (noch einmal notiert, nicht gebucht)");
            flagged = true;
        } else if (!again.isEmpty()) {
            text += QString::fromUtf8("   (Achtung: %1 schon in dieser Eingabe)")
                        .arg(again.join(QStringLiteral(", ")));
            flagged = true;
        }
        // Passing Liste1 appends the item and hands it over to the list, whose clear() deletes it
        // at the next refresh.
        auto* item = new QListWidgetItem(text, Liste1);
        if (flagged)
            item->setForeground(QColor(128, 0, 0));
    }
    Liste1->scrollToBottom();
    refreshScheduleLine();
    SSCommand4->setEnabled(!m_log.pairings.empty());
}

// Also reached from reject when the user chooses to save. If saving fails, accept is not called
// and the dialogue stays open with all bookings.
void Spieltag::endAndSave() {
    if (const Status s = SaveLeagueWithResults(); !s) {
        // The table stays in memory: the user can save again or leave.
        ReportFailure(Status::failure(s.message +
                                      "\n\nDie Eingaben dieses Spieltags sind noch nicht "
                                      "gespeichert."));
        FocusAfterMessage(SSCommand3);
        return;
    }
    SetStatus(ReadyText);
    accept();
}

void Spieltag::endWithoutSaving() {
    if (m_ending)
        return;
    // While the question runs, a second call or a reject returns at once. The flag is not reset,
    // as both ways out of here end the dialogue.
    m_ending = true;
    const int booked = bookedCount();
    const QString note = booked == 0   ? QString()
                         : booked == 1 ? QStringLiteral("Das neue Ergebnis wird nicht gespeichert.")
                                       : QStringLiteral("Die %1 neuen Ergebnisse werden nicht "
                                                        "gespeichert.")
                                             .arg(booked);
    Vorschau question(note, this);
    if (platform().runDialog(question) == QDialog::Accepted) {
        // The dialogue is ended before the table window is changed and shown. This path sets its
        // own status text instead of ReadyText.
        done(QDialog::Rejected);
        if (Child* child = TableWindow())
            child->showCloseButton();
        SetStatus(QStringLiteral("Vorschautabelle"));
        ShowLeagueTable();
        return;
    }
    // "&Nein" has put "Programm ist bereit" in the status panel.
    done(QDialog::Rejected);
}

// Reached by Escape and the close box. It asks only when a counted pairing is at stake; pairings
// merely noted again are dropped without a question.
void Spieltag::reject() {
    if (m_ending)
        return;
    const int booked = bookedCount();
    if (booked > 0) {
        const QString text =
            (booked == 1 ? QStringLiteral("Die eingegebene Spielpaarung ist noch nicht "
                                          "gespeichert.")
                         : QStringLiteral("Die %1 eingegebenen Spielpaarungen sind noch nicht "
                                          "gespeichert.")
                               .arg(booked)) +
            QStringLiteral("\n\nSpeichern, verwerfen oder zurück zur Eingabe?");
        switch (AskBeforeLoss(text, windowTitle())) {
        case LossAnswer::Save:
            endAndSave();
            return;
        case LossAnswer::Discard:
            // Discarding only skips the saving: the bookings are not taken back from Clubs and
            // LeagueResults in memory.
            break;
        case LossAnswer::Back:
            // focusWidget is null when nothing in the dialogue has the focus; the home club list
            // then takes it.
            FocusAfterMessage(focusWidget() ? focusWidget() : heimmannschaft);
            return;
        }
    }
    SetStatus(ReadyText);
    done(QDialog::Rejected);
}

// Builds a separate dialogue without a parent, draws it and drops it at the end of the block; it
// never runs, so nothing can be booked through it.
void Spieltag::DrawUnseen(QWidget* activeWindow) {
    Spieltag unseen(nullptr, true);
    RenderUnseen(unseen, activeWindow, unseen.size());
}

// The league must be loaded first, as the dialogue fills its lists from it; if that fails, only
// the status text is set and no dialogue opens.
void OpenSpieltag() {
    if (!OpenLeagueWithResults()) {
        SetStatus(ReadyText);
        return;
    }
    Spieltag dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}
