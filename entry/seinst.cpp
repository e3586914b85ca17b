/*
 * Lets the user correct one club's season figures at a time and save the league. RunSeinst loads
 * the league into the global Clubs, ClubCount and LeagueTitle before it builds the dialogue,
 * because the constructor fills its lists from them. Choosing a club copies its record into the
 * lists and the optional members, recompute derives the points from games won, drawn and lost, and
 * confirmClub writes the other figures back to Clubs. Only save writes to disk, either together
 * with the result records or as the league file alone, depending on the setup.
 */
#include "entry/seinst.h"

#include "core/league_store.h"
#include "core/result_entry.h"
#include "entry/choice_list.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "results/results_guard.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Three times the games must stay a 16-bit counter (2 × won + drawn).
constexpr int kMaxGamesLimit = 32767 / 3;
// confirmClub stores goal counts as std::int16_t, so the highest list entry has to fit one.
constexpr int kMaxGoalsLimit = 32767;

// Callers pass numbers of zero or more; a minus sign would count as a character. 0 gives 1, 199
// gives 3.
int digits(int n) {
    return static_cast<int>(QString::number(n).size());
}

// The leading blank matches the entries of NumberListModel, so points and list figures look alike.
QString pointsText(int points) {
    return QLatin1Char(' ') + QString::number(points);
}

} // namespace

// keepsResults makes RunSeinst load and save() store the results along with the league. A maximum
// of 47 gives lists of 48 entries, 0 to 47.
SeinstSetup SeasonEntrySetup() {
    SeinstSetup setup;
    setup.objectName = QStringLiteral("SEINST");
    setup.heading = QStringLiteral("Saisoneinstieg und Liga berichtigen");
    setup.maxGames = 47;
    setup.maxGoals = 199;
    setup.keepsResults = true;
    return setup;
}

