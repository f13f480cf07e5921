#include "app/Win.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QSizeGrip>
#include <QTimer>
#include <QUrl>

#include "app/CourseSession.h"
#include "app/Platform.h"
#include "app/SSettings.h"
#include "app/Startup.h"
#include "core/BuildProfile.h"
#include "core/HelpSite.h"
#include "core/Restart.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "downloads/DownloadQueue.h"
#include "library/SDownloads.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "model/LearnerOptions.h"
#include "player/MError.h"
#include "player/WFoot.h"
#include "player/WGain.h"
#include "player/WHead.h"
#include "player/WMain.h"
#include "player/WRate.h"
#include "player/WSlider.h"
#include "ui/BButton.h"
#include "ui/Theme.h"
#include "ui/WDialog.h"

Win::Win() : QFrame(nullptr), server_(new ServerSync(this)) {
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setWindowModality(Qt::NonModal);
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(QString::fromLatin1(kAppName));
    setFocusPolicy(Qt::ClickFocus);
    // The window's own arrangement never mirrors; course texts carry their direction themselves.
    setLayoutDirection(Qt::LeftToRight);
    setMinimumSize(352, 198);
    resize(900, 600);

    grid_ = new QGridLayout(this);
    grid_->setSpacing(1);
    grid_->setContentsMargins(1, 1, 1, 1);
    playerArea_ = new WMain(this);
    grid_->addWidget(playerArea_, 0, 0);
    sidePanel_ = new WSide(this);
    // The settings page sets the download list's night window; the list, made with the decoder, takes
    // the page's window once it exists (SetUpDownloads).
    settingsPage_ = new SSettings(
        [this](int from, int till) {
            if (downloadQueue_) downloadQueue_->SetSchedule(from, till);
        },
        sidePanel_);
    sidePanel_->SetPages(nullptr, settingsPage_);
    ApplyLayout();
    sizeGrip_ = new QSizeGrip(this);
    sizeGrip_->resize(16, 16);
    RestorePlace();

    show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();

    Theme::Build();
    playerArea_->CreateChildren();
    SetUpItemPanels();
    sizeGrip_->raise();
    RestoreSidePanel();

    SetUpDecoder();
    SetUpDownloads();
    SetUpSession();
    SetUpNotes();
    SetUpCaptions();
    SendVideoSize();
    playerArea_->installEventFilter(this);

    WireControls();
    SetUpNetwork();
    server_->SendPendingUploads();
    server_->CheckForUpdate();
    SetUpPlatform();

    // A restart closes the way the window's own close does.
    Restart::SetCloser([this] { return CloseForQuit(); });

    tick_ = new QTimer(this);
    tick_->setTimerType(Qt::CoarseTimer);
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, &Win::OnTick);
    tick_->start();

    QApplication::restoreOverrideCursor();
}

void Win::ApplyLayout() {
    const int mode = width() <= 650 ? 1 : 0;
    if (mode == narrow_) return;
    narrow_ = mode;
    playerArea_->SetVerticalLayout(narrow_ == 1);
    grid_->removeWidget(sidePanel_);
    if (narrow_) {
        grid_->addWidget(sidePanel_, 1, 0);
        sidePanel_->setMinimumWidth(0);
        sidePanel_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        grid_->addWidget(sidePanel_, 0, 1);
        sidePanel_->setFixedWidth(350);
    }
}

void Win::WireControls() {
    WHead* head = playerArea_->Head();
    connect(head->SiteButton(), &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + HelpSite::Home())); });
    connect(head->PinButton(), &QPushButton::clicked, this, &Win::ToggleAlwaysOnTop);
    connect(head->MinimizeButton(), &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(head->MaximizeButton(), &QPushButton::clicked, this, &QWidget::showMaximized);
    connect(head->NormalizeButton(), &QPushButton::clicked, this, &QWidget::showNormal);
    connect(head->FullScreenButton(), &QPushButton::clicked, this, &QWidget::showFullScreen);
    connect(head->ExitButton(), &QPushButton::clicked, this, &QWidget::close);

    WFoot* foot = playerArea_->Foot();
    connect(foot->PlayButton(), &QPushButton::clicked, this, [this] { SetPlaying(Decoder::PlayMode::Toggle); });
    connect(foot, &WFoot::Seek, this, &Win::Seek);
    connect(foot->Gain(), &WGain::ValueChanged, this, &Win::OnGainChanged);
    connect(foot->Rate(), &WRate::ValueChanged, this, &Win::OnRateChanged);
    connect(foot->SideButton(), &QPushButton::clicked, this, &Win::ToggleSidePanel);
    connect(playerArea_->SideButton(), &QPushButton::clicked, this, &Win::ToggleSidePanel);
    connect(sidePanel_, &WSide::LogoRequested, playerArea_, &WMain::ShowStart);
    connect(sidePanel_, &WSide::CourseClicked, this, &Win::OpenCourse);
    connect(sidePanel_, &WSide::BackToCourses, this, [this] { CloseCourse(0, 0, QString()); });
    connect(sidePanel_, &WSide::ItemClicked, this, &Win::OpenItem);
    connect(sidePanel_, &WSide::DeleteFileRequested, this, &Win::DeleteMediaFiles);

    MError* error = playerArea_->ErrorPanel();
    connect(error, &MError::RetryClicked, this, [this] { session_->OpenItem(session_->LastMedia()); });
    connect(error, &MError::RedownloadClicked, this, [this] {
        const QByteArray media = session_->LastMedia();
        session_->DeleteMediaFiles(media);
        session_->OpenItem(media);
    });
    connect(error, &MError::ExamClicked, this, [this] { session_->OpenItem(session_->ShownGate()); });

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
}

