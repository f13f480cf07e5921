#include "app/Win.h"
#include "app/CourseSession.h"
#include "core/Restart.h"
#include "core/HelpSite.h"

#include "app/Platform.h"
#include "app/SSettings.h"
#include "core/BuildProfile.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "app/Startup.h"
#include "ui/Theme.h"
#include "ui/WDialog.h"
#include "ui/BButton.h"
#include "downloads/DownloadQueue.h"
#include "library/SDownloads.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "player/MError.h"
#include "library/WMedia.h"
#include "player/WFoot.h"
#include "player/WGain.h"
#include "player/WHead.h"
#include "player/WMain.h"
#include "player/WRate.h"
#include "player/WSlider.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QSizeGrip>
#include <QTimer>
#include <QUrl>

Win::Win() : QFrame(nullptr), server(new ServerSync(this)) {
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setWindowModality(Qt::NonModal);
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(QString::fromLatin1(kAppName));
    setFocusPolicy(Qt::ClickFocus);
    // The window's own arrangement never mirrors; course texts carry their direction themselves.
    setLayoutDirection(Qt::LeftToRight);
    setMinimumSize(352, 198);
    resize(900, 600);

    grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(1, 1, 1, 1);
    playerArea = new WMain(this);
    grid->addWidget(playerArea, 0, 0);
    sidePanel = new WSide(this);
    // The settings page sets the download list's night window; the list, made with the decoder, takes
    // the page's window once it exists (SetUpDownloads).
    settingsPage = new SSettings(
        [this](int from, int till) {
            if (downloadQueue) downloadQueue->SetSchedule(from, till);
        },
        sidePanel);
    sidePanel->SetPages(nullptr, settingsPage);
    ApplyLayout();
    sizeGrip = new QSizeGrip(this);
    sizeGrip->resize(16, 16);
    RestorePlace();

    show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();

    Theme::Build();
    playerArea->CreateChildren();
    SetUpItemPanels();
    sizeGrip->raise();
    RestoreSidePanel();

    SetUpDecoder();
    SetUpDownloads();
    SetUpSession();
    SendVideoSize();
    playerArea->installEventFilter(this);

    WireControls();
    SetUpNetwork();
    server->SendPendingUploads();
    server->CheckForUpdate();
    SetUpPlatform();

    // A restart closes the way the window's own close does.
    Restart::SetCloser([this] { return CloseForQuit(); });

    tick = new QTimer(this);
    tick->setTimerType(Qt::CoarseTimer);
    tick->setInterval(1000);
    connect(tick, &QTimer::timeout, this, &Win::OnTick);
    tick->start();

    QApplication::restoreOverrideCursor();
}

void Win::ApplyLayout() {
    const int mode = width() <= 650 ? 1 : 0;
    if (mode == narrow) return;
    narrow = mode;
    playerArea->SetVerticalLayout(narrow == 1);
    grid->removeWidget(sidePanel);
    if (narrow) {
        grid->addWidget(sidePanel, 1, 0);
        sidePanel->setMinimumWidth(0);
        sidePanel->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        grid->addWidget(sidePanel, 0, 1);
        sidePanel->setFixedWidth(350);
    }
}

void Win::WireControls() {
    WHead* head = playerArea->Head();
    connect(head->SiteButton(), &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + HelpSite::Home())); });
    connect(head->PinButton(), &QPushButton::clicked, this, &Win::ToggleAlwaysOnTop);
    connect(head->MinimizeButton(), &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(head->MaximizeButton(), &QPushButton::clicked, this, &QWidget::showMaximized);
    connect(head->NormalizeButton(), &QPushButton::clicked, this, &QWidget::showNormal);
    connect(head->FullScreenButton(), &QPushButton::clicked, this, &QWidget::showFullScreen);
    connect(head->ExitButton(), &QPushButton::clicked, this, &QWidget::close);

    WFoot* foot = playerArea->Foot();
    connect(foot->PlayButton(), &QPushButton::clicked, this, [this] { SetPlaying(Decoder::PlayMode::Toggle); });
    connect(foot, &WFoot::Seek, this, &Win::Seek);
    connect(foot->Gain(), &WGain::ValueChanged, this, &Win::OnGainChanged);
    connect(foot->Rate(), &WRate::ValueChanged, this, &Win::OnRateChanged);
    connect(foot->SideButton(), &QPushButton::clicked, this, &Win::ToggleSidePanel);
    connect(playerArea->SideButton(), &QPushButton::clicked, this, &Win::ToggleSidePanel);
    connect(sidePanel, &WSide::LogoRequested, playerArea, &WMain::ShowStart);
    connect(sidePanel, &WSide::CourseClicked, this, &Win::OpenCourse);
    connect(sidePanel, &WSide::BackToCourses, this, [this] { CloseCourse(0, 0, QString()); });
    connect(sidePanel, &WSide::ItemClicked, this, &Win::OpenItem);
    connect(sidePanel, &WSide::DeleteFileRequested, this, &Win::DeleteMediaFiles);

    MError* error = playerArea->ErrorPanel();
    connect(error, &MError::RetryClicked, this, [this] { session->OpenItem(session->LastMedia()); });
    connect(error, &MError::RedownloadClicked, this, [this] {
        const QByteArray media = session->LastMedia();
        session->DeleteMediaFiles(media);
        session->OpenItem(media);
    });
    connect(error, &MError::ExamClicked, this, [this] { session->OpenItem(session->ShownGate()); });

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
    connect(server, &ServerSync::UpdateNotice, this, &Win::OnUpdateNotice);
}

