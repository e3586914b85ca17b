/*
 * Shows the match results and point deductions of the current part of LeagueResults in a dialogue,
 * where they can be corrected, deleted or, for deductions, booked. A choice of mode, matchday or
 * club leads to fillList(), which gathers the fitting record indices in m_rows, builds one list
 * row per index and ends in rowChosen(), which copies the chosen record into the fields below the
 * list. The buttons go the other way: the fields change the globals LeagueResults and Clubs
 * together, saveOrUndo() writes them or puts both back, and the list is filled anew. m_rows holds
 * positions in the records, so it has to be rebuilt after a change to them and before a row is
 * read again.
 */
#include "results/ergebnis.h"

#include "core/file_io.h"
#include "core/league_store.h"
#include "core/schedule_play.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "results/filled_frame.h"
#include "results/kept_size_label.h"
#include "results/laid_out_cells.h"
#include "results/results_guard.h"
#include "results/sized_combo.h"
#include "shell/status_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Spielergebnisse");

// The id counts in LeagueResults.names, not in the slots of Clubs, so it can't be used as an index
// into the club lists. An id outside the names gives an empty text, and the cell stays blank.
QString clubName(std::int16_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < LeagueResults.names.size()
               ? qs(LeagueResults.names[static_cast<std::size_t>(id)])
               : QString();
}

QString resultText(const ResultsRecord& r) {
    return QStringLiteral("%1:%2").arg(r.homeGoals).arg(r.awayGoals);
}

// Follows the same rule as clubName(), with the record's reason as the index into
// LeagueResults.reasons. A record without a valid reason shows an empty text.
QString reasonText(const ResultsRecord& r) {
    return r.reason >= 0 && static_cast<std::size_t>(r.reason) < LeagueResults.reasons.size()
               ? qs(LeagueResults.reasons[static_cast<std::size_t>(r.reason)])
               : QString();
}

// The order has to match the cells fillList() puts into a row and the widths in m_matchWidths, as
// the three are joined by column number only.
const QStringList& matchColumns() {
    static const QStringList columns = {QStringLiteral("Spieltag"), QStringLiteral("Datum"),
                                        QStringLiteral("Heim"), QStringLiteral("Gast"),
                                        QStringLiteral("Ergebnis")};
    return columns;
}

// Goes with the cells built in fillDeductions() and with m_deductionWidths, column by column. It
// has one column fewer than the matches, which is why fillList() also changes the column count.
const QStringList& deductionColumns() {
    static const QStringList columns = {QStringLiteral("Verein"), QStringLiteral("Pluspunkte"),
                                        QStringLiteral("Minuspunkte"), QStringLiteral("Grund")};
    return columns;
}

// The clubs in slot order, converted once for the club lists.
QStringList clubNames() {
    QStringList names;
    names.reserve(ClubCount);
    for (int i = 0; i < ClubCount; ++i)
        names.append(qs(Clubs[static_cast<std::size_t>(i)].Name));
    return names;
}

// The width of the longest club name (at least "Gast"), measured again only
// when the clubs or the font differ from the last opening's: measuring 56
// names costs a few tenths of a millisecond.
int widestClubName(const QStringList& clubs, const QFont& font) {
    static QStringList lastClubs;
    static QFont lastFont;
    // -1 marks that nothing has been measured yet. Without it a first call with no clubs could
    // equal the empty lastClubs and return a width that was never taken.
    static int lastWidth = -1;
    if (lastWidth < 0 || clubs != lastClubs || font != lastFont) {
        const QFontMetrics fm(font);
        lastWidth = fm.horizontalAdvance(QStringLiteral("Gast"));
        for (const QString& name : clubs)
            lastWidth = std::max(lastWidth, fm.horizontalAdvance(name));
        lastClubs = clubs;
        lastFont = font;
    }
    return lastWidth;
}

// The widths of the column texts, measured again only when the font differs
// from the last opening's.
struct ColumnTexts {
    // The font the widths were measured with; columnTexts() compares it to tell whether they still
    // hold.
    QFont font;
    int digit = 0, matchday = 0, date = 0, result = 0, plus = 0, minus = 0, reason = 0;
};

const ColumnTexts& columnTexts(const QFont& font) {
    static std::optional<ColumnTexts> last;
    if (!last || last->font != font) {
        const QFontMetrics fm(font);
        // The values fill the struct by position, so their order must stay that of its fields:
        // digit, matchday, date, result, plus, minus, reason. The reason has no fixed text and is
        // measured as 40 letters "x".
        last = ColumnTexts{font,
                           fm.horizontalAdvance(QLatin1Char('0')),
                           fm.horizontalAdvance(QStringLiteral("Spieltag")),
                           fm.horizontalAdvance(QStringLiteral("00.00.0000")),
                           fm.horizontalAdvance(QStringLiteral("Ergebnis")),
                           fm.horizontalAdvance(QStringLiteral("Pluspunkte")),
                           fm.horizontalAdvance(QStringLiteral("Minuspunkte")),
                           fm.horizontalAdvance(QString(40, QLatin1Char('x')))};
    }
    // The reference stays usable for the whole run, but a later call with another font overwrites
    // the values behind it.
    return *last;
}