// m_atOpening has to be taken before the user can change Clubs, since save() hands it to
// AddChanges as the earlier state.
Seinst::Seinst(const SeinstSetup& setup, QWidget* parent)
    : QDialog(parent), m_setup(setup), m_atOpening{ClubCount, LeagueTitle, Clubs} {
    Q_ASSERT(setup.maxGames >= 0 && setup.maxGames <= kMaxGamesLimit);
    Q_ASSERT(setup.maxGoals >= 0 && setup.maxGoals <= kMaxGoalsLimit);
    // Q_ASSERT vanishes from release builds, so the limits are clamped as well. Code after this
    // must read m_setup, as `setup` may still hold values out of range.
    m_setup.maxGames = std::clamp(setup.maxGames, 0, kMaxGamesLimit);
    m_setup.maxGoals = std::clamp(setup.maxGoals, 0, kMaxGoalsLimit);
    setObjectName(m_setup.objectName);
    setWindowTitle(TitleWithLeague(m_setup.heading, LeagueTitle));

    SSPanel1 = MakePanel("SSPanel1", this);
    QFrame* body = SSPanel1;
    heading = new QLabel(m_setup.heading, body);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(boldFont(font(), 12));
    heading->setAlignment(Qt::AlignCenter);

    // One character more than the digits, for the blank in front of each entry: 47 gives 3, 199
    // gives 4.
    const int gameWidth = digits(m_setup.maxGames) + 1;
    const int goalWidth = digits(m_setup.maxGoals) + 1;
    Kombi1 = new ChoiceList("Kombi1", 24, body);
    Kombi2 = new ChoiceList("Kombi2", gameWidth, body);
    Kombi3 = new ChoiceList("Kombi3", gameWidth, body);
    Kombi4 = new ChoiceList("Kombi4", gameWidth, body);
    Kombi5 = new ChoiceList("Kombi5", goalWidth, body);
    Kombi6 = new ChoiceList("Kombi6", goalWidth, body);
    Kombi1->setAccessibleName(QStringLiteral("Verein"));
    Kombi2->setAccessibleName(QStringLiteral("gewonnen"));
    Kombi3->setAccessibleName(QStringLiteral("unentschieden"));
    Kombi4->setAccessibleName(QStringLiteral("verloren"));
    Kombi5->setAccessibleName(QStringLiteral("Tore erzielt"));
    Kombi6->setAccessibleName(QStringLiteral("Tore erhalten"));

    Text1 = new QLineEdit(body);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Pluspunkte"));
    Text2 = new QLineEdit(body);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(QStringLiteral("Minuspunkte"));
    for (QLineEdit* t : {Text1, Text2}) {
        // Room for three times the games, the blank and one spare character: 3 * 47 = 141 has 3
        // digits, so 5 zeros are measured.
        const int chars = digits(3 * m_setup.maxGames) + 2;
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
    }

    // The widgets are created as children of `body`; adding them to the group box's layout makes
    // them children of the group box.
    auto frame = [body](const char* name, const QString& caption,
                        std::initializer_list<QWidget*> widgets) {
        QGroupBox* f = MakeFrame(name, caption, body);
        auto* layout = new QHBoxLayout(f);
        for (QWidget* w : widgets)
            layout->addWidget(w);
        return f;
    };
    SSFrame1 = frame("SSFrame1", QStringLiteral("Vereinsnamen"), {Kombi1});
    SSFrame2 = frame("SSFrame2", QStringLiteral("gewonnen"), {Kombi2});
    SSFrame3 = frame("SSFrame3", QStringLiteral("unentsch."), {Kombi3});
    SSFrame4 = frame("SSFrame4", QStringLiteral("verloren"), {Kombi4});
    SSFrame5 = frame("SSFrame5", QStringLiteral("Tore"), {Kombi5, Kombi6});
    SSFrame6 = frame("SSFrame6", QStringLiteral("Punkte"), {Text1, Text2});

    SSCommand1 = new QPushButton(QStringLiteral("O&K"), body);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setMinimumSize(twipsToPixels(QSize(855, 495)));
    // Enter outside a list confirms, never closes.
    SSCommand1->setDefault(true);
    SSPanel2 =
        MakeTextPanel("SSPanel2",
                      QString::fromUtf8("Bitte Vereinsnamen auswählen und die entsprechenden Daten "
                                        "für den Verein anwählen, danach ´OK´ anklicken!"),
                      body);
    SSCommand3 = new QPushButton(QStringLiteral("&Abbrechen"), body);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    SSCommand2 = new QPushButton(QStringLiteral("&OK + Speichern"), body);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    for (QPushButton* b : {SSCommand2, SSCommand3})
        b->setMinimumSize(twipsToPixels(QSize(2175, 495)));

    auto* top = new QHBoxLayout;
    top->addWidget(SSFrame1);
    top->addStretch(1);
    auto* row = new QHBoxLayout;
    for (QWidget* w : {SSFrame2, SSFrame3, SSFrame4, SSFrame5, SSFrame6})
        row->addWidget(w);
    row->addWidget(SSCommand1, 0, Qt::AlignBottom);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SSCommand3);
    bottom->addStretch(1);
    bottom->addWidget(SSCommand2);
    auto* inner = new QVBoxLayout(body);
    inner->addWidget(heading);
    inner->addLayout(top);
    inner->addLayout(row);
    inner->addWidget(SSPanel2);
    inner->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body);

    // Tab follows the order of entry. It differs from the screen in the bottom row, where
    // SSCommand3 stands to the left of SSCommand2.
    QWidget* order[] = {Kombi1, Kombi2, Kombi3,     Kombi4,     Kombi5,    Kombi6,
                        Text1,  Text2,  SSCommand1, SSCommand2, SSCommand3};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Row i must stay Clubs[i], because clubChosen uses the row as the club's index. Sorting or
    // skipping names here would edit the wrong club.
    QStringList names;
    for (int i = 0; i < ClubCount; ++i)
        names.append(qs(Clubs[i].Name));
    Kombi1->setNames(names);
    for (ChoiceList* k : {Kombi2, Kombi3, Kombi4})
        k->setNumbers(m_setup.maxGames);
    for (ChoiceList* k : {Kombi5, Kombi6})
        k->setNumbers(m_setup.maxGoals);

    // `activated` comes only from a choice by the user, not from setCurrentIndex, so filling the
    // lists in clubChosen does not run these handlers. In the number lists the row is the figure
    // itself.
    connect(Kombi1, &QComboBox::activated, this, &Seinst::clubChosen);
    connect(Kombi2, &QComboBox::activated, this, [this](int i) { m_won = i; });
    connect(Kombi3, &QComboBox::activated, this, [this](int i) { m_drawn = i; });
    connect(Kombi4, &QComboBox::activated, this, [this](int i) {
        m_lost = i;
        recompute();
    });
    connect(Kombi5, &QComboBox::activated, this, [this](int i) {
        m_goalsFor = i;
        recompute();
    });
    connect(Kombi6, &QComboBox::activated, this, [this](int i) {
        m_goalsAgainst = i;
        recompute();
    });
    // Text typed into the points fields does not last: recompute replaces it with the calculated
    // points, or clears both fields while a games figure is missing.
    connect(Text1, &QLineEdit::textChanged, this, &Seinst::recompute);
    connect(Text2, &QLineEdit::textChanged, this, &Seinst::recompute);
    connect(SSCommand1, &QPushButton::clicked, this, &Seinst::confirmClub);
    connect(SSCommand2, &QPushButton::clicked, this, &Seinst::save);
    connect(SSCommand3, &QPushButton::clicked, this, &Seinst::reject);

    setFixedSize(sizeHint());
    CentreForm(this);
    Kombi1->setFocus();
}

