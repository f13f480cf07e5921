#include "player/WFoot.h"

#include "ui/BButton.h"
#include "player/LTime.h"
#include "player/WGain.h"
#include "player/WRate.h"
#include "player/WSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
constexpr int kNameWidth = 300;
const QChar kRightToLeftMark(0x200F);

// Course texts start with a direction mark; the label's own font decides where it is cut.
void SetName(QLabel* label, const QString& name, const QString& style) {
    label->setStyleSheet(style);
    label->ensurePolished();
    label->setText(label->fontMetrics().elidedText(kRightToLeftMark + name, Qt::ElideRight, kNameWidth));
}
}  // namespace

WFoot::WFoot(QWidget* parent)
    : QFrame(parent), playIcon(QStringLiteral(":/img/play.svg")), pauseIcon(QStringLiteral(":/img/pause.svg")) {
    setFixedHeight(125);
    setStyleSheet(QStringLiteral("WFoot {background: QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgba(0, 0, 0, "
                                 "0), stop: 1 rgba(0, 0, 0, 0.8));}"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(0);
    column->addStretch();

    auto* top = new QHBoxLayout;
    top->setContentsMargins(10, 0, 10, 5);
    time = new LTime(this);
    top->addWidget(time, 0, Qt::AlignBottom);
    auto* names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(0);
    title = new QLabel(this);
    names->addWidget(title);
    chapter = new QLabel(this);
    chapter->hide();
    names->addWidget(chapter);
    top->addLayout(names);
    column->addLayout(top);

    seekBar = new WSlider(this);
    seekBar->setRange(0, 0);
    seekBar->setAccessibleName(tr("Seek Bar"));
    column->addWidget(seekBar);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(0);
    playButton = new BButton(QStringLiteral("play"), tr("Play/Pause"), 20, 42, 0, 14, this);
    controls->addWidget(playButton);
    gain = new WGain(this);
    controls->addWidget(gain);
    controls->addStretch();
    rate = new WRate(this);
    controls->addWidget(rate);
    controls->addSpacing(5);
    sideButton = new BButton(QStringLiteral("side_on"), tr("Open Sidebar"), 22, 42, 0, 14, this);
    controls->addWidget(sideButton);
    playButton->SetDescription(tr("Starts or pauses the lesson (Space)"));
    sideButton->SetDescription(tr("Shows or hides the course panel"));
    column->addLayout(controls);

    connect(seekBar, &QSlider::sliderPressed, this, [this] { sliderHeld = true; });
    connect(seekBar, &QSlider::sliderReleased, this, [this] { sliderHeld = false; });
    connect(seekBar, &QSlider::valueChanged, this, [this](int second) { emit Seek(second, 0); });
}

void WFoot::SetItem(const CourseItem& item) {
    const int duration = static_cast<int>(item.Seconds());
    {
        const QSignalBlocker blocker(seekBar);
        seekBar->setMaximum(duration);
        seekBar->setValue(0);
        seekBar->SetAvailable(0);
        seekBar->SetChapters(item.Chapters());
    }
    chapters = item.Chapters();
    shownChapter = -1;
    SetName(title, item.Name(), QStringLiteral("font-size: 17px; font-weight: bold"));
    chapter->hide();
    time->SetDuration(duration);
}

void WFoot::SetTime(int second) {
    this->second = second;
    if (!sliderHeld) {
        // Following playback must not seek.
        const QSignalBlocker blocker(seekBar);
        seekBar->setValue(second);
    }
    time->SetTime(second);
    if (chapters.isEmpty()) return;

    int found = -1;
    for (int i = 0; i < chapters.size() && second >= chapters[i].time; ++i) found = i;
    if (found < 0) {
        chapter->hide();
        shownChapter = -1;
    } else if (found != shownChapter) {
        shownChapter = found;
        SetName(chapter, chapters[found].name, QStringLiteral("font-size: 13px; font-weight: bold"));
        chapter->show();
    }
}

void WFoot::SetPlayIcon(bool playing) {
    playButton->setIcon(playing ? pauseIcon : playIcon);
}