// The dialogue's frames are wide: their middle is filled at once.
QGroupBox* frameBox(const char* name, const QString& caption, QWidget* parent) {
    auto* frame = new FilledFrameBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

// The entries stand in slot order of Clubs. Records know their clubs by another numbering, so the
// dialogue goes between list and record by the club's name, never by the list index.
QComboBox* clubList(const char* name, const QStringList& names, QWidget* parent) {
    auto* list = new SizedComboBox(22, parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(names);
    return list;
}

// The size of the deduction's fields as the stacked widget sees it, learnt
// at the first opening of a run (it depends on the font and the style only).
struct PageSize {
    // Font and style together decide whether the learnt size may be used again; if either differs,
    // the constructor builds the real fields instead.
    QFont font;
    // Only compared with the current style, never followed.
    const QStyle* style = nullptr;
    QSize hint, minimum;
    QSizePolicy policy;
};

// Empty until a constructor has built and measured the real fields. It hands out the stored object
// itself, so the constructor both reads it and writes the new size through this function.
std::optional<PageSize>& deductionPageSize() {
    static std::optional<PageSize> size;
    return size;
}

// Stands in for the deduction's fields until they are built, with their size,
// so that the dialogue opens as large as it is with them.
class PageStandIn : public QWidget {
public:
    PageStandIn(const PageSize& size, QWidget* parent)
        : QWidget(parent), m_hint(size.hint), m_minimum(size.minimum) {
        // The policy is taken over as well because a stacked widget looks at it together with the
        // size hint when it works out its own size.
        setSizePolicy(size.policy);
    }
    // A stacked widget is as large as the largest of its pages asks for, hidden pages included.
    // These two answers therefore reserve the room, and the dialogue need not grow when the real
    // fields take this page's place.
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_minimum; }

private:
    QSize m_hint, m_minimum;
};

} // namespace

Ergebnis::Ergebnis(QWidget* parent) : Ergebnis(parent, false) {}

