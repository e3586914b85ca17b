/*
 * Builds a small warning window in one constructor: a bold text line, a stop sign and a default
 * button that accepts, with no state kept beyond the widgets.
 */
#include "entry/stop.h"

#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/platform.h"

#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

Stop::Stop(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("STOP"));
    setWindowTitle(QStringLiteral("Spieltag eingeben"));

    SSPanel1 = MakeTextPanel(
        "SSPanel1", QStringLiteral("Mannschaft kann nicht gegen sich selbst spielen!"), this);
    SSPanel1->setFont(boldFont(font(), 12));
    SSPanel1->setWordWrap(false); // one line, the dialogue takes its width

    Bild1 = new QLabel(this);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    Bild1->setPixmap(
        SharedPicture(QStringLiteral(":/pictures/stop.svg"), twipsToPixels(QSize(480, 480))));
    Bild1->setAlignment(Qt::AlignCenter);
    Bild1->setAccessibleName(QStringLiteral("Stoppschild"));

    SSCommand1 = new QPushButton(QStringLiteral("&OK"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setDefault(true);
    SSCommand1->setMinimumSize(twipsToPixels(QSize(1440, 450)));
    connect(SSCommand1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addWidget(Bild1);
    layout->addWidget(SSCommand1, 0, Qt::AlignHCenter);
    // The size hint is taken after fonts, minimum sizes and the layout are settled; a widget added
    // or enlarged below this line would be squeezed into the old size. CentreForm follows for the
    // same reason, once the size is final.
    setFixedSize(sizeHint());
    SSCommand1->setFocus();
    CentreForm(this);
}
