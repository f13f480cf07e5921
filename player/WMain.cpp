/*
 * Switches one area between start screen, loading, error, picture, video, exam and text, and keeps
 * the floating bars and the caption in step with it. Construction makes just the start screen and
 * head bar; CreateChildren must run before the calls that switch panels, and PrepareCourse before
 * a video can be drawn. HideAll is the common reset from which most switches start. While an item
 * plays, mediaMode_ lets the foot bar and captions show, and LayOut recomputes the geometry
 * whenever the area, the video size or the set of children changes.
 */
#include "player/WMain.h"

#include <QDir>
#include <QResizeEvent>
#include <algorithm>

#include "core/Settings.h"
#include "media/AvPtr.h"
#include "model/CourseFiles.h"
#include "model/CourseItem.h"
#include "player/MCaption.h"
#include "player/MError.h"
#include "player/MImage.h"
#include "player/MLoad.h"
#include "player/MNotice.h"
#include "player/MVideoC.h"
#include "player/MVideoG.h"
#include "player/WFoot.h"
#include "player/WHead.h"
#include "player/WLogo.h"
#include "ui/BButton.h"

namespace {
// Picture names come from the course documents: one that could lead outside the folder counts as none.
QString SafePicture(const QString& name) {
    // An empty result makes OnStarted fall back to the course's default picture.
    return CourseFiles::IsSafePictureName(name) ? name : QString();
}
}  // namespace

WMain::WMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("main"));
    setMinimumSize(250, 197);
    setAttribute(Qt::WA_Hover);
    logo_ = new WLogo(this);
    head_ = new WHead(this);
    LayOut();
}

void WMain::CreateChildren() {
    // Stacked bottom to top: the start screen, the panels that cover the area, then the bars and
    // the side-panel button, which float above whatever is shown. The video surface comes with the
    // first course and goes beneath them all.
    imagePanel_ = new MImage(this);
    imagePanel_->hide();
    loadPanel_ = new MLoad(this);
    errorPanel_ = new MError(this);
    notice_ = new MNotice(this);
    captions_ = new MCaption(this);
    captions_->SetTextSize(Settings::Shared().csize);
    connect(captions_, &MCaption::Changed, this, &WMain::HandCaptionToSurface);
    foot_ = new WFoot(this);
    foot_->hide();
    head_->raise();
    sideButton_ = new BButton(QStringLiteral("side_on"), tr("Toggle Sidebar"), 22, 34, 0, 0, this);
    sideButton_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 0.4); border-radius: 3px"));
    sideButton_->hide();
    // Set before LayOut and after the foot bar exists: Wake uses foot_ without a null check once
    // this is true.
    barsEnabled_ = true;
    // The side panel's state may have been set before these buttons existed, so their icons are
    // brought up to date here.
    ShowSideIcons();
    LayOut();
}

void WMain::HideAll() {
    // Cleared first, so that a caption or a Wake arriving later cannot bring back captions or the
    // foot bar for the item that ended. The start screen is left alone: OnLoading hides it and
    // ShowStart shows it.
    mediaMode_ = false;
    loadPanel_->HideLoading();
    errorPanel_->hide();
    imagePanel_->hide();
    foot_->hide();
    sideButton_->hide();
    if (examPanel_) examPanel_->hide();
    if (textPanel_) textPanel_->hide();
    if (surface_) surface_->Show(0, 0);
    captions_->SetCue(std::nullopt);
}

void WMain::SetCaption(const std::optional<CaptionCue>& cue) {
    if (!captions_) return;
    captions_->SetCue(mediaMode_ ? cue : std::nullopt);
    PlaceCaption();
}

void WMain::PlaceCaption() {
    if (!captions_) return;
    // Over the picture of a video; over the whole area for an audio lecture's still picture. While the
    // foot bar shows, the caption stands above its texts and controls, not on its shaded top.
    const bool video = surface_ && !surface_->Widget()->isHidden();
    const QRect picture = video ? surface_->Widget()->geometry() : rect();
    int floor = height();
    // A bar at y 600 whose content starts 30 pixels down gives a floor of 630; without the bar the
    // floor is the area's lower edge.
    if (foot_ && !foot_->isHidden()) floor = foot_->y() + foot_->ContentTop();
    captions_->SetDrawnElsewhere(video && surfaceGpu_);
    captions_->Place(picture, floor);
}