// Figures chosen for the previous club but not yet taken over with O&K are replaced here and lost.
void Seinst::clubChosen(int index) {
    m_club = index;
    // The lists show the club's present figures and take them as chosen, so
    // a correction changes only what is wrong. A figure beyond its list
    // stays unchosen and is asked for at O&K.
    const ClubRecord& club = Clubs[index];
    const std::pair<ChoiceList*, std::optional<int>*> lists[] = {
        {Kombi2, &m_won},      {Kombi3, &m_drawn},        {Kombi4, &m_lost},
        {Kombi5, &m_goalsFor}, {Kombi6, &m_goalsAgainst},
    };
    // Same order as `lists`; the loop pairs the two by position.
    const int figures[] = {club.Won, club.Drawn, club.Lost, club.GoalsFor, club.GoalsAgainst};
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        const auto [list, value] = lists[i];
        const int figure = figures[i];
        // count() is one more than the highest number: with 0..47 it is 48, so 47 is shown and 48
        // is not.
        if (figure >= 0 && figure < list->count()) {
            list->setCurrentIndex(figure);
            *value = figure;
        } else {
            // An empty list and an empty value go together; the empty value is what
            // hintMissingChoice looks for.
            list->setCurrentIndex(-1);
            value->reset();
        }
    }
    // The points as stored; they follow the figures as soon as lost or a
    // goal count is chosen.
    m_recomputing = true;
    // Without the flag, setText would run recompute through textChanged. That would write
    // calculated points over the stored ones, and MinusPoints could be changed before the next
    // line reads it.
    Text1->setText(pointsText(club.PlusPoints));
    Text2->setText(pointsText(club.MinusPoints));
    m_recomputing = false;
}

void Seinst::recompute() {
    // Setting the texts below reports a change again.
    if (m_recomputing)
        return;
    m_recomputing = true;
    // Tests whether a figure was chosen, not its value, so 0 counts as chosen. Goals play no part
    // in the points.
    if (m_won && m_drawn && m_lost) {
        const int plus = SeasonPlusPoints(*m_won, *m_drawn);
        const int minus = SeasonMinusPoints(*m_lost, *m_drawn);
        if (m_club) {
            // The casts lose nothing thanks to kMaxGamesLimit: with won and drawn both at 10922, 2
            // × won + drawn is 32766. Without a chosen club the points are only shown.
            Clubs[*m_club].PlusPoints = static_cast<std::int16_t>(plus);
            Clubs[*m_club].MinusPoints = static_cast<std::int16_t>(minus);
        }
        Text1->setText(pointsText(plus));
        Text2->setText(pointsText(minus));
    } else {
        Text1->clear();
        Text2->clear();
    }
    m_recomputing = false;
}

