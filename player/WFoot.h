#pragma once
#include "model/CourseItem.h"

#include <QFrame>
#include <QIcon>
#include <QList>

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
// GUI thread only.
class WFoot : public QFrame {
    Q_OBJECT
public:
    explicit WFoot(QWidget* parent = nullptr);

    // Resets the bar for a started media item: range, title, chapters, time format.
    void SetItem(const CourseItem& item);
    // Every playing report (and 0 when the item closes).
    void SetTime(int second);
    int Second() const { return second; }  // the second shown: the keys seek from it
    void SetPlayIcon(bool playing);

    WSlider* SeekBar() const { return seekBar; }
    LTime* Time() const { return time; }
    QLabel* TitleLabel() const { return title; }
    QLabel* ChapterLabel() const { return chapter; }
    BButton* PlayButton() const { return playButton; }
    BButton* SideButton() const { return sideButton; }
    WGain* Gain() const { return gain; }
    WRate* Rate() const { return rate; }
    bool SliderHeld() const { return sliderHeld; }

signals:
    void Seek(int second, int flags);

private:
    bool sliderHeld = false;
    QList<Chapter> chapters;
    int shownChapter = -1;  // index into chapters; -1 while the label is hidden
    QIcon playIcon;
    QIcon pauseIcon;
    LTime* time;
    QLabel* title;
    QLabel* chapter;
    WSlider* seekBar;
    BButton* playButton;
    WGain* gain;
    WRate* rate;
    BButton* sideButton;
    int second = 0;
};
