#include "app/MprisPlayer.h"

#include "app/MprisService.h"

MprisPlayer::MprisPlayer(MprisService* service) : QDBusAbstractAdaptor(service), service(service) {}

QString MprisPlayer::PlaybackStatus() const {
    return service->Status();
}

double MprisPlayer::Rate() const {
    return service->Rate();
}

QVariantMap MprisPlayer::Metadata() const {
    return service->Metadata();
}

qlonglong MprisPlayer::Position() const {
    return service->Position();
}

void MprisPlayer::PlayPause() {
    emit service->PlayPauseCalled();
}

void MprisPlayer::Play() {
    emit service->PlayCalled();
}

void MprisPlayer::Pause() {
    emit service->PauseCalled();
}

// The window has no stopped state of its own: an item stays open until the user closes it, so a
// desktop's stop pauses it.
void MprisPlayer::Stop() {
    emit service->PauseCalled();
}