// Builds the widgets, fills the list for the last matchday and only then connects the signals, so
// that filling the combo boxes and the list doesn't set off the handlers halfway through. With
// `unseen` set no fixture list is read from disk. LeagueResults, Clubs and ClubCount must be
// loaded before.
Ergebnis::Ergebnis(QWidget* parent, bool unseen) : QDialog(parent) {
    setObjectName(QStringLiteral("ERGEBNIS"));
    setWindowTitle(kTitle + QString::fromUtf8(" – ") + qs(LeagueTitle));

    QFrame* body = MakePanel("SSPanel1", this);
    const QStringList clubs = clubNames();
    heading = new KeptSizeLabel(kTitle, body);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(boldFont(font(), 12));
    heading->setAlignment(Qt::AlignCenter);

    // What the list shows.
    QGroupBox* show = frameBox("SSFrame1", QStringLiteral("Anzeige"), body);
    nachSpieltag = new QRadioButton(QStringLiteral("nach &Spieltag"), show);
    nachSpieltag->setObjectName(QStringLiteral("nachSpieltag"));
    nachVerein = new QRadioButton(QStringLiteral("nach &Verein"), show);
    nachVerein->setObjectName(QStringLiteral("nachVerein"));
    vergleich = new QRadioButton(QStringLiteral("&Direkter Vergleich"), show);
    vergleich->setObjectName(QStringLiteral("vergleich"));
    abzuege = new QRadioButton(QString::fromUtf8("Punkt&abzüge"), show);
    abzuege->setObjectName(QStringLiteral("abzuege"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(nachSpieltag);
    modes->addButton(nachVerein);
    modes->addButton(vergleich);
    modes->addButton(abzuege);
    // Sized for five digits, not by measuring up to 110 entries at the first show.
    spieltag = new SizedComboBox(5, show);
    spieltag->setObjectName(QStringLiteral("spieltag"));
    spieltag->setAccessibleName(QStringLiteral("Spieltag"));
    verein1 = clubList("verein1", clubs, show);
    verein1->setAccessibleName(QStringLiteral("Verein"));
    verein2 = clubList("verein2", clubs, show);
    verein2->setAccessibleName(QStringLiteral("Gegner"));
    // Both club lists start at the first slot. Moving the opponent to the second gives the direct
    // comparison two different clubs from the start; with a single club there is no second entry
    // to choose.
    if (ClubCount > 1)
        verein2->setCurrentIndex(1);
    auto* showGrid = new QGridLayout(show);
    showGrid->addWidget(nachSpieltag, 0, 0);
    showGrid->addWidget(spieltag, 0, 1);
    showGrid->addWidget(nachVerein, 1, 0);
    showGrid->addWidget(verein1, 1, 1);
    showGrid->addWidget(vergleich, 2, 0);
    showGrid->addWidget(verein2, 2, 1);
    showGrid->addWidget(abzuege, 3, 0);

    ergebnisliste = new QTreeWidget(body);
    ergebnisliste->setObjectName(QStringLiteral("ergebnisliste"));
    ergebnisliste->setAccessibleName(kTitle);
    ergebnisliste->setRootIsDecorated(false);
    ergebnisliste->setUniformRowHeights(true);
    ergebnisliste->setAllColumnsShowFocus(true);
    // The view doesn't take ownership of a delegate, so the list is passed as its parent to have
    // it deleted along with the list.
    ergebnisliste->setItemDelegate(new LaidOutTextDelegate(ergebnisliste));
    // Setting the labels also creates the five columns. It must come before setColumnWidths(),
    // since a width for a column that doesn't exist yet is ignored.
    ergebnisliste->setHeaderLabels(matchColumns());
    // Widths from the widest text a column can hold, set once: measuring
    // every row at every change of the list would cost more than the list.
    ergebnisliste->header()->setStretchLastSection(false);
    {
        const ColumnTexts& w = columnTexts(ergebnisliste->font());
        const int club = widestClubName(clubs, ergebnisliste->font());
        // Room around the text: with digits 7 pixels wide this is 2 * 7 + 8 = 22 pixels on top of
        // the widest text.
        const int pad = 2 * w.digit + 8;
        m_matchWidths = {w.matchday + pad, w.date + pad, club + pad, club + pad, w.result + pad};
        // The reason gets no padding, as its width is just a starting value: fillList() stretches
        // the last column while deductions are shown.
        m_deductionWidths = {club + pad, w.plus + pad, w.minus + pad, w.reason};
        setColumnWidths(m_matchWidths);
    }
    ergebnisliste->setMinimumSize(twipsToPixels(QSize(9000, 4200)));
    anzahl = new KeptSizeLabel(body);
    anzahl->setObjectName(QStringLiteral("anzahl"));
    spielplan = new QLabel(body);
    spielplan->setObjectName(QStringLiteral("spielplan"));
    spielplan->setWordWrap(true);
    spielplan->hide();
    // The fixture list is optional. If its file is absent, can't be read or doesn't fit the loaded
    // clubs, m_plan stays empty without a message and fillList() keeps the `spielplan` label
    // hidden. It is read once, so a file changed while the dialogue is open shows at the next
    // opening.
    if (const std::string file = ScheduleFileName(LeagueFile); !unseen && file_io::exists(file)) {
        Schedule plan;
        std::vector<std::string> names;
        for (int i = 0; i < ClubCount; ++i)
            names.push_back(Clubs[i].Name);
        if (ReadScheduleFile(file, plan).ok() && ScheduleFitsLeague(plan, names))
            m_plan = std::move(plan);
    }

    // The chosen result as it will be stored. Its page is put in before its
    // fields: putting it in shows it, which lays out what it holds already.
    bearbeiten = new QStackedWidget(body);
    bearbeiten->setObjectName(QStringLiteral("bearbeiten"));
    QGroupBox* edit = frameBox("SSFrame2", QString::fromUtf8("Gewähltes Ergebnis"), body);
    bearbeiten->addWidget(edit);
    heim = clubList("heim", clubs, edit);
    heim->setAccessibleName(QStringLiteral("Heimmannschaft"));
    gast = clubList("gast", clubs, edit);
    gast->setAccessibleName(QStringLiteral("Gastmannschaft"));
    toreheim = new QSpinBox(edit);
    toreheim->setObjectName(QStringLiteral("toreheim"));
    toreheim->setAccessibleName(QStringLiteral("Tore Heim"));
    toregast = new QSpinBox(edit);
    toregast->setObjectName(QStringLiteral("toregast"));
    toregast->setAccessibleName(QStringLiteral("Tore Gast"));
    // A spin box keeps its value within its range, so correct() takes the goals from here without
    // a check of its own.
    for (QSpinBox* goals : {toreheim, toregast})
        goals->setRange(0, 99);
    spieltagNeu = new QSpinBox(edit);
    spieltagNeu->setObjectName(QStringLiteral("spieltagNeu"));
    spieltagNeu->setAccessibleName(QStringLiteral("Spieltag des Ergebnisses"));
    spieltagNeu->setRange(1, 32767);
    datum = new QLineEdit(edit);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setAccessibleName(QStringLiteral("Datum"));
    datum->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    datum->setMaxLength(10);
    auto* editGrid = new QGridLayout(edit);
    const QStringList captions = {
        QStringLiteral("Heimmannschaft"), QStringLiteral("Gastmannschaft"),
        QStringLiteral("Tore Heim"),      QStringLiteral("Tore Gast"),
        QStringLiteral("Spieltag"),       QStringLiteral("Datum")};
    // Runs in step with `captions`: index i joins a caption to its field, one above the other in
    // column i. A new field needs an entry in both lists and a higher loop bound.
    QWidget* fields[] = {heim, gast, toreheim, toregast, spieltagNeu, datum};
    for (int i = 0; i < 6; ++i) {
        auto* label = new KeptSizeLabel(captions[i], edit);
        label->setBuddy(fields[i]);
        editGrid->addWidget(label, 0, i);
        editGrid->addWidget(fields[i], 1, i);
    }

    aendern = new QPushButton(QString::fromUtf8("Ergebnis ä&ndern"), body);
    aendern->setObjectName(QStringLiteral("aendern"));
    loeschen = new QPushButton(QString::fromUtf8("Ergebnis &löschen"), body);
    loeschen->setObjectName(QStringLiteral("loeschen"));
    schliessen = new QPushButton(QString::fromUtf8("S&chließen"), body);
    schliessen->setObjectName(QStringLiteral("schliessen"));
    // Push buttons in a dialogue are auto-default unless told otherwise, so Enter in one of the
    // fields could press "Ergebnis ändern" or "Ergebnis löschen" by accident.
    for (QPushButton* b : {aendern, loeschen, schliessen})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(aendern);
    buttons->addWidget(loeschen);
    buttons->addStretch(1);
    buttons->addWidget(schliessen);
    auto* inner = new QVBoxLayout(body);
    inner->addWidget(heading);
    inner->addWidget(show);
    // The list alone has a stretch factor, so extra height goes to it when the dialogue is
    // enlarged.
    inner->addWidget(ergebnisliste, 1);
    inner->addWidget(anzahl);
    inner->addWidget(spielplan);
    inner->addWidget(bearbeiten);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body);

    // The matchday entries must exist before one can be chosen. A last matchday of 12 selects
    // index 11; when there is none yet and the value is 0, max() turns it into 1 and the first
    // entry is selected.
    setMatchdayCount();
    const int last = LastMatchday(LeagueResults);
    spieltag->setCurrentIndex(std::max(last, 1) - 1);
    nachSpieltag->setChecked(true);
    fillList();

    // buttonClicked comes from the user's clicks only. Code that checks a mode with setChecked()
    // gets no refill from it, which is why the handlers below call fillList() themselves.
    connect(modes, &QButtonGroup::buttonClicked, this, [this] { fillList(); });
    // activated is sent for a choice by the user, even of the entry already shown, but not when
    // setMatchdayCount() refills the box. Choosing a matchday thus always leads back to the
    // matchday mode.
    connect(spieltag, &QComboBox::activated, this, [this] {
        nachSpieltag->setChecked(true);
        fillList();
    });
    // This list serves both the club mode and the comparison. Only the matchday mode, which has no
    // use for a club, is left for the club mode; a comparison stays one, now with the new first
    // club.
    connect(verein1, &QComboBox::activated, this, [this] {
        if (nachSpieltag->isChecked())
            nachVerein->setChecked(true);
        fillList();
    });
    connect(verein2, &QComboBox::activated, this, [this] {
        vergleich->setChecked(true);
        fillList();
    });
    // Also fires while fillList() and fillDeductions() clear the list and set its current row, not
    // only for the user's choice. rowChosen() has to cope with both.
    connect(ergebnisliste, &QTreeWidget::currentItemChanged, this, [this] { rowChosen(); });
    connect(aendern, &QPushButton::clicked, this, &Ergebnis::correct);
    connect(loeschen, &QPushButton::clicked, this, &Ergebnis::remove);
    connect(schliessen, &QPushButton::clicked, this, [this] {
        SetStatus(ReadyText);
        accept();
    });
    // The deduction's fields wait until that mode is first chosen; the first
    // opening of a run builds them to learn their size.
    const std::optional<PageSize>& pageSize = deductionPageSize();
    if (pageSize && pageSize->font == font() && pageSize->style == style())
        bearbeiten->addWidget(new PageStandIn(*pageSize, bearbeiten));
    else
        buildDeductionFields();
    // Centred at the size it opens with.
    adjustSize();
    CentreForm(this);
    if (abzugVerein) {
        QWidget* page = bearbeiten->widget(1);
        deductionPageSize() = PageSize{font(), style(), page->sizeHint(), page->minimumSizeHint(),
                                       page->sizePolicy()};
    }
}

// The deduction's fields, built when that mode is first chosen: most
// openings never show them. Tab walks them where they would stand had they
// been built with the dialogue, after the result's fields.
void Ergebnis::buildDeductionFields() {
    // Runs once per dialogue, either from the constructor or from fillList() before page 1 is
    // shown. Both decide by abzugVerein, so no other code should set it.
    QGroupBox* deduction = frameBox("SSFrame3", QStringLiteral("Punktabzug"), bearbeiten);
    abzugVerein = clubList("abzugVerein", clubNames(), deduction);
    abzugVerein->setAccessibleName(QStringLiteral("Verein des Punktabzugs"));
    abzugPlus = new QSpinBox(deduction);
    abzugPlus->setObjectName(QStringLiteral("abzugPlus"));
    abzugPlus->setAccessibleName(QStringLiteral("Abgezogene Pluspunkte"));
    abzugMinus = new QSpinBox(deduction);
    abzugMinus->setObjectName(QStringLiteral("abzugMinus"));
    abzugMinus->setAccessibleName(QStringLiteral("Zusätzliche Minuspunkte"));
    for (QSpinBox* points : {abzugPlus, abzugMinus})
        points->setRange(0, 32767);
    grund = new QLineEdit(deduction);
    grund->setObjectName(QStringLiteral("grund"));
    grund->setAccessibleName(QStringLiteral("Grund"));
    grund->setMaxLength(static_cast<int>(MaxResultsName));
    grund->setMinimumWidth(twipsToPixels(QSize(3000, 0)).width());
    eintragen = new QPushButton(QStringLiteral("Abzug &eintragen"), deduction);
    eintragen->setObjectName(QStringLiteral("eintragen"));
    eintragen->setAutoDefault(false);
    // Without clubs the club list is empty and there is nobody to book a deduction for.
    eintragen->setEnabled(ClubCount > 0);
    auto* deductionGrid = new QGridLayout(deduction);
    const QStringList deductionCaptions = {
        QStringLiteral("Verein"), QString::fromUtf8("Pluspunkte abziehen"),
        QString::fromUtf8("Minuspunkte hinzu"), QStringLiteral("Grund")};
    QWidget* deductionFieldList[] = {abzugVerein, abzugPlus, abzugMinus, grund};
    for (int i = 0; i < 4; ++i) {
        auto* label = new KeptSizeLabel(deductionCaptions[i], deduction);
        label->setBuddy(deductionFieldList[i]);
        deductionGrid->addWidget(label, 0, i);
        deductionGrid->addWidget(deductionFieldList[i], 1, i);
    }
    deductionGrid->setColumnStretch(3, 1);
    deductionGrid->addWidget(eintragen, 1, 4);
    if (QWidget* standIn = bearbeiten->widget(1)) {
        bearbeiten->removeWidget(standIn);
        delete standIn;
    }
    bearbeiten->addWidget(deduction);
    // Widgets created late come last in the tab order. Linking neighbours from front to back
    // threads the new fields in between the date and the buttons; the pairs must run in this
    // direction.
    QWidget* order[] = {datum,     abzugVerein, abzugPlus, abzugMinus, grund,
                        eintragen, aendern,     loeschen,  schliessen};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Points taken go to the minus side unless the user says otherwise, so
    // that the games a table shows (counted from the points) stay right.
    connect(abzugPlus, &QSpinBox::valueChanged, this, [this, last = 0](int plus) mutable {
        // `last` is the plus value before this change, and a minus value equal to it counts as
        // untouched. From 0 and 0, plus 3 also sets minus to 3. If the user then sets minus to 1,
        // plus 4 finds 1 instead of 3 and leaves it alone.
        if (abzugMinus->value() == last)
            abzugMinus->setValue(plus);
        last = plus;
    });
    connect(eintragen, &QPushButton::clicked, this, &Ergebnis::bookDeduction);
}

// Widths are given by column number, so the columns for the mode must already be set up when this
// is called.
void Ergebnis::setColumnWidths(const std::vector<int>& widths) {
    for (std::size_t c = 0; c < widths.size(); ++c)
        ergebnisliste->setColumnWidth(static_cast<int>(c), widths[c]);
}

void Ergebnis::setMatchdayCount() {
    // Every matchday of a season, and more where results go beyond it.
    const int count = std::max(SeasonMatchdays(ClubCount), LastMatchday(LeagueResults));
    // Read before clear(), which loses the current entry. Put back below, the choice survives a
    // change in the number of entries.
    const int chosen = spieltag->currentIndex();
    if (spieltag->count() != count) {
        QStringList entries;
        for (int i = 1; i <= count; ++i)
            entries.append(QLatin1Char(' ') + QString::number(i));
        spieltag->clear();
        spieltag->addItems(entries);
    }
    // On the first call the box is empty and `chosen` is -1, which becomes 0. If 36 entries shrink
    // to 34, index 35 becomes 33, the last one left.
    spieltag->setCurrentIndex(std::clamp(chosen, 0, count - 1));
}

// Rebuilds m_rows and the list from the mode, the choices and the records, and switches page,
// columns and button texts when the mode has changed. Call it after any of these change: the rows
// on display point into LeagueResults.records by position.
void Ergebnis::fillList() {
    // The record behind the current row, looked up through the old m_rows before it is cleared, so
    // that the same record can be chosen again in the new list. The largest size_t stands for no
    // choice, as no record has that index.
    const std::size_t kept =
        ergebnisliste->currentItem() && !m_rows.empty()
            ? m_rows[static_cast<std::size_t>(
                  ergebnisliste->indexOfTopLevelItem(ergebnisliste->currentItem()))]
            : static_cast<std::size_t>(-1);
    const int matchday = spieltag->currentIndex() + 1;
    const QString club = verein1->currentText(), other = verein2->currentText();
    // The names from the lists are turned into the ids that records use, which differ from the
    // slots in Clubs. The comparison below demands ids of 0 or more for both clubs.
    const int clubId = LeagueResults.findName(ss(club));
    const int otherId = LeagueResults.findName(ss(other));
    const bool byMatchday = nachSpieltag->isChecked(), byClub = nachVerein->isChecked();
    const bool deductions = abzuege->isChecked();
    verein2->setEnabled(vergleich->isChecked());
    // True only when the mode and the page on display disagree, so a refill within the same mode
    // leaves the header, the widths and the button texts alone.
    if (deductions != (bearbeiten->currentIndex() == 1)) {
        if (deductions && !abzugVerein)
            buildDeductionFields();
        bearbeiten->setCurrentIndex(deductions ? 1 : 0);
        // The count is set by hand because setHeaderLabels() adds missing columns but never takes
        // surplus ones away; going from five to four would leave an old column behind.
        ergebnisliste->setColumnCount(deductions ? 4 : 5);
        ergebnisliste->setHeaderLabels(deductions ? deductionColumns() : matchColumns());
        setColumnWidths(deductions ? m_deductionWidths : m_matchWidths);
        // The reason takes the rest of the width.
        ergebnisliste->header()->setStretchLastSection(deductions);
        aendern->setText(deductions ? QString::fromUtf8("Abzug ä&ndern")
                                    : QString::fromUtf8("Ergebnis ä&ndern"));
        loeschen->setText(deductions ? QString::fromUtf8("Abzug &löschen")
                                     : QString::fromUtf8("Ergebnis &löschen"));
    }

    m_rows.clear();
    const auto& records = LeagueResults.records;
    // fillDeductions() does the rest for this mode, up to the closing rowChosen(), and counts on
    // the m_rows just emptied.
    if (deductions) {
        fillDeductions(kept);
        return;
    }
    // Records before the current part stay in the file but are left out of the list, so they can't
    // be changed from here.
    for (std::size_t i = CurrentPartStart(LeagueResults); i < records.size(); ++i) {
        const ResultsRecord& r = records[i];
        if (r.kind != RecordKind::Match)
            continue;
        // The comparison takes both directions: for clubs 2 and 5 it shows 2 at home to 5 and 5 at
        // home to 2. Club mode takes a match when the club is on either side.
        const bool shown = byMatchday ? r.matchday == matchday
                           : byClub   ? (r.home == clubId || r.away == clubId)
                                      : (clubId >= 0 && otherId >= 0 &&
                                       ((r.home == clubId && r.away == otherId) ||
                                        (r.home == otherId && r.away == clubId)));
        if (shown)
            m_rows.push_back(i);
    }
    // These modes mix matchdays, so the rows are put in that order. The sort is stable: matches of
    // one matchday keep the order they are stored in. In matchday mode all rows have the same
    // matchday and need no sorting.
    if (!byMatchday)
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](std::size_t a, std::size_t b) {
            return records[a].matchday < records[b].matchday;
        });

    ergebnisliste->setUpdatesEnabled(false);
    // If a row was current, clearing sends currentItemChanged while m_rows already holds the new
    // indices. That does no harm, since rowChosen() finds no current item and returns before it
    // uses m_rows.
    ergebnisliste->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_rows.size()));
    QTreeWidgetItem* current = nullptr;
    for (std::size_t i : m_rows) {
        const ResultsRecord& r = records[i];
        // One item per entry of m_rows in the same order, so the row number of an item is also its
        // place in m_rows. rowChosen(), correct() and remove() depend on this; sorting the widget
        // itself would break it.
        auto* item = new QTreeWidgetItem({QString::number(r.matchday),
                                          QString::fromStdString(DateText(r.date)),
                                          clubName(r.home), clubName(r.away), resultText(r)});
        item->setTextAlignment(0, Qt::AlignRight);
        item->setTextAlignment(4, Qt::AlignHCenter);
        if (i == kept)
            current = item;
        items.append(item);
    }
    ergebnisliste->addTopLevelItems(items);
    ergebnisliste->setUpdatesEnabled(true);
    // If the earlier record is no longer listed, the first row takes over. An empty list leaves
    // `current` null, which means no current row.
    if (!current && !items.isEmpty())
        current = items.first();
    ergebnisliste->setCurrentItem(current);

    QString what;
    if (byMatchday)
        what = QStringLiteral("%1. Spieltag").arg(matchday);
    else if (byClub)
        what = club;
    else
        what = club + QString::fromUtf8(" – ") + other;
    anzahl->setText(
        QStringLiteral("%1: %2 %3")
            .arg(what)
            .arg(m_rows.size())
            .arg(m_rows.size() == 1 ? QStringLiteral("Ergebnis") : QStringLiteral("Ergebnisse")));
    // By matchday with a fixture list: which of its pairings are played (on
    // any matchday) and which are still open.
    spielplan->setVisible(m_plan && byMatchday);
    if (m_plan && byMatchday) {
        // Worked out from all the results against the whole plan, so a pairing played on another
        // matchday isn't reported as open.
        const PlayedGames played = PlayedFromResults(*m_plan, LeagueResults);
        const int day = matchday - 1;
        // The box can offer more matchdays than the plan has, because its length comes from the
        // number of clubs and the results. With 34 planned days, matchday 35 is day 34 and gets
        // this text instead of an access past the end.
        if (day >= static_cast<int>(m_plan->days.size())) {
            spielplan->setText(QStringLiteral("Laut Spielplan: kein %1. Spieltag.").arg(matchday));
        } else {
            const auto& pairings = m_plan->days[static_cast<std::size_t>(day)].pairings;
            QStringList open;
            for (const Pairing& p : OpenPairings(*m_plan, day, played))
                open.append(qs(m_plan->clubs[static_cast<std::size_t>(p.home)]) +
                            QString::fromUtf8(" – ") +
                            qs(m_plan->clubs[static_cast<std::size_t>(p.away)]));
            // Played games are the pairings less the open ones: 9 pairings with 2 open give "7
            // gespielt, 2 offen", followed by the two pairings.
            QString text = QStringLiteral("Laut Spielplan: %1 gespielt, %2 offen")
                               .arg(pairings.size() - static_cast<std::size_t>(open.size()))
                               .arg(open.size());
            if (!open.isEmpty())
                text += QStringLiteral(": ") + open.join(QStringLiteral("; "));
            spielplan->setText(text);
        }
    }
    // Needed although the signal leads there too: when the list was empty and stays empty nothing
    // changes and no signal comes, and in the constructor it isn't connected yet. The fields would
    // otherwise keep their old state.
    rowChosen();
}

