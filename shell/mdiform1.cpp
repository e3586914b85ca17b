/*
 * Assembles the main window from a button bar, an MDI area with one table window, a bar of
 * pictures and the menus, and turns clicks and keys into commands. Most commands take the same
 * path: preamble() clears the screen and writes the status, MenuMode records what is wanted, and
 * then a league command or a dialogue is opened. These take the mode from shared state rather than
 * as an argument, so it must be set before they are called. The constructor has to create the
 * status panel and the table window before a command can run.
 */
#include "shell/mdiform1.h"

#include "core/league_store.h"
#include "exchange/export_commands.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/resting_menu_bar.h"
#include "shell/child.h"
#include "shell/dialogs.h"
#include "shell/dispatch.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"
#include "shell/warm_up.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Bar buttons and menu items take their status text from the same constants, so both routes to a
// command read alike. The menu tables store the addresses of some of them, which therefore must
// stay at namespace scope.
const QString kMatchday = QStringLiteral("Spieltag eingeben");
const QString kCreate = QStringLiteral("Liga erstellen");
const QString kSeason = QStringLiteral("Saisoneinstieg und Liga berichtigen");
const QString kShow = QStringLiteral("Tabellen anzeigen");
const QString kPrint = QStringLiteral("Tabelle drucken");
const QString kResults = QStringLiteral("Spielergebnisse");
const QString kEternal = QStringLiteral("Ewige Tabelle der 1. Bundesliga");
const QString kInfo = QStringLiteral("Informationen zum Programm");
const QString kHelp = QStringLiteral("Hilfe");
const QString kStatistics = QStringLiteral("Statistik");
const QString kWait = QStringLiteral("Einen Moment bitte..........");
const QString kResultsList = QStringLiteral("Ergebnisliste exportieren");
const QString kImport = QStringLiteral("Ergebnisse importieren");
// Doubles as a marker: after OpenSaisonab() the menu item compares the panel with this text to see
// whether something else has been written there.
const QString kSeasonEnd = QString::fromUtf8("Saisonabschluß");
const QString kScheduleList = QStringLiteral("Spielplan exportieren");

struct LeagueRef {
    const char* file;
    const char* title;
    CreationPath path;
};

// The index ties this table to the items and captions of every LeagueMenu: entry 2 is the
// Regionalliga here and there. Reordering one side alone would make a menu item open the wrong
// league.
const LeagueRef kBuiltIn[4] = {
    {"ligaeins.dat", "1. Bundesliga", CreationPath::ReferenceList},
    {"ligazwei.dat", "2. Bundesliga", CreationPath::ClubCount},
    {"ligaregi.dat", "Regionalliga", CreationPath::ClubCount},
    {"ligaamat.dat", "Amateuroberliga", CreationPath::ClubCount},
};

// One league menu: its four league items and the user-league item.
struct LeagueMenu {
    // Becomes the object name of both the menu and its action in the bar.
    const char* name;
    const char* caption;
    // Copied into MenuMode when an item of this menu is chosen; it decides what happens to the
    // league.
    short mode;
    const QString* status; // null: the item writes no status text of its own
    // Object names of the four league items, in the order of kBuiltIn.
    const char* items[4];
    const char* captions[4];
    const char* otherName;
    const char* otherCaption;
};

// These three stand in the bar in this order, between "Datei" and "Ewige Tabelle". The other
// league menus are added one by one further on, since the bar shows menus in the order in which
// they are added.
const LeagueMenu kLeagueMenus[] = {
    {"spieltag",
     "&Spieltag",
     ModeMatchday,
     &kMatchday,
     {"erste", "zweite", "regionalliga", "amateur"},
     {"&1. Bundesliga", "&2. Bundesliga", "&Regionalliga", "&Amateuroberliga"},
     "andere",
     "Andere &Ligen"},
    {"erstellen1",
     "&Liga erstellen",
     ModeCreate,
     &kCreate,
     {"ersteliga", "zweiteliga", "regionalerstellen", "amateurliga"},
     {"&1. Bundesliga", "&2. Bundesliga", "&Regionalliga", "&Amateuroberliga"},
     "andereligen",
     "Andere &Ligen"},
    {"saison",
     "S&aisoneinstieg",
     ModeSeasonEntry,
     &kSeason,
     {"erste1", "zweite1", "regionaleinstieg", "amteur1"},
     {"&1. Bundesliga", "&2. Bundesliga", "&Regionalliga", "&Amateuoberliga"},
     "andere1",
     "Andere &Ligen"},
};

