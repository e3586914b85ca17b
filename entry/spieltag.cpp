#include "entry/spieltag.h"

#include "core/file_io.h"
#include "core/league_store.h"
#include "core/result_entry.h"
#include "entry/choice_list.h"
#include "entry/stop.h"
#include "entry/vorschau.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "shell/child.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Spieltag eingeben");

QGroupBox* frameAround(const char* name, const QString& caption, QWidget* list, QWidget* parent) {
    QGroupBox* frame = MakeFrame(name, caption, parent);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(list);
    return frame;
}

} // namespace

Spieltag::Spieltag(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SPIELTAG"));
    setWindowTitle(kTitle);

    // The panel that fills the dialogue carries the heading.
    SSPanel1 = MakePanel("SSPanel1", this);
    QFrame* body = SSPanel1;
    heading = new QLabel(kTitle, body);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(boldFont(font(), 12));
    heading->setAlignment(Qt::AlignCenter);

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
    inner->addLayout(row);
    inner->addWidget(SSPanel2);
    inner->addWidget(SSPanel4);
    inner->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body);

    setTabOrder(heimmannschaft, gastmannschaft);
    setTabOrder(gastmannschaft, toreheim);
    setTabOrder(toreheim, toregast);
    setTabOrder(toregast, SSCommand1);
    setTabOrder(SSCommand1, SSCommand2);
    setTabOrder(SSCommand2, SSCommand3);

    // Opening: the club lists in slot order, the goal lists 0..25, nothing
    // chosen, and the pairing list of the previous use gone.
    QStringList names;
    for (int i = 0; i < ClubCount; ++i)
        names.append(qs(Clubs[i].Name));
    heimmannschaft->setNames(names);
    gastmannschaft->setNames(names);
    toreheim->setNumbers(MaxMatchGoals);
    toregast->setNumbers(MaxMatchGoals);

    m_pairingFile = PairingListName(LeagueFile);
    if (const Status s = file_io::remove(m_pairingFile); !s) {
        m_pairingListUsable = false;
        ReportFailure(Status::failure(
            s.message + "\n\nDie Spielpaarungen dieses Spieltags werden deshalb nicht in die "
                        "Paarungsliste geschrieben; die Ergebnisse werden wie gewohnt gebucht."));
    }

    connect(heimmannschaft, &QComboBox::activated, this, &Spieltag::homeChosen);
    connect(gastmannschaft, &QComboBox::activated, this, &Spieltag::awayChosen);
    connect(toreheim, &QComboBox::activated, this, &Spieltag::homeGoalsChosen);
    connect(toregast, &QComboBox::activated, this, &Spieltag::awayGoalsChosen);
    connect(SSCommand1, &QPushButton::clicked, this, &Spieltag::confirmPairing);
    connect(SSCommand2, &QPushButton::clicked, this, &Spieltag::endWithoutSaving);
    connect(SSCommand3, &QPushButton::clicked, this, &Spieltag::endAndSave);

    setFixedSize(sizeHint());
    PlaceForm(this, 60, 1650);
    heimmannschaft->setFocus();
}

bool Spieltag::sameClubShown() const {
    // Two empty lists count as the same club as well.
    return heimmannschaft->currentIndex() == gastmannschaft->currentIndex();
}

void Spieltag::warnSameClub() {
    Stop stop(this);
    platform().runDialog(stop);
    FocusAfterMessage(heimmannschaft);
}

void Spieltag::homeChosen(int index) {
    m_bookingFlag = true;
    m_home = index;
    gastmannschaft->setFocus();
}

void Spieltag::awayChosen(int index) {
    if (sameClubShown()) {
        warnSameClub();
        return;
    }
    m_away = index;
    toreheim->setFocus();
}

void Spieltag::homeGoalsChosen(int index) {
    if (sameClubShown()) {
        warnSameClub();
        return;
    }
    m_homeGoals = index;
    toregast->setFocus();
}

void Spieltag::awayGoalsChosen(int index) {
    if (sameClubShown()) {
        warnSameClub();
        return;
    }
    m_awayGoals = index;
}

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
                       kTitle, Platform::Icon::Information);
    FocusAfterMessage(first);
    return true;
}

void Spieltag::confirmPairing() {
    if (sameClubShown()) {
        warnSameClub();
        return;
    }
    if (hintMissingChoice())
        return;
    if (m_bookingFlag) {
        if (const Status s = BookResult(Clubs[*m_home], Clubs[*m_away], *m_homeGoals, *m_awayGoals);
            !s) {
            ReportFailure(s);
            FocusAfterMessage(heimmannschaft);
            return;
        }
        m_bookingFlag = false;
    }
    writePairingLine();
    FocusAfterMessage(heimmannschaft);
}

void Spieltag::writePairingLine() {
    if (!m_pairingListUsable)
        return;
    const std::string line =
        PairingLine(Clubs[*m_home].Name, Clubs[*m_away].Name, *m_homeGoals, *m_awayGoals);
    if (const Status s = AppendPairingLine(m_pairingFile, line); !s)
        ReportFailure(Status::failure(s.message +
                                      "\n\nDas Ergebnis ist in der Tabelle gebucht, fehlt aber in "
                                      "der Paarungsliste."));
}

void Spieltag::endAndSave() {
    if (const Status s = SaveLeague(LeagueFile); !s) {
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
    m_ending = true;
    Vorschau question(this);
    if (platform().runDialog(question) == QDialog::Accepted) {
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

void Spieltag::reject() {
    endWithoutSaving();
}

void OpenSpieltag() {
    if (const Status s = LoadLeague(LeagueFile); !s) {
        ReportFailure(s);
        SetStatus(ReadyText);
        return;
    }
    Spieltag dialog(QApplication::activeWindow());
    platform().runDialog(dialog);
}