void Win::SetUpNetwork() {
    // Replies delete themselves and a request that transfers nothing for a minute fails (both set
    // by ServerSync); certificate errors are never ignored.
    connect(server_, &ServerSync::UpdateNotice, this, &Win::OnUpdateNotice);
}

QNetworkAccessManager* Win::Network() const {
    return server_->Network();
}

Win::~Win() {
    Restart::SetCloser({});
    // The download manager writes under the decoder's file lock: it goes (its worker joined) before
    // the decoder does.
    delete downloadQueue_;
    downloadQueue_ = nullptr;
    // The decoder lives in its own thread without a parent: stopped for good and joined here.
    delete decoder_;
}

void Win::SetUpPlatform() {
    platform_ = Platform::Create(this);
    connect(platform_, &Platform::PlayPausePressed, this, &Win::OnMediaKey);
    connect(platform_, &Platform::PlayRequested, this, [this] { SetPlaying(Decoder::PlayMode::Play); });
    connect(platform_, &Platform::PauseRequested, this, [this] { SetPlaying(Decoder::PlayMode::Pause); });
    connect(platform_, &Platform::RaiseRequested, this, [this] {
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
    });
    connect(platform_, &Platform::QuitRequested, this, &QWidget::close);
    // The desktop's seek, volume and rate go through the controls, as the user's own would.
    connect(platform_, &Platform::SeekRequested, this, [this](int second) { Seek(second, 0); });
    connect(platform_, &Platform::VolumeRequested, playerArea_->Foot()->Gain(), &WGain::SetValue);
    connect(platform_, &Platform::RateRequested, playerArea_->Foot()->Rate(), &WRate::SetValue);
    platform_->SetVolume(Settings::Shared().pgain);
    platform_->SetRate(WRate::Rate(Settings::Shared().prate));
    platform_->ClaimMediaKey();
}

bool Win::SetPlaying(Decoder::PlayMode mode) {
    if (!decoder_) return false;
    playerArea_->Wake(true);
    ShowPlaying(decoder_->SetPlaying(mode));
    return playing_;
}

void Win::ShowPlaying(bool state) {
    playing_ = state;
    playerArea_->Foot()->SetPlayIcon(playing_);
    platform_->SetPlaying(playing_, videoItem_);
}

void Win::ToggleSidePanel() {
    sidePanel_->setHidden(!sidePanel_->isHidden());
    playerArea_->SetSidePanelOpen(!sidePanel_->isHidden());
}

void Win::AnnounceItem(const QByteArray& id, const QString& title, int seconds, bool video) {
    videoItem_ = video;
    platform_->SetItem(id, title, session_->CourseName(), seconds);
}

void Win::ToggleAlwaysOnTop() {
    alwaysOnTop_ = !alwaysOnTop_;
    platform_->SetAlwaysOnTop(this, alwaysOnTop_);
    playerArea_->Head()->SetPinned(alwaysOnTop_);
}

void Win::OnMediaKey() {
    SetPlaying(Decoder::PlayMode::Toggle);
    if (playing_) activateWindow();
}

void Win::OnTick() {
    setAttribute(Qt::WA_Mapped);
    if (playing_) playerArea_->Wake(false);
}

void Win::OnGainChanged(int value) {
    Settings::Shared().pgain = value;
    emit GainRequested(value / 100.0);
    if (platform_) platform_->SetVolume(value);
}

void Win::OnRateChanged(int step) {
    Settings::Shared().prate = step;
    const double rate = WRate::Rate(step);
    emit RateRequested(rate);
    if (platform_) platform_->SetRate(rate);
    if (step > 5 && !Settings::Shared().pratea) ShowRateWarning();
    if (session_ && session_->CoursePhase() == CourseSession::Phase::Open && LearnerOptions::RememberCourseSpeed())
        session_->SetCourseRate(qRound(rate * 100));
}

void Win::ShowRateWarning() {
    auto* dialog = new WDialog(this);
    dialog->AddButton(tr("Understand"), [] {
        Settings& settings = Settings::Shared();
        settings.Set(SettingsKeys::pratea, 1);
    });
    dialog->SetBody(tr("Rate Computation."), true);
}

void Win::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (sizeGrip_) sizeGrip_->move(width() - sizeGrip_->width(), height() - sizeGrip_->height());
    ApplyLayout();
}

void Win::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        playerArea_->Head()->SetWindowState(isMaximized(), isFullScreen());
        playerArea_->Wake(true);
    } else if (event->type() == QEvent::ActivationChange) {
        if (Settings::Shared().ppause)
            SetPlaying(isActiveWindow() ? Decoder::PlayMode::Play : Decoder::PlayMode::Pause);
    }
}

void Win::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (CloseForQuit()) QCoreApplication::quit();
}

bool Win::CloseForQuit() {
    if (quitting_) return true;
    if (ExamGuard()) return false;
    quitting_ = true;
    StorePlace();
    hide();
    QCoreApplication::processEvents();
    CloseItem(true, true);
    playerArea_->SetClosing(true);
    Settings& settings = Settings::Shared();
    // Both change in memory while the run lasts and are stored once, here.
    settings.Set(SettingsKeys::prate, settings.prate);
    settings.Set(SettingsKeys::pgain, settings.pgain);
    return true;
}