// Appends to m_rows, so the caller must have emptied it. `kept` is the index of the record to
// choose: the earlier one from fillList(), the newly booked one from bookDeduction(). If it isn't
// in the list, the first row is chosen.
void Ergebnis::fillDeductions(std::size_t kept) {
    const auto& records = LeagueResults.records;
    for (std::size_t i = CurrentPartStart(LeagueResults); i < records.size(); ++i)
        if (records[i].kind == RecordKind::Deduction)
            m_rows.push_back(i);
    ergebnisliste->setUpdatesEnabled(false);
    ergebnisliste->clear();
    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* current = nullptr;
    for (std::size_t i : m_rows) {
        const ResultsRecord& r = records[i];
        auto* item = new QTreeWidgetItem({clubName(r.home), QString::number(r.plusTaken),
                                          QString::number(r.minusAdded), reasonText(r)});
        item->setTextAlignment(1, Qt::AlignRight);
        item->setTextAlignment(2, Qt::AlignRight);
        if (i == kept)
            current = item;
        items.append(item);
    }
    ergebnisliste->addTopLevelItems(items);
    ergebnisliste->setUpdatesEnabled(true);
    if (!current && !items.isEmpty())
        current = items.first();
    ergebnisliste->setCurrentItem(current);
    anzahl->setText(m_rows.empty()
                        ? QString::fromUtf8("Keine Punktabzüge")
                        : QString::fromUtf8("%1 %2")
                              .arg(m_rows.size())
                              .arg(m_rows.size() == 1 ? QString::fromUtf8("Punktabzug")
                                                      : QString::fromUtf8("Punktabzüge")));
    spielplan->hide();
    rowChosen();
}