void WMain::HandCaptionToSurface() {
    // The cast gives null for the other kind of surface and for no surface at all; the caption
    // widget then needs no help.
    auto* gl = dynamic_cast<MVideoG*>(surface_);
    if (!gl) return;
    // A caption that is showing while its widget is hidden is one the surface has to draw;
    // otherwise an empty image is handed over. The rectangle is moved into the surface's
    // coordinates: a caption at (100, 600) over a surface at (0, 90) becomes (100, 510).
    const bool drawn = captions_->Showing() && captions_->isHidden();
    gl->SetCaption(drawn ? captions_->Image() : QImage(), captions_->geometry().translated(-gl->pos()));
}

void WMain::SetItemPanels(QWidget* exam, QWidget* text) {
    examPanel_ = exam;
    textPanel_ = text;
    for (QWidget* panel : {examPanel_, textPanel_}) {
        if (!panel) continue;
        // stackUnder works between siblings, so the panel must be a child of this area first, and
        // the loading panel must already exist. Either panel may be null.
        panel->setParent(this);
        panel->hide();
        // Above the start screen and the picture, beneath the loading and error panels and the bars.
        panel->stackUnder(loadPanel_);
    }
    LayOut();
}

void WMain::ShowExam() {
    ShowItemPanel(examPanel_);
}

void WMain::ShowText() {
    ShowItemPanel(textPanel_);
}

void WMain::ShowItemPanel(QWidget* panel) {
    HideAll();
    sideButton_->show();
    if (panel) panel->show();
    // HideAll has ended media mode, so waking brings back the head bar and pointer but leaves the
    // foot bar hidden.
    Wake(true);
}

void WMain::ShowStart() {
    HideAll();
    logo_->show();
}

void WMain::ShowError(int32_t kind, int32_t code, const QString& text) {
    HideAll();
    errorPanel_->ShowError(kind, code, text);
}

void WMain::PrepareCourse(const QDir& pictureFolder) {
    imagePanel_->SetFolder(pictureFolder);
    // The old name belonged to the previous course's folder; until SetCoursePicture supplies a new
    // one, there is no default.
    defaultPicture_.clear();
    const Settings& settings = Settings::Shared();
    if (!surface_ || settings.GpuSurface() != surfaceGpu_ || settings.vhwd != surfaceHwd_ ||
        settings.vquality != surfaceQuality_)
        ReplaceSurface();
}

void WMain::SetCoursePicture(const QString& picture, bool show) {
    defaultPicture_ = SafePicture(picture);
    if (!show) return;
    loadPanel_->HideLoading();
    imagePanel_->SetImage(defaultPicture_);
}

void WMain::ReplaceSurface() {
    const Settings& settings = Settings::Shared();
    // Deletes the old surface, or nothing for the first course, so a pointer obtained earlier from
    // Surface() must not be kept across PrepareCourse.
    delete surface_;
    if (settings.GpuSurface()) surface_ = new MVideoG(this);
    else surface_ = new MVideoC(this);
    surfaceGpu_ = settings.GpuSurface();
    surfaceHwd_ = settings.vhwd;
    surfaceQuality_ = settings.vquality;
    surface_->Widget()->hide();
    // A new child starts on top of its siblings; lowering it puts the video beneath the panels and
    // bars made earlier.
    surface_->Widget()->lower();
    LayOut();
}

void WMain::ShowDefaultPicture() {
    HideAll();
    imagePanel_->SetImage(defaultPicture_);
}

