// Entry points of the eternal table dialogues.
#include "shell/dialogs.h"
#include "shell/platform.h"
#include "shell/status_panel.h"

#include <QColor>

// Not built yet: the command shows its status text only.
void OpenEwmenue() {}
void OpenEwigein() {
    SetStatusColour(Qt::black);
    platform().setHourglass(false);
}
void OpenSaisonab() {}
void PrintEternalTableCommand() {}
