#pragma once
#include <QFrame>
#include <QIcon>
#include <QList>

#include "model/CourseItem.h"

class BButton;
class LTime;
class QLabel;
class WGain;
class WRate;
class WSlider;

// The foot bar of the player area while a media item plays: title and chapter, time, the seek bar
// with the downloaded part and chapter marks, play/pause, volume, rate and the side-panel button.
// It only emits signals; the main window connects them to the decoder and the settings:
//   Seek(second, 0)            the seek bar moved by the user
//   PlayButton()->clicked      toggle playback
//   SideButton()->clicked      toggle the course side panel
//   Gain()->ValueChanged(v)    volume v per cent
//   Rate()->ValueChanged(v)    rate step v
//   NoteButton()->clicked      open the note field at the current moment
//   CaptionButton()->clicked   the captions' menu
// GUI thread only.
class WFoot : public QFrame {
    Q_OBJECT
public:
    explicit WFoot(QWidget* parent = nullptr);

    // Resets the bar for a started media item: range, title, chapters, time format.
    void SetItem(const CourseItem& item);
    // Every playing report (and 0 when the item closes).
    void SetTime(int second);
    int Second() const { return second_; }  // the second shown: the keys seek from it
    void SetPlayIcon(bool playing);

    WSlider* SeekBar() const { return seekBar_; }
    LTime* Time() const { return time_; }
    QLabel* TitleLabel() const { return title_; }
    QLabel* ChapterLabel() const { return chapter_; }
    BButton* PlayButton() const { return playButton_; }
    BButton* SideButton() const { return sideButton_; }
    BButton* NoteButton() const { return noteButton_; }
    BButton* CaptionButton() const { return captionButton_; }
    // The caption button shows while the item has any track, filled while one is shown.
    void SetCaptionState(bool any, bool on);
    WGain* Gain() const { return gain_; }
    WRate* Rate() const { return rate_; }
    bool SliderHeld() const { return sliderHeld_; }
    // The top of the bar's texts and controls within it: what lies above is only its shade.
    int ContentTop() const;

signals:
    void Seek(int second, int flags);

private:
    bool sliderHeld_ = false;
    QList<Chapter> chapters_;
    int shownChapter_ = -1;  // index into chapters; -1 while the label is hidden
    QIcon playIcon_;
    QIcon pauseIcon_;
    LTime* time_;
    QLabel* title_;
    QLabel* chapter_;
    WSlider* seekBar_;
    BButton* playButton_;
    WGain* gain_;
    WRate* rate_;
    BButton* sideButton_;
    BButton* noteButton_;
    BButton* captionButton_;
    int second_ = 0;
};