// Sets the fields and buttons to the current row. It reads m_rows by row number, so whenever a row
// is current, m_rows must already match the list.
void Ergebnis::rowChosen() {
    QTreeWidgetItem* item = ergebnisliste->currentItem();
    const bool chosen = item != nullptr;
    if (abzuege->isChecked()) {
        // Only the two buttons depend on a chosen row. The deduction's fields stay usable without
        // one, because bookDeduction() takes a new entry from them.
        aendern->setEnabled(chosen);
        loeschen->setEnabled(chosen);
        if (!chosen)
            return;
        const ResultsRecord& r = LeagueResults.records[m_rows[static_cast<std::size_t>(
            ergebnisliste->indexOfTopLevelItem(item))]];
        // Looked up by name because the record's id isn't the list index. A club that isn't in the
        // list gives -1, which leaves the box without a choice.
        abzugVerein->setCurrentIndex(abzugVerein->findText(clubName(r.home), Qt::MatchExactly));
        // Plus must be set before minus: its change may pull the minus field along. For a record
        // with 3 and 0, coming from 0 and 0, the reverse order would end with 3 in both fields.
        abzugPlus->setValue(r.plusTaken);
        abzugMinus->setValue(r.minusAdded);
        grund->setText(reasonText(r));
        return;
    }
    // Match results can't be added here, so without a chosen row the fields have no purpose and
    // are disabled together with the buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{heim, gast, toreheim, toregast, spieltagNeu,
                                                      datum, aendern, loeschen})
        w->setEnabled(chosen);
    if (!chosen)
        return;
    const ResultsRecord& r =
        LeagueResults
            .records[m_rows[static_cast<std::size_t>(ergebnisliste->indexOfTopLevelItem(item))]];
    heim->setCurrentIndex(heim->findText(clubName(r.home), Qt::MatchExactly));
    gast->setCurrentIndex(gast->findText(clubName(r.away), Qt::MatchExactly));
    toreheim->setValue(r.homeGoals);
    toregast->setValue(r.awayGoals);
    spieltagNeu->setValue(r.matchday);
    datum->setText(QString::fromStdString(DateText(r.date)));
}

