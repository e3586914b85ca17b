// Entry points of the print questions.
#include "shell/dialogs.h"

// Not built yet: the command shows its status text only.
void OpenDrucker() {}
void OpenDrucker1() {}
void OpenDrucker2() {}
