/*
 * Asks a yes/no question and hands back the answer as the dialogue result: the first button
 * accepts, the second goes through the overridden reject. The constructor builds all widgets, and
 * the note alone decides whether the grid gets a second text row. Accepting leaves the status
 * panel untouched; only reject resets it.
 */
#include "entry/vorschau.h"

#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "shell/status_panel.h"

#include <QGridLayout>
#include <QIcon>
#include <QPushButton>

Vorschau::Vorschau(const QString& note, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VORSCHAU"));
    setWindowTitle(QStringLiteral("Vorschau"));

    SSPanel1 =
        MakeTextPanel("SSPanel1", QStringLiteral("Wollen Sie die Vorschautabelle sehen?"), this);
    SSPanel1->setFont(boldFont(font(), 12));
    SSPanel1->setWordWrap(false); // one line, the dialogue takes its width

    SSPanel2 = MakeTextPanel("SSPanel2", note, this);
    // The label exists even for an empty note, so the member can be used either way. It must then
    // be hidden: a child outside the layout would otherwise appear in the dialogue's corner.
    SSPanel2->setVisible(!note.isEmpty());

    Bild1 = new QLabel(this);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    Bild1->setPixmap(
        SharedPicture(QStringLiteral(":/pictures/question.svg"), twipsToPixels(QSize(480, 480))));
    Bild1->setAlignment(Qt::AlignCenter);
    Bild1->setAccessibleName(QStringLiteral("Frage"));

    SSCommand1 = new QPushButton(QStringLiteral("&Ja"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand2 = new QPushButton(QStringLiteral("&Nein"), this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    for (QPushButton* b : {SSCommand1, SSCommand2})
        b->setMinimumSize(twipsToPixels(QSize(1215, 450)));
    SSCommand1->setDefault(true);
    connect(SSCommand1, &QPushButton::clicked, this, &QDialog::accept);
    connect(SSCommand2, &QPushButton::clicked, this, &Vorschau::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(SSPanel1, 0, 0, 1, 3);
    if (!note.isEmpty())
        layout->addWidget(SSPanel2, 1, 0, 1, 3);
    // The buttons keep row 2 in both cases, since an empty row 1 takes no height.
    layout->addWidget(SSCommand1, 2, 0);
    layout->addWidget(Bild1, 2, 1);
    layout->addWidget(SSCommand2, 2, 2);
    setFixedSize(sizeHint());
    SSCommand1->setFocus();
    CentreForm(this);
}

void Vorschau::reject() {
    SetStatus(ReadyText);
    QDialog::reject();
}
