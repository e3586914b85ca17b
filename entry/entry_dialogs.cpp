// Entry points of the results entry dialogues.
#include "shell/dialogs.h"
#include "shell/platform.h"

// Not built yet: the command shows its status text only.
void OpenSpieltag() {}
void OpenSeinst() { platform().setHourglass(false); }
