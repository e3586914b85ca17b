// Entry points of the league creation dialogues.
#include "shell/dialogs.h"
#include "shell/platform.h"

// Not built yet: the command shows its status text only.
void OpenAnzahl() {}
void OpenLig1Erst() {}
void OpenAnligen() { platform().setHourglass(false); }