QNetworkAccessManager* Win::Network() const {
    return server->Network();
}

Win::~Win() {
    Restart::SetCloser({});
    // The download manager writes under the decoder's file lock: it goes (its worker joined) before
    // the decoder does.
    delete downloadQueue;
    downloadQueue = nullptr;
    // The decoder lives in its own thread without a parent: stopped for good and joined here.
    delete decoder;
}

void Win::SetUpPlatform() {
    platform = Platform::Create(this);
    connect(platform, &Platform::PlayPausePressed, this, &Win::OnMediaKey);
    connect(platform, &Platform::PlayRequested, this, [this] { SetPlaying(Decoder::PlayMode::Play); });
    connect(platform, &Platform::PauseRequested, this, [this] { SetPlaying(Decoder::PlayMode::Pause); });
    connect(platform, &Platform::RaiseRequested, this, [this] {
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
    });
    connect(platform, &Platform::QuitRequested, this, &QWidget::close);
    // The desktop's seek, volume and rate go through the controls, as the user's own would.
    connect(platform, &Platform::SeekRequested, this, [this](int second) { Seek(second, 0); });
    connect(platform, &Platform::VolumeRequested, playerArea->Foot()->Gain(), &WGain::SetValue);
    connect(platform, &Platform::RateRequested, playerArea->Foot()->Rate(), &WRate::SetValue);
    platform->SetVolume(Settings::Shared().pgain);
    platform->SetRate(WRate::Rate(Settings::Shared().prate));
    platform->ClaimMediaKey();
}

bool Win::SetPlaying(Decoder::PlayMode mode) {
    if (!decoder) return false;
    playerArea->Wake(true);
    ShowPlaying(decoder->SetPlaying(mode));
    return playing;
}

void Win::ShowPlaying(bool state) {
    playing = state;
    playerArea->Foot()->SetPlayIcon(playing);
    platform->SetPlaying(playing, videoItem);
}

void Win::ToggleSidePanel() {
    sidePanel->setHidden(!sidePanel->isHidden());
    playerArea->SetSidePanelOpen(!sidePanel->isHidden());
}

void Win::AnnounceItem(const QByteArray& id, const QString& title, int seconds, bool video) {
    videoItem = video;
    platform->SetItem(id, title, session->CourseName(), seconds);
}

void Win::ToggleAlwaysOnTop() {
    alwaysOnTop = !alwaysOnTop;
    platform->SetAlwaysOnTop(this, alwaysOnTop);
    playerArea->Head()->SetPinned(alwaysOnTop);
}

void Win::OnMediaKey() {
    SetPlaying(Decoder::PlayMode::Toggle);
    if (playing) activateWindow();
}

void Win::OnTick() {
    setAttribute(Qt::WA_Mapped);
    if (playing) playerArea->Wake(false);
}

void Win::OnGainChanged(int value) {
    Settings::Shared().pgain = value;
    emit GainRequested(value / 100.0);
    if (platform) platform->SetVolume(value);
}

void Win::OnRateChanged(int step) {
    Settings::Shared().prate = step;
    const double rate = WRate::Rate(step);
    emit RateRequested(rate);
    if (platform) platform->SetRate(rate);
    if (step > 5 && !Settings::Shared().pratea) ShowRateWarning();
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
    if (sizeGrip) sizeGrip->move(width() - sizeGrip->width(), height() - sizeGrip->height());
    ApplyLayout();
}

void Win::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        playerArea->Head()->SetWindowState(isMaximized(), isFullScreen());
        playerArea->Wake(true);
    } else if (event->type() == QEvent::ActivationChange) {
        if (Settings::Shared().ppause) SetPlaying(isActiveWindow() ? Decoder::PlayMode::Play : Decoder::PlayMode::Pause);
    }
}

void Win::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (CloseForQuit()) QCoreApplication::quit();
}

bool Win::CloseForQuit() {
    if (quitting) return true;
    if (ExamGuard()) return false;
    quitting = true;
    StorePlace();
    hide();
    QCoreApplication::processEvents();
    CloseItem(true, true);
    playerArea->SetClosing(true);
    Settings& settings = Settings::Shared();
    // Both change in memory while the run lasts and are stored once, here.
    settings.Set(SettingsKeys::prate, settings.prate);
    settings.Set(SettingsKeys::pgain, settings.pgain);
    return true;
}
