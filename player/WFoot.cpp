/*
 * Lays out the foot bar and keeps its seek bar, time and chapter label in step with playback.
 * SetItem prepares the bar for an item, and SetTime then moves it with each report. A value change
 * on the seek bar becomes a Seek signal, so both methods block the slider's signals while they set
 * it themselves. While the user holds the slider, reports no longer move it, but the time and
 * chapter go on following.
 */
#include "player/WFoot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "player/LTime.h"
#include "player/WGain.h"
#include "player/WRate.h"
#include "player/WSlider.h"
#include "ui/BButton.h"

namespace {
constexpr int kNameWidth = 300;
const QChar kRightToLeftMark(0x200F);

// Course texts start with a direction mark; the label's own font decides where it is cut.
void SetName(QLabel* label, const QString& name, const QString& style) {
    // The style comes first and is applied at once by ensurePolished; otherwise the text would be
    // measured and cut with the old font.
    label->setStyleSheet(style);
    label->ensurePolished();
    label->setText(label->fontMetrics().elidedText(kRightToLeftMark + name, Qt::ElideRight, kNameWidth));
}
}  // namespace

WFoot::WFoot(QWidget* parent)
    : QFrame(parent), playIcon_(QStringLiteral(":/img/play.svg")), pauseIcon_(QStringLiteral(":/img/pause.svg")) {
    setFixedHeight(125);
    setStyleSheet(
        QStringLiteral("WFoot {background: QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgba(0, 0, 0, "
                       "0), stop: 1 rgba(0, 0, 0, 0.8));}"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(0);
    // Takes up the spare height, so the rows sit at the bottom and the shade alone fills the top.
    column->addStretch();

    auto* top = new QHBoxLayout;
    top->setContentsMargins(10, 0, 10, 5);
    time_ = new LTime(this);
    top->addWidget(time_, 0, Qt::AlignBottom);
    auto* names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(0);
    title_ = new QLabel(this);
    names->addWidget(title_);
    chapter_ = new QLabel(this);
    chapter_->hide();
    names->addWidget(chapter_);
    top->addLayout(names);
    column->addLayout(top);

    seekBar_ = new WSlider(this);
    seekBar_->setRange(0, 0);
    seekBar_->setAccessibleName(tr("Seek Bar"));
    column->addWidget(seekBar_);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(0);
    playButton_ = new BButton(QStringLiteral("play"), tr("Play/Pause"), 20, 42, 0, 14, this);
    controls->addWidget(playButton_);
    gain_ = new WGain(this);
    controls->addWidget(gain_);
    controls->addStretch();
    noteButton_ = new BButton(QStringLiteral("txt"), tr("Take a Note"), 20, 42, 0, 14, this);
    noteButton_->SetDescription(tr("Writes a note at this moment of the lesson (N)"));
    controls->addWidget(noteButton_);
    captionButton_ = new BButton(QStringLiteral("cc"), tr("Captions"), 20, 42, 0, 14, this);
    captionButton_->SetDescription(tr("Chooses the captions' language, or none (C)"));
    // Stays hidden until SetCaptionState reports a track.
    captionButton_->hide();
    controls->addWidget(captionButton_);
    rate_ = new WRate(this);
    controls->addWidget(rate_);
    controls->addSpacing(5);
    sideButton_ = new BButton(QStringLiteral("side_on"), tr("Open Sidebar"), 22, 42, 0, 14, this);
    controls->addWidget(sideButton_);
    playButton_->SetDescription(tr("Starts or pauses the lesson (Space)"));
    sideButton_->SetDescription(tr("Shows or hides the course panel"));
    column->addLayout(controls);

    connect(seekBar_, &QSlider::sliderPressed, this, [this] { sliderHeld_ = true; });
    connect(seekBar_, &QSlider::sliderReleased, this, [this] { sliderHeld_ = false; });
    // Passes on each value change that is not blocked, whatever caused it.
    connect(seekBar_, &QSlider::valueChanged, this, [this](int second) { emit Seek(second, 0); });
}

void WFoot::SetItem(const CourseItem& item) {
    const int duration = static_cast<int>(item.Seconds());
    {
        // Changing the range or value for a new item would otherwise emit Seek. The block ends
        // with this scope.
        const QSignalBlocker blocker(seekBar_);
        seekBar_->setMaximum(duration);
        seekBar_->setValue(0);
        seekBar_->SetAvailable(0);
        seekBar_->SetChapters(item.Chapters());
    }
    chapters_ = item.Chapters();
    // No chapter counts as shown, so the first SetTime that finds one sets the label, even if its
    // index equals the previous item's.
    shownChapter_ = -1;
    SetName(title_, item.Name(), QStringLiteral("font-size: 17px; font-weight: bold"));
    chapter_->hide();
    time_->SetDuration(duration);
}

void WFoot::SetTime(int second) {
    this->second_ = second;
    if (!sliderHeld_) {
        // Following playback must not seek.
        const QSignalBlocker blocker(seekBar_);
        seekBar_->setValue(second);
    }
    time_->SetTime(second);
    // SetItem has already hidden the chapter label, so there is nothing to update.
    if (chapters_.isEmpty()) return;

    int found = -1;
    // Finds the last chapter that has started, relying on ascending times. With chapters at 0, 60
    // and 180, second 75 gives index 1. Before the first chapter's time the result stays -1 and
    // the label is hidden.
    for (int i = 0; i < chapters_.size() && second >= chapters_[i].time; ++i) found = i;
    if (found < 0) {
        chapter_->hide();
        shownChapter_ = -1;
    } else if (found != shownChapter_) {
        // Runs only when the chapter changes, so the label is not styled and cut again at every
        // report.
        shownChapter_ = found;
        SetName(chapter_, chapters_[found].name, QStringLiteral("font-size: 13px; font-weight: bold"));
        chapter_->show();
    }
}

void WFoot::SetPlayIcon(bool playing) {
    // The icon shows what a click will do: pause while playing, play while paused.
    playButton_->setIcon(playing ? pauseIcon_ : playIcon_);
}

int WFoot::ContentTop() const {
    // Both are direct children of the bar, so their y values share its coordinates. Either can be
    // the higher one, as the time is aligned to the bottom of its row.
    return std::min(time_->y(), title_->y());
}

void WFoot::SetCaptionState(bool any, bool on) {
    captionButton_->setVisible(any);
    captionButton_->SetIconName(on ? QStringLiteral("cc_on") : QStringLiteral("cc"));
}