const LeagueMenu kShowMenu = {
    "anzeigen1",
    "Tabelle &Zeigen",
    ModeShow,
    &kShow,
    {"erste2", "zweite2", "regionalzeigen", "amateur2"},
    {"&1. Bundesliga", "&2. Bundesliga", "&Regionalliga", "&Amateuroberliga"},
    "andere2",
    "A&nderer Ligen"};

const LeagueMenu kPrintMenu = {
    "drucken",
    "&Drucken",
    ModePrint,
    &kPrint,
    {"erste3", "zweite3", "regionaldrucken", "amateur3"},
    {"&1. Bundesliga", "&2. Bundesliga", "&Regionalliga", "&Amateuroberliga"},
    "andere3",
    "Andere &Ligen"};

const QString kSchedule = QStringLiteral("Spielplan");
const LeagueMenu kScheduleMenu = {
    "spielplan",
    "Spiel&plan",
    ModeSchedule,
    &kSchedule,
    {"erste5", "zweite5", "regionalplan", "amateur5"},
    {"&1. Bundesliga", "&2. Bundesliga", "&Regionalliga", "&Amateuroberliga"},
    "andere5",
    "Andere &Ligen"};

const QString kViews = QStringLiteral("Tabellenansichten");
// This text and the next belong to extra items that buildMenus() appends to the views menu below
// its league items.
const QString kArchiveSeason = QStringLiteral("Saison archivieren");
const QString kNextSeason = QString::fromUtf8("Nächste Saison");
const LeagueMenu kViewsMenu = {
    "ansichten",
    "Ansi&chten",
    ModeViews,
    &kViews,
    {"erste6", "zweite6", "regionalansicht", "amateur6"},
    {"&1. Bundesliga", "&2. Bundesliga", "&Regionalliga", "&Amateuroberliga"},
    "andere6",
    "Andere &Ligen"};

// The kept results, with corrections: a menu of its own (Alt+R).
const LeagueMenu kResultsMenu = {
    "ergebnisse",
    "E&rgebnisse",
    ModeResults,
    &kResults,
    {"erste4", "zweite4", "regionalergebnisse", "amateur4"},
    {"&1. Bundesliga", "&2. Bundesliga", "&Regionalliga", "&Amateuroberliga"},
    "andere4",
    "Andere &Ligen"};

// The literals hold UTF-8 bytes, so captions with umlauts or an ellipsis must be decoded as such.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

MdiForm1::MdiForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIFORM1"));
    setWindowTitle(QStringLiteral("Velmor-Software     Tabuliga"));
    setWindowIcon(SharedIcon(QStringLiteral(":/pictures/tabuliga.svg")));
    WarmUpDialogues(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Creates SSPanel3 and binds it as the status panel, so it has to come before the SetStatus()
    // call at the end of the constructor.
    layout->addWidget(buildButtonBar());

    m_area = new QMdiArea(central);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    m_child = new Child;
    // CustomizeWindowHint drops the default window buttons and only the title bar is asked for
    // again, so the table window offers no close button; m_child is used without a null test
    // throughout.
    QMdiSubWindow* sub = m_area->addSubWindow(m_child, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                           Qt::WindowTitleHint);
    sub->setWindowTitle(m_child->windowTitle());
    sub->showMaximized();
    // The stretch factor gives the area all the height that the two bars of fixed height leave
    // over.
    layout->addWidget(m_area, 1);
    layout->addWidget(buildPictureBar());
    setCentralWidget(central);
    SetTableWindow(m_child);

    // Has to be set before buildMenus(): menuBar() would otherwise create a plain QMenuBar, and
    // the menus would be lost when this one replaced it.
    setMenuBar(new RestingMenuBar(this));
    buildMenus();
    SetStatusColour(Qt::black);
    SetStatus(ReadyText);
}

