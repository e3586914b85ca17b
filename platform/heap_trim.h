// Hands the heap's free pages back to the system once a dialogue has closed.
#pragma once

// Installs the watch on the application (once; later calls do nothing).
void InstallHeapTrimAfterDialogues();
// Gives back now the kept read buffer of a large file and what the heap
// holds free (nothing where the C library has no such call).
void TrimHeap();
