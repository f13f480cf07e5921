/*
 * Answers the desktop's identity queries from the build's constants and passes raise and quit on
 * as signals of the service that owns this adaptor.
 */
#include "desktop/MprisRoot.h"

#include "core/BuildProfile.h"
#include "desktop/MprisService.h"

MprisRoot::MprisRoot(MprisService* service) : QDBusAbstractAdaptor(service), service_(service) {}

QString MprisRoot::Identity() const {
    return QString::fromLatin1(kAppName);
}

QString MprisRoot::DesktopEntry() const {
    return QString::fromLatin1(kAppId);
}

void MprisRoot::Raise() {
    emit service_->RaiseCalled();
}

void MprisRoot::Quit() {
    emit service_->QuitCalled();
}
