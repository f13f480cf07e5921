#include "player/WMain.h"

#include "core/Settings.h"
#include "ui/BButton.h"
#include "model/CourseFiles.h"
#include "model/CourseItem.h"
#include "media/AvPtr.h"
#include "player/MImage.h"
#include "player/MVideoC.h"
#include "player/MVideoG.h"
#include "player/WFoot.h"
#include "player/WHead.h"
#include "player/WLogo.h"
#include "player/MError.h"
#include "player/MLoad.h"
#include "player/MNotice.h"

#include <QDir>
#include <algorithm>
#include <QResizeEvent>

namespace {
// Picture names come from the course documents: one that could lead outside the folder counts as none.
QString SafePicture(const QString& name) {
    return CourseFiles::IsSafePictureName(name) ? name : QString();
}
}  // namespace

WMain::WMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("main"));
    setMinimumSize(250, 197);
    setAttribute(Qt::WA_Hover);
    logo = new WLogo(this);
    head = new WHead(this);
    LayOut();
}

void WMain::CreateChildren() {
    // Stacked bottom to top: the start screen, the panels that cover the area, then the bars and
    // the side-panel button, which float above whatever is shown. The video surface comes with the
    // first course and goes beneath them all.
    imagePanel = new MImage(this);
    imagePanel->hide();
    loadPanel = new MLoad(this);
    errorPanel = new MError(this);
    notice = new MNotice(this);
    foot = new WFoot(this);
    foot->hide();
    head->raise();
    sideButton = new BButton(QStringLiteral("side_on"), tr("Toggle Sidebar"), 22, 34, 0, 0, this);
    sideButton->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 0.4); border-radius: 3px"));
    sideButton->hide();
    barsEnabled = true;
    ShowSideIcons();
    LayOut();
}

void WMain::HideAll() {
    mediaMode = false;
    loadPanel->HideLoading();
    errorPanel->hide();
    imagePanel->hide();
    foot->hide();
    sideButton->hide();
    if (examPanel) examPanel->hide();
    if (textPanel) textPanel->hide();
    if (surface) surface->Show(0, 0);
}

void WMain::SetItemPanels(QWidget* exam, QWidget* text) {
    examPanel = exam;
    textPanel = text;
    for (QWidget* panel : {examPanel, textPanel}) {
        if (!panel) continue;
        panel->setParent(this);
        panel->hide();
        // Above the start screen and the picture, beneath the loading and error panels and the bars.
        panel->stackUnder(loadPanel);
    }
    LayOut();
}

void WMain::ShowExam() {
    ShowItemPanel(examPanel);
}

void WMain::ShowText() {
    ShowItemPanel(textPanel);
}

void WMain::ShowItemPanel(QWidget* panel) {
    HideAll();
    sideButton->show();
    if (panel) panel->show();
    Wake(true);
}

void WMain::ShowStart() {
    HideAll();
    logo->show();
}

void WMain::ShowError(int32_t kind, int32_t code, const QString& text) {
    HideAll();
    errorPanel->ShowError(kind, code, text);
}

void WMain::PrepareCourse(const QDir& pictureFolder) {
    imagePanel->SetFolder(pictureFolder);
    defaultPicture.clear();
    const Settings& settings = Settings::Shared();
    if (!surface || settings.GpuSurface() != surfaceGpu || settings.vhwd != surfaceHwd || settings.vquality != surfaceQuality)
        ReplaceSurface();
}

void WMain::SetCoursePicture(const QString& picture, bool show) {
    defaultPicture = SafePicture(picture);
    if (!show) return;
    loadPanel->HideLoading();
    imagePanel->SetImage(defaultPicture);
}

void WMain::ReplaceSurface() {
    const Settings& settings = Settings::Shared();
    delete surface;
    if (settings.GpuSurface())
        surface = new MVideoG(this);
    else
        surface = new MVideoC(this);
    surfaceGpu = settings.GpuSurface();
    surfaceHwd = settings.vhwd;
    surfaceQuality = settings.vquality;
    surface->Widget()->hide();
    surface->Widget()->lower();
    LayOut();
}

void WMain::ShowDefaultPicture() {
    HideAll();
    imagePanel->SetImage(defaultPicture);
}

void WMain::OnStarted(const CourseItem& item, int width, int height) {
    mediaMode = true;
    videoWidth = width;
    videoHeight = height;
    foot->SetItem(item);
    loadPanel->HideLoading();
    imagePanel->hide();
    if (item.IsAudio()) {
        const QString picture = SafePicture(item.Img());
        imagePanel->SetImage(picture.isEmpty() ? defaultPicture : picture);
    } else if (surface) {
        surface->Show(width, height);
    }
    if (barsEnabled) {
        idleTicks = 0;
        foot->show();
        if (head->isHidden()) {
            head->show();
            setCursor(Qt::ArrowCursor);
        }
    }
    LayOut();
}

void WMain::OnLoading(double progress, const QString& message) {
    if (closing) return;
    logo->hide();
    errorPanel->hide();
    loadPanel->SetProgress(progress, message);
}

void WMain::OnPaint(AVFrame* frame) {
    FramePtr owned(frame);
    if (closing || !surface) return;
    surface->SetFrame(owned.release());
    loadPanel->HideLoading();
}

void WMain::OnNoSoundOutput() {
    if (notice) notice->Say(tr("No Sound Output."));
}

void WMain::SetSidePanelOpen(bool open) {
    sidePanelOpen = open;
    ShowSideIcons();
}

void WMain::SetVerticalLayout(bool vertical) {
    verticalLayout = vertical;
    ShowSideIcons();
}

void WMain::ShowSideIcons() {
    const QString icon = !sidePanelOpen   ? QStringLiteral("side")
                         : verticalLayout ? QStringLiteral("side_on_v")
                                          : QStringLiteral("side_on");
    if (sideButton) sideButton->SetIconName(icon);
    if (foot) foot->SideButton()->SetIconName(icon);
}

void WMain::Wake(bool activity) {
    if (!barsEnabled) return;
    if (activity) {
        idleTicks = 0;
    } else if (++idleTicks != 3) {
        return;
    }
    foot->setVisible(mediaMode && activity);
    if (head->isHidden() == activity) head->setVisible(activity);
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
    logo->setGeometry(rect());
    head->setGeometry(0, 0, w, head->height());
    if (barsEnabled && surface) {
        const QRect fitted = MVideo::Fit(size(), QSize(videoWidth, videoHeight));
        surface->SetGeometry(fitted.topLeft(), fitted.size());
    }
    for (QWidget* panel : {static_cast<QWidget*>(loadPanel), static_cast<QWidget*>(imagePanel),
                           static_cast<QWidget*>(errorPanel)})
        if (panel) panel->setGeometry(rect());
    // The exam and text panels are pages to read: they start below the head bar, whose dark
    // gradient would otherwise lie over their titles.
    for (QWidget* panel : {examPanel, textPanel})
        if (panel) panel->setGeometry(0, head->height(), w, std::max(0, h - head->height()));
    if (notice) notice->Place();
    if (sideButton) sideButton->move(w - 48, h - 48);
    if (foot) foot->setGeometry(0, h - foot->height(), w, foot->height());
}
