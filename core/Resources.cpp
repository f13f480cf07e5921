#include "core/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must stand outside any namespace; it also keeps the linker from dropping the
// resource archive, which nothing else refers to.
static void InitVxResources() {
    Q_INIT_RESOURCE(vx);
}

void Resources::Init() {
    InitVxResources();
}