// Expects copies of both globals taken before the change. If saving fails, both go back together,
// so that the table never counts a result the records don't have, and the caller stops without
// refilling the list. If it succeeds, the changed globals stay.
bool Ergebnis::saveOrUndo(const ResultsFile& results, const ClubTable& clubs) {
    if (const Status s = SaveLeagueWithResults(); !s) {
        LeagueResults = results;
        Clubs = clubs;
        ReportFailure(Status::failure(s.message + "\n\nEs wurde nichts geändert."));
        return false;
    }
    return true;
}

void Ergebnis::correct() {
    QTreeWidgetItem* item = ergebnisliste->currentItem();
    if (!item)
        return;
    const std::size_t index =
        m_rows[static_cast<std::size_t>(ergebnisliste->indexOfTopLevelItem(item))];
    if (abzuege->isChecked()) {
        correctDeduction(index);
        return;
    }
    MatchEdit to;
    to.home = ss(heim->currentText());
    to.away = ss(gast->currentText());
    to.homeGoals = toreheim->value();
    to.awayGoals = toregast->value();
    to.matchday = spieltagNeu->value();
    // Checked before anything is changed, so a wrong date costs the user nothing: the message
    // appears, the field gets the focus and the typed text stays.
    if (!ParseDate(ss(datum->text().trimmed()), to.date)) {
        platform().message(QString::fromUtf8("„%1“ ist kein Datum. Bitte das Datum wie "
                                             "„20.08.1994“ eingeben oder das Feld leeren.")
                               .arg(datum->text()),
                           kTitle, Platform::Icon::Information);
        FocusAfterMessage(datum);
        return;
    }
    // CorrectMatch() works on the globals themselves, so the copies for saveOrUndo() have to be
    // made first. When it refuses, its message is shown and nothing is saved.
    const ResultsFile results = LeagueResults;
    const ClubTable clubs = Clubs;
    if (const Status s = CorrectMatch(LeagueResults, index, to, Clubs, ClubCount); !s) {
        platform().message(qs(s.message), kTitle, Platform::Icon::Stop);
        FocusAfterMessage(aendern);
        return;
    }
    if (!saveOrUndo(results, clubs))
        return;
    // The corrected match may lie on a later matchday than the box offers so far. The box is
    // brought up to date first because fillList() reads the matchday from it. A match moved from
    // matchday 5 to 6 drops out of the list for 5.
    setMatchdayCount();
    fillList();
    FocusAfterMessage(ergebnisliste);
}

