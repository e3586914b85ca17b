/*
 * Shows the lines of info.txt in a searchable list inside a dialogue that can be enlarged.
 * OpenInfo builds the dialogue, calls fill and runs it if the text could be read; the button
 * closes it through reject.
 */
#include "extras/info.h"

#include "extras/text_view.h"
#include "platform/platform.h"
#include "shell/dialogs.h"
#include "shell/table_screen.h"

#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>

Info::Info(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("INFO"));
    setWindowTitle(QStringLiteral("Informationen"));
    // Opens at its own size and can be enlarged (GrowWithWindow below).
    resize(twipsToPixels(QSize(4275, 4785)));
    PlaceForm(this, 2730, 1590);

    QFrame* panel = MakeHeadedPanel(this, QStringLiteral("Informationen"));
    Liste1 = MakeTextList(panel, kInfoListTwips, kInfoColumns);
    Liste1->setAccessibleName(QStringLiteral("Informationen"));
    SSCommand1 =
        MakeDoorButton(panel, "SSCommand1", 1830, 4080, 600, QString::fromUtf8("Schließen"));
    connect(SSCommand1, &QPushButton::clicked, this, &Info::reject);
    SSCommand1->setFocus();
    // Must follow the creation of list and button: it records the dialogue's size and the geometry
    // of the panel's children as they are now, and shifts them from there.
    GrowWithWindow(this, panel, Liste1);
    AddListSearch(this, Liste1, QStringLiteral("Suchen"));
}

bool Info::fill() {
    QStringList lines;
    const Status s = ReadTextLines("info.txt", lines);
    if (!s) {
        ReportFailure(s);
        return false;
    }
    // Reached after a successful read, so a failed one leaves the list untouched.
    Liste1->clear();
    Liste1->addItems(lines);
    return true;
}

void OpenInfo() {
    Info dialog(QApplication::activeWindow());
    // Without its text the dialogue has nothing to show; the status text stays.
    if (!dialog.fill())
        return;
    platform().runDialog(dialog);
}
