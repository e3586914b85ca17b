#include "shell/resources.h"

#include <QtGlobal>

void InitTabuligaResources() {
    Q_INIT_RESOURCE(pictures);
}
