#include "desktop/MprisPlayer.h"

#include "desktop/MprisService.h"

MprisPlayer::MprisPlayer(MprisService* service) : QDBusAbstractAdaptor(service), service_(service) {
    connect(service, &MprisService::Jumped, this, &MprisPlayer::Seeked);
}

QString MprisPlayer::PlaybackStatus() const {
    return service_->Status();
}

double MprisPlayer::Rate() const {
    return service_->Rate();
}

// A rate of 0 means pause to the desktop; anything else is brought into the control's range.
void MprisPlayer::SetRate(double rate) {
    if (rate <= 0) {
        emit service_->PauseCalled();
        return;
    }
    emit service_->RateSet(qBound(MinimumRate(), rate, MaximumRate()));
}

double MprisPlayer::Volume() const {
    return service_->Volume();
}

// The volume control reaches from silence to full; louder than full is full.
void MprisPlayer::SetVolume(double volume) {
    emit service_->VolumeSet(qBound(0.0, volume, 1.0));
}

QVariantMap MprisPlayer::Metadata() const {
    return service_->Metadata();
}

qlonglong MprisPlayer::Position() const {
    return service_->Position();
}

bool MprisPlayer::CanSeek() const {
    return service_->CanSeek();
}

void MprisPlayer::PlayPause() {
    emit service_->PlayPauseCalled();
}

void MprisPlayer::Play() {
    emit service_->PlayCalled();
}

void MprisPlayer::Pause() {
    emit service_->PauseCalled();
}

// The window has no stopped state of its own: an item stays open until the user closes it, so a
// desktop's stop pauses it.
void MprisPlayer::Stop() {
    emit service_->PauseCalled();
}

void MprisPlayer::Seek(qlonglong offset) {
    emit service_->SeekCalled(offset);
}

void MprisPlayer::SetPosition(const QDBusObjectPath& track, qlonglong position) {
    emit service_->SetPositionCalled(track.path(), position);
}