void Ergebnis::remove() {
    QTreeWidgetItem* item = ergebnisliste->currentItem();
    if (!item)
        return;
    // The row is kept apart from the record index: the index names the record to delete, the row
    // is the place in the list to return to afterwards.
    const int row = ergebnisliste->indexOfTopLevelItem(item);
    const std::size_t index = m_rows[static_cast<std::size_t>(row)];
    if (abzuege->isChecked()) {
        removeDeduction(index, row);
        return;
    }
    const ResultsRecord& r = LeagueResults.records[index];
    const QString question =
        QString::fromUtf8("Das Ergebnis %1 – %2 %3 vom %4. Spieltag löschen? Die Tabelle verliert "
                          "es dabei.")
            .arg(clubName(r.home), clubName(r.away), resultText(r))
            .arg(r.matchday);
    // The question is complete before the record goes, as `r` refers into the records. Matches and
    // deductions share the rest of the way and differ only in the question and in the function
    // that takes the record out.
    removeRecord(index, row, question, DeleteMatch);
}

// Asks, takes the record out with `take`, saves both files (or puts table and
// results back) and keeps the list's place.
void Ergebnis::removeRecord(std::size_t index, int row, const QString& question,
                            Status (*take)(ResultsFile&, std::size_t, ClubTable&, int)) {
    // Answering no leaves records, table and files as they are, and the chosen row too.
    if (!platform().question(question, kTitle)) {
        FocusAfterMessage(ergebnisliste);
        return;
    }
    const ResultsFile results = LeagueResults;
    const ClubTable clubs = Clubs;
    if (const Status s = take(LeagueResults, index, Clubs, ClubCount); !s) {
        platform().message(qs(s.message), kTitle, Platform::Icon::Stop);
        FocusAfterMessage(loeschen);
        return;
    }
    if (!saveOrUndo(results, clubs))
        return;
    fillList();
    // The row fillList() chose goes by the old record index, which may now belong to another
    // record, so the place is set by row. Deleting the last of 9 rows, row 8, leaves 8 rows, and
    // min(8, 7) chooses row 7.
    if (ergebnisliste->topLevelItemCount() > 0)
        ergebnisliste->setCurrentItem(
            ergebnisliste->topLevelItem(std::min(row, ergebnisliste->topLevelItemCount() - 1)));
    FocusAfterMessage(ergebnisliste);
}

