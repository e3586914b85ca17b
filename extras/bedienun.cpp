#include "extras/bedienun.h"

#include "core/league_store.h"
#include "extras/text_view.h"
#include "platform/platform.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace {

const char* const kFile = "bedien.txt";

QPushButton* textButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int width) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(QRect(twipsToPixels(QPoint(left, 4290)), twipsToPixels(QSize(width, 405))));
    return b;
}

} // namespace

Bedienun::Bedienun(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BEDIENUN"));
    setWindowTitle(QStringLiteral("Bedienungsanleitung"));
    // Opens at its own size and can be enlarged (GrowWithWindow below).
    resize(twipsToPixels(QSize(5775, 4905)));
    PlaceForm(this, 1620, 1575);

    QFrame* panel = MakeHeadedPanel(this, QStringLiteral("Bedienungsanleitung"));
    Liste1 = MakeTextList(panel, kBedienListTwips, kBedienColumns);
    Liste1->setAccessibleName(QStringLiteral("Bedienungsanleitung"));
    SSCommand1 = textButton(panel, "SSCommand1", QStringLiteral("Anleitung &drucken"), 345, 1920);
    SSCommand2 = textButton(panel, "SSCommand2", QStringLiteral("&Genug gelesen"), 3060, 2250);

    // "&Genug gelesen" comes first in the tab order and has the focus.
    setTabOrder(SSCommand2, Liste1);
    setTabOrder(Liste1, SSCommand1);
    SSCommand2->setDefault(true);
    SSCommand2->setFocus();
    GrowWithWindow(this, panel, Liste1);
    AddListSearch(this, Liste1, QStringLiteral("Suchen"));

    connect(SSCommand2, &QPushButton::clicked, this, &Bedienun::reject);
    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        // The print question takes the file and the print style from here.
        LeagueFile = kFile;
        MenuMode = 1;
        m_print = true;
        // Closes before the print question opens, as every dialogue does that
        // hands over to another one.
        SetStatus(ReadyText);
        accept();
    });
}

bool Bedienun::fill() {
    QStringList lines;
    const Status s = ReadTextLines(kFile, lines);
    if (!s) {
        ReportFailure(s);
        return false;
    }
    Liste1->clear();
    Liste1->addItems(lines);
    return true;
}

void Bedienun::reject() {
    SetStatus(ReadyText);
    QDialog::reject();
}

void OpenBedienun() {
    Bedienun dialog(QApplication::activeWindow());
    if (!dialog.fill()) {
        SetStatus(ReadyText);
        return;
    }
    platform().runDialog(dialog);
    if (dialog.printRequested()) {
        OpenDrucker2();
        // Whatever the answer to the print question, the instructions end here.
        SetStatus(ReadyText);
    }
}
