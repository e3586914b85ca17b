#include "shell/warm_up.h"

#include "core/archive.h"
#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/platform.h"

#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTimer>

namespace {

void drawLookAlike() {
    QDialog dialog;
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.resize(twipsToPixels(QSize(5775, 4905)));
    QFrame* panel = MakePanel("SSPanel1", &dialog);
    panel->setGeometry(dialog.rect());
    int top = 4;
    // The caption fonts of the dialogues and of the status panel.
    for (double points : {8.25, 9.75, 13.5}) {
        auto* label = new QLabel(QString::fromUtf8("Ewige Tabelle ÄÖÜäöüß 0123456789:"), panel);
        label->setFont(boldFont(label->font(), points));
        label->setGeometry(4, top, dialog.width() - 8, 28);
        top += 30;
    }
    QPushButton* button =
        MakeButton(panel, "SSCommand1", QStringLiteral("O&K"), QRect(120, 2000, 1300, 405));
    button->setFont(boldFont(button->font(), 9.75));
    auto* door = new QPushButton(panel);
    door->setGeometry(QRect(twipsToPixels(QPoint(2000, 2000)), twipsToPixels(QSize(600, 600))));
    door->setIcon(SharedIcon(QStringLiteral(":/pictures/door.svg")));
    door->setIconSize(door->size() * 0.8);
    auto* combo = new QComboBox(panel);
    combo->addItems({QStringLiteral(" 1"), QStringLiteral(" 2")});
    combo->setGeometry(4, top, 200, 26);
    auto* list = new QListWidget(panel);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9);
    list->setFont(fixed);
    list->addItems({QStringLiteral("Tabuliga 0123456789"), QString::fromUtf8("ÄÖÜ äöü ß")});
    list->setGeometry(220, top, 240, 80);
    MakeFrame("SSFrame1", QStringLiteral("Verein"), panel)->setGeometry(4, top + 90, 200, 60);
    QImage image(dialog.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    dialog.render(&painter);
}

} // namespace

void WarmUpDialogues(QObject* context) {
    static bool done = false;
    if (done)
        return;
    done = true;
    QTimer::singleShot(0, context, drawLookAlike);
    // The season archive's league files, so that its first opening does not
    // read them all (200 seasons take some milliseconds).
    QTimer::singleShot(0, context, [] { PreloadArchive(ArchiveFolder); });
}