// Reads the widgets of page 1 and so needs them built. Its callers are reached through that page's
// own button or in deduction mode, for which fillList() has built it. Blanks around the reason are
// cut off, so a reason of blanks counts as empty.
DeductionEdit Ergebnis::deductionFields() const {
    DeductionEdit to;
    to.club = ss(abzugVerein->currentText());
    to.plusTaken = abzugPlus->value();
    to.minusAdded = abzugMinus->value();
    to.reason = ss(grund->text().trimmed());
    return to;
}

void Ergebnis::bookDeduction() {
    const ResultsFile results = LeagueResults;
    const ClubTable clubs = Clubs;
    if (const Status s = BookDeduction(LeagueResults, deductionFields(), Clubs, ClubCount); !s) {
        platform().message(qs(s.message), kTitle, Platform::Icon::Stop);
        // An empty reason is taken as the likeliest cause and gets the focus, otherwise the plus
        // points do. The cast gives both branches a common type, as a line edit and a spin box
        // pointer don't convert to each other.
        FocusAfterMessage(grund->text().trimmed().isEmpty() ? static_cast<QWidget*>(grund)
                                                            : abzugPlus);
        return;
    }
    if (!saveOrUndo(results, clubs))
        return;
    // The new deduction shown and chosen.
    const std::size_t added = LeagueResults.records.size() - 1;
    if (!abzuege->isChecked())
        abzuege->setChecked(true);
    // fillDeductions() is called directly because fillList() would choose the row that was current
    // before. The new record is taken to be the last: with 41 records it is index 40.
    m_rows.clear();
    fillDeductions(added);
    FocusAfterMessage(ergebnisliste);
}

void Ergebnis::correctDeduction(std::size_t index) {
    const ResultsFile results = LeagueResults;
    const ClubTable clubs = Clubs;
    if (const Status s =
            CorrectDeduction(LeagueResults, index, deductionFields(), Clubs, ClubCount);
        !s) {
        platform().message(qs(s.message), kTitle, Platform::Icon::Stop);
        FocusAfterMessage(aendern);
        return;
    }
    if (!saveOrUndo(results, clubs))
        return;
    fillList();
    FocusAfterMessage(ergebnisliste);
}

// Builds its own question and leaves the rest to removeRecord(), so saving, undoing and choosing
// the next row work as they do for matches.
void Ergebnis::removeDeduction(std::size_t index, int row) {
    const ResultsRecord& r = LeagueResults.records[index];
    const QString question =
        QString::fromUtf8("Den Punktabzug von „%1“ (%2 Pluspunkte, %3 Minuspunkte, %4) löschen? "
                          "Der Verein bekommt die Punkte dabei zurück.")
            .arg(clubName(r.home))
            .arg(r.plusTaken)
            .arg(r.minusAdded)
            .arg(reasonText(r));
    removeRecord(index, row, question, DeleteDeduction);
}

// Renders a throwaway dialogue filled with made-up results. Its constructor also fills the width
// and page size caches, so a later opening with the same clubs, font and style needn't measure
// again.
void Ergebnis::DrawUnseen(QWidget* activeWindow) {
    // A matchday of the loaded clubs, paired in slot order, stands in for the
    // kept results while the copy exists.
    ResultsFile sample;
    ResultsRecord start;
    start.kind = RecordKind::Start;
    start.date = Today();
    sample.records.push_back(start);
    // Takes neighbouring slots in pairs; with 5 clubs these are 0 and 1, 2 and 3, and the last one
    // is left out. The goals are just varied: 0 and 0 for i = 0, 2 and 2 for i = 2, 0 and 1 for i
    // = 4.
    for (int i = 0; i + 1 < ClubCount; i += 2)
        AddMatch(sample, 1, start.date, Clubs[static_cast<std::size_t>(i)].Name,
                 Clubs[static_cast<std::size_t>(i) + 1].Name, i % 4, i % 3);
    // Swaps the kept results out now and back in the destructor, so they return on an exception
    // too. It must be declared before `unseen`: objects are destroyed in reverse order, so the
    // dialogue, which reads LeagueResults, is gone before the real results come back.
    struct Swapped {
        ResultsFile& kept;
        ResultsFile& other;
        Swapped(ResultsFile& a, ResultsFile& b) : kept(a), other(b) { std::swap(kept, other); }
        ~Swapped() { std::swap(kept, other); }
    } swapped(LeagueResults, sample);
    // The flag keeps the constructor from looking for a fixture list on disk, which wouldn't
    // belong to the sample results.
    Ergebnis unseen(nullptr, true);
    RenderUnseen(unseen, activeWindow, unseen.size());
}

// The league and its results must be loaded first, since the constructor reads them from the
// globals. If that fails no dialogue opens and the status line goes back to its ready text.
void OpenErgebnis() {
    if (!OpenLeagueWithResults()) {
        SetStatus(ReadyText);
        return;
    }
    Ergebnis dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}
