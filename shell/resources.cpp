#include "shell/resources.h"

#include "platform/access_keys.h"

#include <QtGlobal>

void InitTabuligaResources() {
    Q_INIT_RESOURCE(pictures);
    InstallInstantAccessKeys();
}
