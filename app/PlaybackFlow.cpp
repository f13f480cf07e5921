#include "app/PlaybackFlow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "app/CourseSession.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "desktop/Platform.h"
#include "model/CourseFiles.h"
#include "model/LearnerOptions.h"
#include "player/WFoot.h"
#include "player/WGain.h"
#include "player/WMain.h"
#include "player/WRate.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"

PlaybackFlow::PlaybackFlow(Decoder* decoder, CourseSession* session, WMain* playerArea, Platform* platform,
                           QWidget* window)
    : QObject(window),
      decoder_(decoder),
      session_(session),
      playerArea_(playerArea),
      platform_(platform),
      window_(window) {
    // These only store values for the decoder's threads to pick up.
    connect(this, &PlaybackFlow::SeekRequested, decoder_, &Decoder::Seek, Qt::DirectConnection);
    connect(this, &PlaybackFlow::RateRequested, decoder_, &Decoder::SetRate, Qt::DirectConnection);
    connect(this, &PlaybackFlow::GainRequested, decoder_, &Decoder::SetGain, Qt::DirectConnection);
    connect(this, &PlaybackFlow::VideoSizeRequested, decoder_, &Decoder::SetVideoSize, Qt::DirectConnection);

    WFoot* foot = playerArea_->Foot();
    connect(foot->PlayButton(), &QPushButton::clicked, this, [this] { SetPlaying(Decoder::PlayMode::Toggle); });
    connect(foot, &WFoot::Seek, this, &PlaybackFlow::Seek);
    connect(foot->Gain(), &WGain::ValueChanged, this, &PlaybackFlow::OnGainChanged);
    connect(foot->Rate(), &WRate::ValueChanged, this, &PlaybackFlow::OnRateChanged);

    connect(session_, &CourseSession::PlayWanted, this,
            [this](bool play) { SetPlaying(play ? Decoder::PlayMode::Play : Decoder::PlayMode::Pause); });
    connect(session_, &CourseSession::SecondPlayed, this, [this](int second, bool afterSeek) {
        playerArea_->Foot()->SetTime(second);
        platform_->SetPosition(second, afterSeek);
    });
    connect(session_, &CourseSession::MediaStarted, this, [this](const CourseItem& item) {
        Announce(item.Id(), item.Name(), int(item.Seconds()), !item.IsAudio());
        if (pendingSeek_.item == item.Id()) Seek(pendingSeek_.second, 1);
        pendingSeek_ = PendingSeek{};
    });
    connect(session_, &CourseSession::ItemClosed, this, [this](const QByteArray&, ItemKind kind) {
        if (kind != ItemKind::Media) return;
        playerArea_->Foot()->SetTime(0);
        Announce(QByteArray(), QString(), 0, false);
    });
    // With speed per course on, an open course plays at its own speed, or at the learner's own when it
    // has none; the learner's own comes back when it closes.
    connect(session_, &CourseSession::CourseReady, this, [this] {
        if (!LearnerOptions::RememberCourseSpeed()) return;
        const int rate = session_->Record().CourseRate();
        ShowRate(rate > 0 ? rate / 10 - 5 : Settings::Shared().prate);
    });
    connect(session_, &CourseSession::CourseClosed, this, [this] {
        pendingSeek_ = PendingSeek{};
        if (LearnerOptions::RememberCourseSpeed()) ShowRate(Settings::Shared().prate);
    });
    connect(session_, &CourseSession::CoursePicture, this, [this](const QString& picture) {
        platform_->SetCoursePicture(CourseFiles::IsSafePictureName(picture)
                                        ? CourseFiles::ImagePath(session_->StorageFolder().path(), picture)
                                        : QString());
    });

    // Stored values that differ from the controls' start go through the handlers above, so the
    // decoder, the rate label and the rate warning all see them.
    const Settings& settings = Settings::Shared();
    const bool gainUnchanged = foot->Gain()->Value() == settings.pgain;
    foot->Gain()->SetValue(settings.pgain);
    foot->Rate()->SetValue(settings.prate);
    // The decoder starts at full volume: a stored volume equal to the control's start changes
    // nothing above and would leave it playing louder than the control shows. Its normal speed
    // matches the rate control's start, so the rate needs no such push.
    if (gainUnchanged) emit GainRequested(foot->Gain()->Value() / 100.0);
    WireDesktop();
}

