/*
 * Binds the platform interface to its Linux implementation, owned by parent.
 */
#include "desktop/Platform.h"

#include "desktop/PlatformLinux.h"

Platform* Platform::Create(QObject* parent) {
    return new PlatformLinux(parent);
}
