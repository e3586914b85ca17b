// What every process of the program sets up once its QApplication exists:
// the pictures (they live in a static library; this pulls them in) and
// buttons that act at once on their access key, a bound for Qt's cache of
// drawn pictures and for its painting threads, large memory blocks that go
// back to the system once freed, and the heap trimmed after each dialogue.
#pragma once
void InitTabuligaResources();