void PlaybackFlow::WireDesktop() {
    connect(platform_, &Platform::PlayPausePressed, this, [this] {
        SetPlaying(Decoder::PlayMode::Toggle);
        if (playing_) window_->activateWindow();
    });
    connect(platform_, &Platform::PlayRequested, this, [this] { SetPlaying(Decoder::PlayMode::Play); });
    connect(platform_, &Platform::PauseRequested, this, [this] { SetPlaying(Decoder::PlayMode::Pause); });
    // The desktop's seek, volume and rate go through the controls, as the user's own would.
    connect(platform_, &Platform::SeekRequested, this, [this](int second) { Seek(second, 0); });
    connect(platform_, &Platform::VolumeRequested, playerArea_->Foot()->Gain(), &WGain::SetValue);
    connect(platform_, &Platform::RateRequested, playerArea_->Foot()->Rate(), &WRate::SetValue);
    platform_->SetVolume(Settings::Shared().pgain);
    platform_->SetRate(WRate::Rate(Settings::Shared().prate));
    platform_->ClaimMediaKey();
}

bool PlaybackFlow::SetPlaying(Decoder::PlayMode mode) {
    if (!decoder_) return false;
    playerArea_->Wake(true);
    ShowPlaying(decoder_->SetPlaying(mode));
    return playing_;
}

void PlaybackFlow::ShowPlaying(bool state) {
    // A pause is where a learner leaves the machine: what was watched reaches the disk now.
    if (playing_ && !state) session_->KeepPlace();
    playing_ = state;
    playerArea_->Foot()->SetPlayIcon(playing_);
    platform_->SetPlaying(playing_, videoItem_);
}

void PlaybackFlow::Seek(int seconds, int flags) {
    emit SeekRequested(seconds, flags);
}

// Back lands on the key frame at or before the target (flag 1), on at the one at or after it.
void PlaybackFlow::Step(int direction) {
    const int second = playerArea_->Foot()->Second();
    if (direction < 0) Seek(second - 10, 1);
    else Seek(second + 10, 16);
}

void PlaybackFlow::StepVolume(int delta) {
    WGain* gain = playerArea_->Foot()->Gain();
    gain->SetValue(gain->Value() + delta);
}

void PlaybackFlow::StepRate(int delta) {
    WRate* rate = playerArea_->Foot()->Rate();
    rate->SetValue(rate->Value() + delta);
}

// A moment is sought backward (flag 1, as the key that steps back): the picture lands on the key
// frame at or before it, never after what the note or the spoken word is about.
void PlaybackFlow::GoTo(const QByteArray& item, qint64 at) {
    const int second = at >= 0 ? int(at / 1000) : 0;
    if (item == session_->OpenItemId()) {
        if (at >= 0 && session_->Owns(session_->OpenSerial())) Seek(second, 1);
        return;
    }
    if (session_->OpenItem(item) && session_->OpenItemId() == item && at >= 0) pendingSeek_ = PendingSeek{item, second};
}

void PlaybackFlow::SendVideoSize() {
    emit VideoSizeRequested(playerArea_->size() * QGuiApplication::primaryScreen()->devicePixelRatio());
}

void PlaybackFlow::OnGainChanged(int value) {
    Settings::Shared().pgain = value;
    emit GainRequested(value / 100.0);
    platform_->SetVolume(value);
}

void PlaybackFlow::ShowRate(int step) {
    showingCourseRate_ = true;
    playerArea_->Foot()->Rate()->SetValue(step);
    showingCourseRate_ = false;
}

void PlaybackFlow::OnRateChanged(int step) {
    const double rate = WRate::Rate(step);
    emit RateRequested(rate);
    platform_->SetRate(rate);
    if (step > 5 && !Settings::Shared().pratea) {
        // The window's own warning: its texts stay in the window's context.
        auto* dialog = new WDialog(window_);
        dialog->AddButton(QCoreApplication::translate("Win", "Understand"),
                          [] { Settings::Shared().Set(SettingsKeys::pratea, 1); });
        dialog->SetBody(QCoreApplication::translate("Win", "Rate Computation."), true);
    }
    if (showingCourseRate_) return;
    // The learner's choice: the open course's own speed, or the learner's own everywhere else.
    if (session_->CoursePhase() == CourseSession::Phase::Open && LearnerOptions::RememberCourseSpeed())
        session_->Record().SetCourseRate(qRound(rate * 100));
    else Settings::Shared().prate = step;
}

void PlaybackFlow::Announce(const QByteArray& id, const QString& title, int seconds, bool video) {
    videoItem_ = video;
    platform_->SetItem(id, title, session_->CourseName(), seconds);
}