// The label and the table window are deleted as child widgets after this body has run. Unbinding
// both first keeps the status and table functions from holding pointers to deleted objects.
MdiForm1::~MdiForm1() {
    BindStatusPanel(nullptr);
    SetTableWindow(nullptr);
}

// Makes one of two kinds of button: with a picture the caption is ignored and the accessible name
// also serves as tooltip; with a null picture the caption appears in bold dark red. The position
// and width are in twips.
QPushButton* MdiForm1::addBarButton(QWidget* bar, const char* name, int left, int width,
                                    const QString& caption, const char* picture,
                                    const QString& accessibleName) {
    auto* b = new QPushButton(bar);
    b->setObjectName(u8(name));
    b->setGeometry(QRect(twipsToPixels(QPoint(left, 90)), twipsToPixels(QSize(width, 495))));
    if (picture) {
        b->setIcon(SharedIcon(u8(picture)));
        b->setIconSize(b->size() * 0.8);
        b->setToolTip(accessibleName);
    } else {
        b->setText(caption);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, Status3::DarkRed);
        b->setPalette(p);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    b->setAccessibleName(accessibleName);
    // Leaves out focus by mouse, so a click on the bar does not take the keyboard focus away from
    // the widget that has it.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QWidget* MdiForm1::buildButtonBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Knopfleiste"));
    bar->setFixedHeight(twipsToPixels(720));

    // Positions run from left to right in twips: text buttons are 900 wide with gaps of 60 to 75,
    // picture buttons 495 wide with gaps of 30. The last ends at 6150 + 495 = 6645, just before
    // the status panel at 6690.
    auto* matchday =
        addBarButton(bar, "SSCommand1", 90, 900, QStringLiteral("&Spieltag"), nullptr, kMatchday);
    auto* create =
        addBarButton(bar, "SSCommand10", 1065, 900, QStringLiteral("&Erstellen"), nullptr, kCreate);
    auto* season =
        addBarButton(bar, "SSCommand2", 2040, 900, QStringLiteral("Einstie&g"), nullptr, kSeason);
    auto* eternal =
        addBarButton(bar, "SSCommand3", 3000, 495, {}, ":/pictures/table.svg", u8("Ewige Tabelle"));
    auto* show = addBarButton(bar, "SSCommand4", 3525, 495, {}, ":/pictures/screen.svg",
                              u8("Tabelle anzeigen"));
    auto* print = addBarButton(bar, "SSCommand5", 4050, 495, {}, ":/pictures/printer.svg",
                               u8("Tabelle drucken"));
    auto* info =
        addBarButton(bar, "SSCommand6", 4575, 495, {}, ":/pictures/info.svg", u8("Informationen"));
    auto* help =
        addBarButton(bar, "SSCommand7", 5100, 495, {}, ":/pictures/question.svg", u8("Hilfe"));
    auto* stats =
        addBarButton(bar, "SSCommand9", 5625, 495, {}, ":/pictures/national.svg", u8("Statistik"));
    auto* door = addBarButton(bar, "SSCommand8", 6150, 495, {}, ":/pictures/door.svg",
                              u8("Programm beenden"));

    // The menus "&Spieltag" and "&Ewige Tabelle" own Alt+S and Alt+E; the two
    // bar buttons with the same letters keep their underline and are reached
    // with Tab and pressed with the space bar, like every bar button.
    matchday->setShortcut(QKeySequence());
    // setText() derives a shortcut from the ampersand, so clearing it works only after the caption
    // is set. "Einstie&g" is not cleared and keeps Alt+G.
    create->setShortcut(QKeySequence());

    // The bar does not name a league, so these buttons go through the chooser, while the menu
    // items with the same mode start their league directly.
    connect(matchday, &QPushButton::clicked, this,
            [this] { chooserCommand(ModeMatchday, kMatchday); });
    connect(create, &QPushButton::clicked, this, [this] { chooserCommand(ModeCreate, kCreate); });
    connect(season, &QPushButton::clicked, this,
            [this] { chooserCommand(ModeSeasonEntry, kSeason); });
    connect(eternal, &QPushButton::clicked, this, &MdiForm1::eternalButton);
    connect(show, &QPushButton::clicked, this, [this] { chooserCommand(ModeShow, kShow); });
    connect(print, &QPushButton::clicked, this, [this] { chooserCommand(ModePrint, kPrint); });
    connect(info, &QPushButton::clicked, this, &MdiForm1::infoCommand);
    connect(help, &QPushButton::clicked, this, &MdiForm1::helpCommand);
    connect(stats, &QPushButton::clicked, this, &MdiForm1::statisticsCommand);
    connect(door, &QPushButton::clicked, this, &MdiForm1::endProgram);

    SSPanel3 = new QLabel(bar);
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    SSPanel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SSPanel3->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    SSPanel3->setAccessibleName(QStringLiteral("Status"));
    QFont f = SSPanel3->font();
    f.setPointSizeF(8.25);
    f.setBold(false);
    SSPanel3->setFont(f);
    SSPanel3->setGeometry(QRect(twipsToPixels(QPoint(6690, 30)), twipsToPixels(QSize(2835, 645))));
    // The table heading with its 32 blanks and the date is wider than the
    // panel's original size; the panel takes the rest of the bar.
    SSPanel3->setMinimumWidth(twipsToPixels(2835));
    // Where even that is too narrow (a small screen at a large scale), the
    // date goes to a second line rather than out of sight.
    SSPanel3->setWordWrap(true);
    // Installed only now because eventFilter() asks SSPanel3 for its parent on a resize, so the
    // panel must exist by then.
    bar->installEventFilter(this);
    BindStatusPanel(SSPanel3);
    return bar;
}