// Returns true when something was missing and the user has been told; the caller must then stop.
bool Seinst::hintMissingChoice() {
    QStringList missing;
    QWidget* first = nullptr;
    // The order decides both the wording and the focus: with drawn and lost missing, the message
    // names "unentschieden, verloren" and Kombi3 gets the focus.
    const std::pair<bool, ChoiceList*> needs[] = {
        {m_club.has_value(), Kombi1},     {m_won.has_value(), Kombi2},
        {m_drawn.has_value(), Kombi3},    {m_lost.has_value(), Kombi4},
        {m_goalsFor.has_value(), Kombi5}, {m_goalsAgainst.has_value(), Kombi6},
    };
    for (const auto& [chosen, list] : needs) {
        if (chosen)
            continue;
        // The accessible names double as the words of the message, so changing one changes both.
        missing.append(list->accessibleName());
        if (!first)
            first = list;
    }
    if (missing.isEmpty())
        return false;
    platform().message(QString::fromUtf8("Die Angaben für den Verein sind noch nicht vollständig. "
                                         "Bitte noch auswählen: ") +
                           missing.join(QStringLiteral(", ")) + QLatin1Char('.'),
                       m_setup.heading, Platform::Icon::Information);
    // `first` is set here, since at least one entry is missing. The focus moves only after the
    // message has returned.
    FocusAfterMessage(first);
    return true;
}

void Seinst::confirmClub() {
    if (hintMissingChoice())
        return;
    // From here on every optional holds a value; the check above is what allows them to be
    // dereferenced. The points are not written here but in recompute.
    ClubRecord& club = Clubs[*m_club];
    club.Won = static_cast<std::int16_t>(*m_won);
    club.Drawn = static_cast<std::int16_t>(*m_drawn);
    club.Lost = static_cast<std::int16_t>(*m_lost);
    club.GoalsFor = static_cast<std::int16_t>(*m_goalsFor);
    club.GoalsAgainst = static_cast<std::int16_t>(*m_goalsAgainst);
    // The dialogue stays open, ready for the next club.
    Kombi1->setFocus();
}

// Saves Clubs as it stands; games and goals chosen but not taken over with O&K are not part of it.
void Seinst::save() {
    Status s;
    if (m_setup.keepsResults) {
        // The record count before AddChanges lets a failed save drop what was added. With 30
        // records and 2 more, a failure goes back to 30, so the next try does not add them twice.
        const std::size_t kept = LeagueResults.records.size();
        AddChanges(LeagueResults, m_atOpening, ClubCount, Clubs);
        s = SaveLeagueWithResults();
        // The state to compare with moves on only after success; after a failure the next save
        // starts from the old one again.
        if (s)
            m_atOpening = LeagueData{ClubCount, LeagueTitle, Clubs};
        else
            LeagueResults.records.resize(kept);
    } else {
        s = SaveLeague(LeagueFile);
    }
    if (!s) {
        // The figures stay in memory: the user can save again or leave.
        ReportFailure(Status::failure(s.message + "\n\nDie Eingaben sind noch nicht gespeichert."));
        FocusAfterMessage(SSCommand2);
        return;
    }
    SetStatus(ReadyText);
    accept();
}

// Escape and the window's close button end up here too. Figures already taken over with O&K stay
// in Clubs.
void Seinst::reject() {
    if (m_setup.cancelSetsReady)
        SetStatus(ReadyText);
    QDialog::reject();
}

void RunSeinst(const SeinstSetup& setup) {
    // An empty file name keeps the LeagueFile already in use.
    if (!setup.file.empty())
        LeagueFile = setup.file;
    if (setup.keepsResults) {
        // Each way out, here and below, has to switch the hourglass off. This branch shows no
        // message itself, while the plain load reports its status.
        if (!OpenLeagueWithResults()) {
            platform().setHourglass(false);
            SetStatusColour(Qt::black);
            SetStatus(ReadyText);
            return;
        }
    } else if (const Status s = LoadLeague(LeagueFile); !s) {
        platform().setHourglass(false);
        SetStatusColour(Qt::black);
        SetStatus(ReadyText);
        ReportFailure(s);
        return;
    }
    // Built only after loading has succeeded. It lives on the stack and is gone when this function
    // returns.
    Seinst dialog(setup, QApplication::activeWindow());
    platform().setHourglass(false);
    if (!setup.statusAfterLoading.isEmpty()) {
        SetStatusColour(Qt::black);
        SetStatus(setup.statusAfterLoading);
    }
    platform().runDialog(dialog);
}

void OpenSeinst() {
    RunSeinst(SeasonEntrySetup());
}
