// Entry points of the statistics, help and information dialogues.
#include "shell/dialogs.h"

// Not built yet: the command shows its status text only.
void OpenStatist() {}
void OpenBedienun() {}
void OpenInfo() {}
