#pragma once
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "model/CaptionCue.h"

struct AVFrame;
class BButton;
class CourseItem;
class MCaption;
class MError;
class MImage;
class MLoad;
class MNotice;
class MVideo;
class QDir;
class WFoot;
class WHead;
class WLogo;

// The player area of the main window: it stacks the start screen, the panels that can show an item
// and the two bars that float over them, switches between them on the decoder's reports and the
// window's calls, and hides the bars and the pointer while the user is idle. The window handles the
// keyboard and the mouse and forwards them to the controls here.
// GUI thread only.
class WMain : public QWidget {
    Q_OBJECT
public:
    explicit WMain(QWidget* parent = nullptr);

    // The panels and the foot bar, made once the window is on screen; the bars work from then on.
    void CreateChildren();

    void HideAll();
    void ShowStart();
    void ShowError(int32_t kind, int32_t code, const QString& text);
    // A course opens: pictures come from its folder from now on, and the video surface is made anew
    // when the settings it was made for changed, before any item of the course can start.
    void PrepareCourse(const QDir& pictureFolder);
    // The course picture (a name in the picture folder) arrived: it becomes the default picture, and
    // it is shown at once only when `show` (no item takes the area).
    void SetCoursePicture(const QString& picture, bool show);
    void ShowDefaultPicture();
    // The exam and text panels are made by the window (they sit in a layer above this one) and
    // handed over once; the area lays them out beneath the bars and shows one at a time.
    void SetItemPanels(QWidget* examPanel, QWidget* textPanel);
    // Everything else hidden, the side-panel button shown and the bars woken; the window then opens
    // the item in the panel.
    void ShowExam();
    void ShowText();
    void OnStarted(const CourseItem& item, int width, int height);
    void OnLoading(double progress, const QString& message);
    // Takes the frame: the surface keeps it, or it is freed when nothing may show it.
    void OnPaint(AVFrame* frame);
    // The caption of the playing moment over the picture (none clears it); nothing shows outside an
    // item's playing.
    void SetCaption(const std::optional<CaptionCue>& cue);
    MCaption* Captions() const { return captions_; }
    // The item plays without sound: said once in words over the picture.
    void OnNoSoundOutput();

    void SetSidePanelOpen(bool open);
    void SetVerticalLayout(bool vertical);
    // While the window closes, late pictures and progress reports are dropped.
    void SetClosing(bool on) { closing_ = on; }

    // Activity shows the bars at once; the third idle tick in a row hides them (and in full screen
    // the pointer).
    void Wake(bool activity);

    WLogo* Logo() const { return logo_; }
    WHead* Head() const { return head_; }
    WFoot* Foot() const { return foot_; }
    MLoad* LoadPanel() const { return loadPanel_; }
    MError* ErrorPanel() const { return errorPanel_; }
    MNotice* Notice() const { return notice_; }
    MImage* ImagePanel() const { return imagePanel_; }
    MVideo* Surface() const { return surface_; }
    const QString& DefaultPicture() const { return defaultPicture_; }
    BButton* SideButton() const { return sideButton_; }
    QWidget* ExamPanel() const { return examPanel_; }
    QWidget* TextPanel() const { return textPanel_; }
    bool MediaMode() const { return mediaMode_; }
    int IdleTicks() const { return idleTicks_; }
    QSize VideoSize() const { return QSize(videoWidth_, videoHeight_); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    void ShowSideIcons();
    void ReplaceSurface();
    void ShowItemPanel(QWidget* panel);
    void PlaceCaption();
    void HandCaptionToSurface();  // the OpenGL surface draws the caption into its frame

    bool barsEnabled_ = false;
    bool verticalLayout_ = false;
    bool sidePanelOpen_ = true;
    bool mediaMode_ = false;
    bool closing_ = false;
    int videoWidth_ = 1280;
    int videoHeight_ = 720;
    int idleTicks_ = 0;
    QString defaultPicture_;
    MVideo* surface_ = nullptr;
    bool surfaceGpu_ = false;  // the settings the surface was made for
    bool surfaceHwd_ = false;
    int surfaceQuality_ = 0;
    WLogo* logo_;
    WHead* head_;
    WFoot* foot_ = nullptr;
    MImage* imagePanel_ = nullptr;
    MLoad* loadPanel_ = nullptr;
    MError* errorPanel_ = nullptr;
    MNotice* notice_ = nullptr;
    MCaption* captions_ = nullptr;
    BButton* sideButton_ = nullptr;
    QWidget* examPanel_ = nullptr;
    QWidget* textPanel_ = nullptr;
};
