/*
 * Builds the frameless main window, shows it early, then creates the decoder, the session and the
 * feature flows behind it and wires them together. The constructor works in stages: layout and
 * panels first, so the stored place can be restored and the frame shown, then the parts, where
 * later objects receive pointers to earlier ones. From then on Qt events drive it: keys and mouse
 * go to the input object, a resize picks one of two arrangements, and a change of state or
 * activation reaches the window bar and playback. The window's close, the desktop's quit and a
 * restart all meet in CloseForQuit, which does its work once.
 */
#include "app/Win.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QSizeGrip>
#include <QTimer>
#include <QUrl>

#include "app/CaptionFlow.h"
#include "app/CourseSession.h"
#include "app/DownloadFlow.h"
#include "app/ExamFlow.h"
#include "app/NoteFlow.h"
#include "app/PlaybackFlow.h"
#include "app/ProgressView.h"
#include "app/SSettings.h"
#include "app/ServerSync.h"
#include "app/SessionView.h"
#include "app/WindowInput.h"
#include "core/BuildProfile.h"
#include "core/HelpSite.h"
#include "core/Restart.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "desktop/Platform.h"
#include "desktop/WindowPlace.h"
#include "downloads/DownloadQueue.h"
#include "exam/MExam.h"
#include "exam/MText.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "player/WFoot.h"
#include "player/WHead.h"
#include "player/WMain.h"
#include "ui/BButton.h"
#include "ui/Theme.h"

Win::Win() : QFrame(nullptr) {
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
    // The settings page sets the download manager's night window; the manager, made with the decoder
    // below, takes the page's window once it exists.
    settingsPage_ = new SSettings(
        [this](int from, int till) {
            if (downloads_) downloads_->Queue()->SetSchedule(from, till);
        },
        sidePanel_);
    sidePanel_->SetPages(nullptr, settingsPage_);
    // narrow_ is still -1, so this first call cannot return early and gives the side panel its
    // cell in the grid.
    ApplyLayout();
    sizeGrip_ = new QSizeGrip(this);
    sizeGrip_->resize(16, 16);
    WindowPlace::Restore(this);

    show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Delivers the pending show and paint events, so the frame is on screen while the slower parts
    // are built. Window events can therefore reach the handlers before the flows exist.
    QCoreApplication::processEvents();

    Theme::Build();
    playerArea_->CreateChildren();
    examPanel_ = new MExam(playerArea_);
    textPanel_ = new MText(playerArea_);
    playerArea_->SetItemPanels(examPanel_, textPanel_);
    sizeGrip_->raise();
    // After the player area has made its buttons, which show the panel's state.
    if (!WindowPlace::StoredSidePanel(minimumSize()) && !sidePanel_->isHidden()) ToggleSidePanel();

    // The parts, then one flow per feature. The order is the order in which they hear the session's
    // reports: the course page is built (SessionView) before progress, notes and captions fill it.
    server_ = new ServerSync(this);
    decoder_ = new Decoder;
    session_ = new CourseSession(decoder_, server_, this);
    platform_ = Platform::Create(this);
    view_ = new SessionView({decoder_, session_, server_, playerArea_, sidePanel_, examPanel_, textPanel_}, this);
    playback_ = new PlaybackFlow(decoder_, session_, playerArea_, platform_, this);
    downloads_ = new DownloadFlow(decoder_, session_, sidePanel_, settingsPage_, this);
    // No member keeps this object or the ExamFlow below: nothing here calls them after
    // construction, they act through the objects handed to them.
    new ProgressView(session_, playerArea_, sidePanel_, this);
    notes_ = new NoteFlow(session_, playback_, playerArea_, sidePanel_, this);
    captions_ = new CaptionFlow({session_, decoder_, playback_, playerArea_, sidePanel_, settingsPage_}, this);
    new ExamFlow(session_, examPanel_, sidePanel_, this);
    input_ = new WindowInput({playback_, notes_, captions_, playerArea_}, this);
    playback_->SendVideoSize();
    connect(view_, &SessionView::SidePanelWanted, this, &Win::ShowSidePanel);
    connect(view_, &SessionView::SidePanelRefused, this, [this] {
        sidePanel_->hide();
        playerArea_->SetSidePanelOpen(false);
    });
    WireWindowBar();
    WireDesktop();
    // Comes after the session and the view, which were both handed server_, have been built and
    // connected.
    server_->SendPendingUploads();
    server_->CheckForUpdate();

    // A restart closes the way the window's own close does.
    Restart::SetCloser([this] { return CloseForQuit(); });

    tick_ = new QTimer(this);
    tick_->setObjectName(QStringLiteral("tick"));
    // A coarse timer may drift by about 5 percent, some 50 ms here, which lets the system group
    // wake-ups; the tick needs no better.
    tick_->setTimerType(Qt::CoarseTimer);
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, &Win::OnTick);
    tick_->start();

    QApplication::restoreOverrideCursor();
}

// The order matters: first the restart callback, which captures this window, then the downloads,
// then the decoder they depend on.
Win::~Win() {
    Restart::SetCloser({});
    // The download manager writes under the decoder's file lock: it goes (its worker joined) before
    // the decoder does.
    delete downloads_;
    // The settings page's schedule callback tests this pointer, and the page is not destroyed by
    // this body, so it must not be left dangling.
    downloads_ = nullptr;
    // The decoder lives in its own thread without a parent: stopped for good and joined here.
    delete decoder_;
}

