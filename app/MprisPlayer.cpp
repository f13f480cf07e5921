#include "app/MprisPlayer.h"

#include "app/MprisService.h"

MprisPlayer::MprisPlayer(MprisService* service) : QDBusAbstractAdaptor(service), service(service) {
    connect(service, &MprisService::Jumped, this, &MprisPlayer::Seeked);
}

QString MprisPlayer::PlaybackStatus() const {
    return service->Status();
}

double MprisPlayer::Rate() const {
    return service->Rate();
}

// A rate of 0 means pause to the desktop; anything else is brought into the control's range.
void MprisPlayer::SetRate(double rate) {
    if (rate <= 0) {
        emit service->PauseCalled();
        return;
    }
    emit service->RateSet(qBound(MinimumRate(), rate, MaximumRate()));
}

double MprisPlayer::Volume() const {
    return service->Volume();
}

// The volume control reaches from silence to full; louder than full is full.
void MprisPlayer::SetVolume(double volume) {
    emit service->VolumeSet(qBound(0.0, volume, 1.0));
}

QVariantMap MprisPlayer::Metadata() const {
    return service->Metadata();
}

qlonglong MprisPlayer::Position() const {
    return service->Position();
}

bool MprisPlayer::CanSeek() const {
    return service->CanSeek();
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

void MprisPlayer::Seek(qlonglong offset) {
    emit service->SeekCalled(offset);
}

void MprisPlayer::SetPosition(const QDBusObjectPath& track, qlonglong position) {
    emit service->SetPositionCalled(track.path(), position);
}
