// The pictures live in a static library; this pulls them in.
#pragma once
void InitTabuligaResources();