QWidget* MdiForm1::buildPictureBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Bildleiste"));
    bar->setFixedHeight(twipsToPixels(705));
    const QSize size = twipsToPixels(QSize(495, 495));
    for (int i = 0; i < 19; ++i) {
        auto* picture = new QLabel(bar);
        picture->setObjectName(QStringLiteral("Bild%1").arg(i + 1));
        // Spreads 19 pictures evenly from 105 to 9000 twips. Multiplying before dividing keeps
        // rounding errors from adding up: i = 1 gives 105 + 8895 / 18 = 599, and i = 18 gives
        // exactly 9000.
        const int left = 105 + (9000 - 105) * i / 18;
        picture->setGeometry(QRect(twipsToPixels(QPoint(left, 105)), size));
        // The number is padded to two digits, so the first picture is crest01.svg although its
        // label is named Bild1.
        picture->setPixmap(
            QIcon(QStringLiteral(":/pictures/crest%1.svg").arg(i + 1, 2, 10, QLatin1Char('0')))
                .pixmap(size));
    }
    return bar;
}

// Fills the bar from left to right in the order of the calls. The handlers outlive this method, so
// they copy the mode and status and hold references only to static tables.
void MdiForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    auto addMenu = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(u8(caption));
        m->setObjectName(u8(name));
        // Lets eventFilter() see the keys pressed while this menu is open, which the jump between
        // menus of the same letter depends on.
        m->installEventFilter(this);
        m->menuAction()->setObjectName(u8(name));
        return m;
    };
    auto addItem = [this](QMenu* menu, const char* name, const char* caption, auto handler,
                          const QString& tip) {
        QAction* a = menu->addAction(u8(caption));
        a->setObjectName(u8(name));
        a->setStatusTip(tip);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto addLeagueMenu = [&](const LeagueMenu& lm) -> QMenu* {
        QMenu* m = addMenu(lm.name, lm.caption);
        for (int i = 0; i < 4; ++i) {
            const LeagueRef& league = kBuiltIn[i];
            const short mode = lm.mode;
            const QString status = lm.status ? *lm.status : QString();
            addItem(
                m, lm.items[i], lm.captions[i],
                [this, mode, status, &league] {
                    // preamble() comes first so that old contents are gone before the command
                    // runs. The mode is not an argument of RunLeagueCommand(), hence MenuMode must
                    // be set before that call.
                    preamble(Full, status);
                    MenuMode = mode;
                    RunLeagueCommand(league.file, league.title, league.path);
                },
                status);
        }
        const short mode = lm.mode;
        const QString status = lm.status ? *lm.status : QString();
        addItem(
            m, lm.otherName, lm.otherCaption, [this, mode, status] { userLeagues(mode, status); },
            status);
        return m;
    };

    QMenu* datei = addMenu("datei", "&Datei");
    addItem(datei, "ende", "&Beenden", [this] { endProgram(); }, {})
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    for (const LeagueMenu& lm : kLeagueMenus)
        addLeagueMenu(lm);

    QMenu* ewige = addMenu("ewige", "&Ewige Tabelle");
    // Goes without preamble(): it clears the table itself but does not touch the status panel, its
    // colour or the buttons of the table window here.
    addItem(ewige, "anzeigen", "&Anzeigen",
            [] {
                ClearTable();
                ShowEternalTable();
            },
            {});
    addItem(ewige, "drucken2", "&Drucken",
            [this] {
                preamble(Full, QStringLiteral("Ewige Tabelle drucken"));
                PrintEternalTableCommand();
            },
            {});
    addItem(
        ewige, "berichtigen", "&Berichtigen",
        [this] {
            preamble(Full, kWait);
            // Must follow preamble(), which sets the colour to black; the next command that runs
            // preamble() also turns it black again.
            SetStatusColour(Status3::DarkRed);
            platform().setHourglass(true);
            OpenEwigein();
        },
        kWait);
    addItem(
        ewige, "saisonende", "&Saisonende",
        [this] {
            preamble(Full, kSeasonEnd);
            OpenSaisonab();
            // SAISONAB leaves the status panel as it finds it: closed without
            // a table or a printout, the program is ready again.
            if (StatusText() == kSeasonEnd)
                SetStatus(ReadyText);
        },
        kSeasonEnd);

    addLeagueMenu(kShowMenu);
    addLeagueMenu(kPrintMenu);
    addLeagueMenu(kScheduleMenu);
    // The returned menu is kept to take three more items. The archive opens straight away, whereas
    // archiving and the next season first ask for a league through the chooser.
    QMenu* views = addLeagueMenu(kViewsMenu);
    views->addSeparator();
    addItem(
        views, "archiv", "&Saisonarchiv …",
        [this] {
            preamble(Full, QStringLiteral("Saisonarchiv"));
            OpenArchiv();
        },
        QStringLiteral("Saisonarchiv"));
    addItem(
        views, "archivieren", "Saison archi&vieren …",
        [this] { chooserCommand(ModeArchive, kArchiveSeason); }, kArchiveSeason);
    addItem(
        views, "naechstesaison", "&Nächste Saison …",
        [this] { chooserCommand(ModeNextSeason, kNextSeason); }, kNextSeason);
    addLeagueMenu(kResultsMenu);
    QMenu* exchange = addMenu("export", "E&xport");
    // The shared export actions come first; the items below the separator need a league and
    // therefore go through the chooser with a mode of their own.
    AddExportActions(exchange);
    exchange->addSeparator();
    addItem(
        exchange, "ergebnissecsv", "&Ergebnisliste als CSV-Datei …",
        [this] { chooserCommand(ModeResultsCsv, kResultsList); }, kResultsList);
    addItem(
        exchange, "ergebnissehtml", "Ergebnisliste als H&TML-Seite …",
        [this] { chooserCommand(ModeResultsHtml, kResultsList); }, kResultsList);
    addItem(
        exchange, "spielplancsv", "Spielp&lan als CSV-Datei …",
        [this] { chooserCommand(ModeScheduleCsv, kScheduleList); }, kScheduleList);
    addItem(
        exchange, "spielplanhtml", "Spielplan als HT&ML-Seite …",
        [this] { chooserCommand(ModeScheduleHtml, kScheduleList); }, kScheduleList);
    addItem(
        exchange, "importieren", "Ergebnisse &importieren …",
        [this] { chooserCommand(ModeImportResults, kImport); }, kImport);

    // These entries act at once and have no menu attached, which is why eventFilter() tests menu()
    // and passes over them.
    auto addTopItem = [&](const char* name, const char* caption, auto handler) {
        QAction* a = bar->addAction(u8(caption));
        a->setObjectName(u8(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    addTopItem("Info", "&Infos", [this] { infoCommand(); });
    addTopItem("hilfe", "&Hilfe", [this] { helpCommand(); })->setShortcut(Qt::Key_F1);
    addTopItem("statistik", "S&tatistik", [this] { statisticsCommand(); });

    // Ctrl+P prints what the table window shows, as the print button would.
    auto* print = new QAction(this);
    print->setObjectName(QStringLiteral("tabelleDrucken"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &MdiForm1::printShownTable);
    // The action is in no menu, so it must be added to the window itself; a shortcut works only
    // for an action that belongs to a widget.
    addAction(print);
}

// Brings the screen into a known state before a command. Full also clears the table, while the
// other kind only empties the table window and hides its buttons. An empty status leaves the
// panel's text as it is, but the colour still goes back to black.
void MdiForm1::preamble(Preamble kind, const QString& status) {
    if (kind == Full)
        ClearTable();
    m_child->clearText();
    m_child->hideButtons();
    SetStatusColour(Qt::black);
    if (!status.isEmpty())
        SetStatus(status);
}

// The chooser's league buttons rely on MenuMode, so it is set before the dialogue opens. Leaving
// the chooser without a league does not reset it.
void MdiForm1::chooserCommand(short mode, const QString& status) {
    preamble(Full, status);
    MenuMode = mode;
    OpenLigamenu();
}

// SavedStatus is taken after preamble(), so it holds this command's own text, for example
// "Spieltag eingeben". With an empty status it holds whatever the panel showed before.
void MdiForm1::userLeagues(short mode, const QString& status) {
    preamble(Full, status);
    MenuMode = mode;
    SavedStatus = StatusText().toStdString();
    platform().setHourglass(true);
    OpenAnligen();
}

void MdiForm1::eternalButton() {
    preamble(Full, kEternal);
    MenuMode = ModeEternal;
    OpenEwmenue();
}

// WindowOnly spares the table itself, and MenuMode keeps its value because no league is involved.
void MdiForm1::infoCommand() {
    preamble(WindowOnly, kInfo);
    OpenInfo();
}

void MdiForm1::helpCommand() {
    preamble(WindowOnly, kHelp);
    OpenBedienun();
}

// Sets colour and text by hand, since either kind of preamble() would empty the table window and
// hide its buttons.
void MdiForm1::statisticsCommand() {
    // The statistics have nothing to do with the table on the screen: it stays.
    SetStatusColour(Qt::black);
    SetStatus(kStatistics);
    OpenStatist();
}

// Has three outcomes: the chooser when no league file is on show, OpenDrucker1() for the eternal
// table, and OpenDrucker() for a league. The last two skip preamble(), so what is shown stays in
// place.
void MdiForm1::printShownTable() {
    // An empty name stands for "no table shown" and fails the test below, so that case ends in the
    // chooser as well.
    const std::string shown = m_child->shownTable() ? m_child->shownDataFile() : std::string();
    // Only a league or the eternal table has a print command of the main
    // window; a view from the results prints from its own dialogue.
    auto isLeagueFile = [](const std::string& f) {
        // The length test comes first because size() is unsigned: with fewer than four characters
        // the subtraction would wrap round. "ligaeins.dat" has 12 characters, so the comparison
        // starts at 8. Mixed case such as ".Dat" does not match.
        return f.size() > 4 &&
               (f.compare(f.size() - 4, 4, ".dat") == 0 || f.compare(f.size() - 4, 4, ".DAT") == 0);
    };
    if (!isLeagueFile(shown)) {
        // Nothing to print directly: the print button's question for a league.
        chooserCommand(ModePrint, kPrint);
        return;
    }
    MenuMode = ModePrint;
    if (shown == "ligaewig.dat") {
        // The eternal table in memory, as shown (also a season just added).
        OpenDrucker1();
        return;
    }
    // OpenDrucker() takes no argument, so the file goes through LeagueFile, which has to be set
    // before the call.
    LeagueFile = shown;
    platform().beep();
    OpenDrucker();
}

void MdiForm1::endProgram() {
    QApplication::quit();
}

namespace {

// Returns the letter after the first ampersand in lower case: "Spiel&plan" gives p. Without an
// ampersand, or with one at the very end, the result is a null character, which equals no letter.
QChar mnemonic(const QString& caption) {
    const int amp = caption.indexOf(QLatin1Char('&'));
    return amp >= 0 && amp + 1 < caption.size() ? caption.at(amp + 1).toLower() : QChar();
}

} // namespace

// Serves two kinds of watched object: the menus of the bar for key presses and the button bar for
// resizing. Everything not consumed here goes on to QMainWindow.
bool MdiForm1::eventFilter(QObject* watched, QEvent* event) {
    // "&Datei" and "&Drucken" share their letter: pressing it again in an
    // open menu that has no item of that letter moves on to the next menu of
    // the same letter, so each is one or two key presses away.
    if (event->type() == QEvent::KeyPress) {
        // Menus made by the bar have the bar as parent; a submenu would have another parent and
        // keeps its normal keys.
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->parentWidget() == menuBar()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Keys without text, such as the arrows, give a null character and drop out at the
            // letter test.
            const QChar letter = key->text().isEmpty() ? QChar() : key->text().at(0).toLower();
            if (letter.isLetter()) {
                bool ownItem = false;
                for (QAction* a : menu->actions())
                    ownItem = ownItem || mnemonic(a->text()) == letter;
                // With an item of that letter in the open menu the key is left to the menu: D in
                // "Ewige Tabelle" chooses its own "Drucken" and does not jump.
                if (!ownItem) {
                    const QList<QAction*> tops = menuBar()->actions();
                    const int here = static_cast<int>(tops.indexOf(menu->menuAction()));
                    // Visits every other entry once, wrapping at the end. With the 14 entries
                    // added by buildMenus(), D in "Datei" (0) finds "Drucken" at step 6; D there
                    // finds "Datei" at step 8, as (6 + 8) % 14 = 0.
                    for (int step = 1; step < tops.size(); ++step) {
                        QAction* next = tops[(here + step) % tops.size()];
                        if (next->menu() && mnemonic(next->text()) == letter) {
                            menuBar()->setActiveAction(next);
                            // Consumes the key, so the menu that was open does not handle it a
                            // second time.
                            return true;
                        }
                    }
                }
            }
        }
    }
    // Stretches the status panel to 90 twips before the bar's right edge, but never below its
    // minimum. In twips, a bar of 12000 gives 11910 - 6690 = 5220; one of 9000 would give 2220, so
    // 2835 is used.
    if (event->type() == QEvent::Resize && watched == SSPanel3->parentWidget()) {
        const int left = SSPanel3->x();
        const int right = static_cast<QWidget*>(watched)->width() - twipsToPixels(90);
        SSPanel3->resize(std::max(SSPanel3->minimumWidth(), right - left), SSPanel3->height());
    }
    return QMainWindow::eventFilter(watched, event);
}

// Ends the program explicitly; Qt's own rule would wait until the last window is closed.
void MdiForm1::closeEvent(QCloseEvent* e) {
    e->accept();
    QApplication::quit();
}
