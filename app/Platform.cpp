/*
 * Chooses the desktop implementation, here Linux, and passes the parent on.
 */
#include "app/Platform.h"

#include "app/PlatformLinux.h"

Platform* Platform::Create(QObject* parent) {
    return new PlatformLinux(parent);
}
