/*
 * Asks how many clubs a new league gets and leads on to the entry of their names. OpenAnzahl first
 * lets MayReplaceLeague settle what happens to a league already stored in LeagueFile, then runs
 * the dialogue and reads its result. The OK button puts the count both in the dialogue, for
 * OpenAnzahl, and in the global ClubCount, from which the name questions and the saving take it.
 * Leaving by the picture button changes neither.
 */
#include "setup/anzahl.h"

#include "core/league_store.h"
#include "entry/choice_list.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "setup/erst2lig.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

Anzahl::Anzahl(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ANZAHL"));
    setWindowTitle(TitleWithLeague(QStringLiteral("Anzahl"), LeagueTitle));
    setFixedSize(twipsToPixels(QSize(4800, 2700)));

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setGeometry(rect());
    auto* heading = new QLabel(QStringLiteral("Anzahl der Vereine"), SSPanel1);
    QFont bold = heading->font();
    bold.setPointSizeF(12);
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(0, twipsToPixels(90), width(), twipsToPixels(400));

    SSPanel2 =
        new QLabel(QStringLiteral("Bitte Anzahl der Vereine anklicken (Max. 24) "), SSPanel1);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SSPanel2->setAlignment(Qt::AlignCenter);
    SSPanel2->setWordWrap(true);
    SSPanel2->setGeometry(QRect(twipsToPixels(QPoint(180, 600)), twipsToPixels(QSize(4440, 500))));

    Kombi1 = new ChoiceList("Kombi1", 3, SSPanel1);
    Kombi1->setAccessibleName(QStringLiteral("Anzahl der Vereine"));
    Kombi1->setNumbers(24);
    // "18" and Return make the league; "&OK" stays the default button.
    Kombi1->setReturnConfirms(true);
    Kombi1->setGeometry(QRect(twipsToPixels(QPoint(900, 1260)), twipsToPixels(QSize(1400, 360))));
    SSPanel2->setBuddy(Kombi1);

    SSCommand1 = new QPushButton(QStringLiteral("&OK"), SSPanel1);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setGeometry(
        QRect(twipsToPixels(QPoint(2500, 1230)), twipsToPixels(QSize(1200, 420))));
    SSCommand1->setDefault(true);
    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        // The list position itself is taken as the count, with nothing added: position 18 means 18
        // clubs. Without a selection the index is -1, which becomes 0, so OpenAnzahl asks for no
        // names.
        m_count = Kombi1->currentIndex() < 0 ? 0 : Kombi1->currentIndex();
        ClubCount = static_cast<std::int16_t>(m_count);
        accept();
    });

    SSCommand2 = new QPushButton(SSPanel1);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    const QSize pictureButton = twipsToPixels(QSize(540, 540));
    SSCommand2->setGeometry(QRect(twipsToPixels(QPoint(2130, 1900)), pictureButton));
    SSCommand2->setIcon(SharedIcon(QStringLiteral(":/pictures/door.svg")));
    SSCommand2->setIconSize(pictureButton * 0.8);
    SSCommand2->setAccessibleName(QStringLiteral("Abbrechen"));
    SSCommand2->setToolTip(QString::fromUtf8("Abbrechen, keine Liga erstellen"));
    connect(SSCommand2, &QPushButton::clicked, this, &QDialog::reject);

    // Return in the list goes through the button's click, so both ways run the same handler and
    // set the count before the dialogue closes.
    connect(Kombi1, &ChoiceList::confirmRequested, SSCommand1, &QPushButton::click);
    Kombi1->setFocus();
    CentreForm(this);
}

void OpenAnzahl() {
    // This is asked before the dialogue exists, so a refusal leaves ClubCount untouched.
    if (!MayReplaceLeague(LeagueFile)) {
        SetStatus(ReadyText);
        return;
    }
    // The count is kept outside the block because the dialogue is destroyed at the block's end.
    int count = 0;
    {
        Anzahl dialog(QApplication::activeWindow());
        platform().runDialog(dialog);
        count = dialog.chosenCount();
    }
    // The count dialogue has closed before the names are asked.
    if (count > 0)
        OpenErst2lig();
}