void WMain::OnStarted(const CourseItem& item, int width, int height) {
    mediaMode_ = true;
    // Stored before LayOut, which fits the surface to this size.
    videoWidth_ = width;
    videoHeight_ = height;
    foot_->SetItem(item);
    loadPanel_->HideLoading();
    imagePanel_->hide();
    if (item.IsAudio()) {
        const QString picture = SafePicture(item.Img());
        imagePanel_->SetImage(picture.isEmpty() ? defaultPicture_ : picture);
    } else if (surface_) {
        surface_->Show(width, height);
    }
    if (barsEnabled_) {
        // A starting item gets a full idle period with the bars in view. If the head bar was
        // hidden, the pointer may have been blanked with it, so both are restored.
        idleTicks_ = 0;
        foot_->show();
        if (head_->isHidden()) {
            head_->show();
            setCursor(Qt::ArrowCursor);
        }
    }
    // Runs after the foot bar is shown, so that the caption is placed above it.
    LayOut();
    captions_->SetCue(std::nullopt);
}

void WMain::OnLoading(double progress, const QString& message) {
    if (closing_) return;
    logo_->hide();
    errorPanel_->hide();
    loadPanel_->SetProgress(progress, message);
}

void WMain::OnPaint(AVFrame* frame) {
    // Owned before the checks, so that an early return frees the frame; release then hands it to
    // the surface.
    FramePtr owned(frame);
    if (closing_ || !surface_) return;
    surface_->SetFrame(owned.release());
    loadPanel_->HideLoading();
}

void WMain::OnNoSoundOutput() {
    if (notice_) notice_->Say(tr("No Sound Output."));
}

void WMain::SetSidePanelOpen(bool open) {
    sidePanelOpen_ = open;
    ShowSideIcons();
}

void WMain::SetVerticalLayout(bool vertical) {
    verticalLayout_ = vertical;
    ShowSideIcons();
}

void WMain::ShowSideIcons() {
    const QString icon = !sidePanelOpen_   ? QStringLiteral("side")
                         : verticalLayout_ ? QStringLiteral("side_on_v")
                                           : QStringLiteral("side_on");
    if (sideButton_) sideButton_->SetIconName(icon);
    if (foot_) foot_->SideButton()->SetIconName(icon);
}

void WMain::Wake(bool activity) {
    if (!barsEnabled_) return;
    // Ticks one and two return, the third hides the bars, and later ticks return again because the
    // count has passed 3. Hiding thus runs once for each idle stretch, until activity resets the
    // count.
    if (activity) {
        idleTicks_ = 0;
    } else if (++idleTicks_ != 3) {
        return;
    }
    foot_->setVisible(mediaMode_ && activity);
    // Equal values mean a change is due: hidden with activity, or shown without it. Otherwise the
    // bar is already right.
    if (head_->isHidden() == activity) head_->setVisible(activity);
    PlaceCaption();
    const Qt::CursorShape shape = !activity && window()->isFullScreen() ? Qt::BlankCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape) setCursor(shape);
}

void WMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void WMain::LayOut() {
    const int w = width();
    const int h = height();
    logo_->setGeometry(rect());
    head_->setGeometry(0, 0, w, head_->height());
    // Before the first course there is no surface to fit; the calls from the constructor and early
    // resizes also find most children null, hence the checks below.
    if (barsEnabled_ && surface_) {
        const QRect fitted = MVideo::Fit(size(), QSize(videoWidth_, videoHeight_));
        surface_->SetGeometry(fitted.topLeft(), fitted.size());
    }
    for (QWidget* panel :
         {static_cast<QWidget*>(loadPanel_), static_cast<QWidget*>(imagePanel_), static_cast<QWidget*>(errorPanel_)})
        if (panel) panel->setGeometry(rect());
    // The exam and text panels are pages to read: they start below the head bar, whose dark
    // gradient would otherwise lie over their titles.
    for (QWidget* panel : {examPanel_, textPanel_})
        if (panel) panel->setGeometry(0, head_->height(), w, std::max(0, h - head_->height()));
    if (notice_) notice_->Place();
    if (sideButton_) sideButton_->move(w - 48, h - 48);
    if (foot_) foot_->setGeometry(0, h - foot_->height(), w, foot_->height());
    // Last, because it reads the surface's geometry and the foot bar's position set above.
    PlaceCaption();
}
