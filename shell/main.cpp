// Tabuliga: keeps German football league tables by the two-point rule.
#include "shell/eingang.h"
#include "shell/resources.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabuliga"));
    QApplication::setOrganizationName(QStringLiteral("Velmor-Software"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.velmor_software.tabuliga"));
    InitTabuligaResources();
    return RunTabuliga();
}