// Chooses the arrangement from the width alone: at 650 the side panel goes below the player area,
// at 651 it stands beside it, 350 wide. Called on every resize, it returns at once unless that
// limit was crossed.
void Win::ApplyLayout() {
    const int mode = width() <= 650 ? 1 : 0;
    if (mode == narrow_) return;
    narrow_ = mode;
    playerArea_->SetVerticalLayout(narrow_ == 1);
    // Takes the panel out of its old cell only; it stays a child of the window and keeps its
    // hidden state.
    grid_->removeWidget(sidePanel_);
    if (narrow_) {
        grid_->addWidget(sidePanel_, 1, 0);
        // setFixedWidth in the wide branch sets both the minimum and the maximum to 350. Both must
        // be lifted here, or the panel could not follow the window's width.
        sidePanel_->setMinimumWidth(0);
        sidePanel_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        grid_->addWidget(sidePanel_, 0, 1);
        sidePanel_->setFixedWidth(350);
    }
}

// Needs the buttons made by WMain::CreateChildren, so the constructor calls it after that. Exit
// goes through QWidget::close and so through closeEvent, where a running exam can refuse it.
void Win::WireWindowBar() {
    WHead* head = playerArea_->Head();
    connect(head->SiteButton(), &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + HelpSite::Home())); });
    connect(head->PinButton(), &QPushButton::clicked, this, [this] {
        alwaysOnTop_ = !alwaysOnTop_;
        platform_->SetAlwaysOnTop(this, alwaysOnTop_);
        playerArea_->Head()->SetPinned(alwaysOnTop_);
    });
    connect(head->MinimizeButton(), &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(head->MaximizeButton(), &QPushButton::clicked, this, &QWidget::showMaximized);
    connect(head->NormalizeButton(), &QPushButton::clicked, this, &QWidget::showNormal);
    connect(head->FullScreenButton(), &QPushButton::clicked, this, &QWidget::showFullScreen);
    connect(head->ExitButton(), &QPushButton::clicked, this, &QWidget::close);
    connect(playerArea_->Foot()->SideButton(), &QPushButton::clicked, this, &Win::ToggleSidePanel);
    connect(playerArea_->SideButton(), &QPushButton::clicked, this, &Win::ToggleSidePanel);
    connect(sidePanel_, &WSide::LogoRequested, playerArea_, &WMain::ShowStart);
}

void Win::WireDesktop() {
    connect(platform_, &Platform::RaiseRequested, this, [this] {
        // raise() and activateWindow() do not restore a minimized window, so that is done first.
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
    });
    connect(platform_, &Platform::QuitRequested, this, &QWidget::close);
}

// isHidden() reads the panel's own flag. isVisible() would also be false whenever the window
// itself is hidden, and the toggle would then go the wrong way. The player area is told the result
// so that it agrees with the panel.
void Win::ToggleSidePanel() {
    sidePanel_->setHidden(!sidePanel_->isHidden());
    playerArea_->SetSidePanelOpen(!sidePanel_->isHidden());
}

void Win::ShowSidePanel() {
    sidePanel_->show();
    playerArea_->SetSidePanelOpen(true);
}

void Win::OnTick() {
    setAttribute(Qt::WA_Mapped);
    if (playback_->Playing()) playerArea_->Wake(false);
}

// False from the input object means the key was not taken; the base class then gives the event its
// default handling.
void Win::keyPressEvent(QKeyEvent* event) {
    if (!input_->KeyPressed(event)) QFrame::keyPressEvent(event);
}

void Win::mouseReleaseEvent(QMouseEvent* event) {
    if (!input_->MouseReleased(event)) QFrame::mouseReleaseEvent(event);
}

void Win::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The grip is in no layout, so it is placed by hand in the bottom right corner: in a window of
    // 900 by 600 the 16 pixel grip lands at 884, 584.
    if (sizeGrip_) sizeGrip_->move(width() - sizeGrip_->width(), height() - sizeGrip_->height());
    ApplyLayout();
}

void Win::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        playerArea_->Head()->SetWindowState(isMaximized(), isFullScreen());
        playerArea_->Wake(true);
    } else if (event->type() == QEvent::ActivationChange && playback_) {
        // With ppause set, playback follows the window's activation. The test of playback_ covers
        // activation changes that arrive while the constructor is still processing events.
        if (Settings::Shared().ppause)
            playback_->SetPlaying(isActiveWindow() ? Decoder::PlayMode::Play : Decoder::PlayMode::Pause);
    }
}

void Win::closeEvent(QCloseEvent* event) {
    // Qt's own closing is always declined: CloseForQuit hides the window itself and quit() ends
    // the event loop. When an exam refuses, the window simply stays as it was.
    event->ignore();
    if (CloseForQuit()) QCoreApplication::quit();
}

bool Win::CloseForQuit() {
    if (quitting_) return true;
    // Asked before anything is changed, so a refused close leaves the item, the window and the
    // stored settings untouched.
    if (session_->ExamGuard()) return false;
    // Set before events are processed below: a second close arriving there returns at the top
    // instead of closing the item twice.
    quitting_ = true;
    WindowPlace::Store(this, !sidePanel_->isHidden());
    // The window disappears at once, before the item is closed. Its place has been stored by then,
    // while it was still on screen.
    hide();
    QCoreApplication::processEvents();
    session_->CloseItem(true, true);
    playerArea_->SetClosing(true);
    Settings& settings = Settings::Shared();
    // Both change in memory while the run lasts and are stored once, here.
    settings.Set(SettingsKeys::prate, settings.prate);
    settings.Set(SettingsKeys::pgain, settings.pgain);
    return true;
}
