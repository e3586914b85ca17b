/*
 * Shows two statistics texts one after the other in a searchable list inside a dialogue that can
 * be enlarged. OpenStatist builds the dialogue and runs it if fill could read at least one text.
 */
#include "extras/statist.h"

#include "extras/text_view.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "shell/dialogs.h"
#include "shell/status_panel.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

QLabel* flagPicture(QWidget* parent, const char* name, int left, int top) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(name));
    const QSize size = twipsToPixels(QSize(480, 480));
    picture->setGeometry(QRect(twipsToPixels(QPoint(left, top)), size));
    picture->setPixmap(SharedPicture(QStringLiteral(":/pictures/flag_de.svg"), size));
    return picture;
}

} // namespace

Statist::Statist(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("STATIST"));
    setWindowTitle(QStringLiteral("Statistik"));
    // Opens at its own size and can be enlarged (GrowWithWindow below).
    resize(twipsToPixels(QSize(4200, 4755)));
    PlaceForm(this, 2505, 1710);

    QFrame* panel = MakeHeadedPanel(this, QStringLiteral("Statistik"));
    Liste1 = MakeTextList(panel, kStatisListTwips, kStatisColumns);
    Liste1->setAccessibleName(QStringLiteral("Statistik"));
    SSCommand1 =
        MakeDoorButton(panel, "SSCommand1", 1740, 3960, 600, QString::fromUtf8("Schließen"));
    Bild3 = flagPicture(panel, "Bild3", 180, 3915);
    Bild4 = flagPicture(panel, "Bild4", 3525, 3915);
    connect(SSCommand1, &QPushButton::clicked, this, &Statist::reject);
    SSCommand1->setFocus();
    // The flags have to exist by now, since pieces added later would not move with the window.
    // Each shifts by its share of the added width: Bild3 has its centre at 420 of 4200 twips, so
    // 100 extra pixels move it by about 10, Bild4 by about 90.
    GrowWithWindow(this, panel, Liste1);
    AddListSearch(this, Liste1, QStringLiteral("Suchen"));
}

bool Statist::fill() {
    QStringList lines;
    const Status first = ReadTextLines("statis1.dat", lines);
    if (!first)
        ReportFailure(first);
    // The gap between the two texts.
    lines << QStringLiteral("    ") << QStringLiteral("    ");
    // Appends to the same lines. A failed read adds nothing, so if the first text is missing the
    // list begins with the gap.
    const Status second = ReadTextLines("statis2.dat", lines);
    if (!second)
        ReportFailure(second);
    Liste1->clear();
    Liste1->addItems(lines);
    return first || second;
}

void Statist::reject() {
    SetStatus(ReadyText);
    QDialog::reject();
}

void OpenStatist() {
    Statist dialog(QApplication::activeWindow());
    // The dialogue has not run, so reject will not reset the status panel; it is done here.
    if (!dialog.fill()) {
        SetStatus(ReadyText);
        return;
    }
    platform().runDialog(dialog);
}
