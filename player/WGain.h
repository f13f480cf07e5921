#pragma once
#include <QByteArray>
#include <QWidget>

class BButton;
class WSlider;

// The volume control of the foot bar: a mute button whose icon shows the level, and a slider that
// opens while the pointer is over the control. The main window connects ValueChanged to the volume
// setting and the decoder. GUI thread only.
class WGain : public QWidget {
    Q_OBJECT
public:
    explicit WGain(QWidget* parent = nullptr);

    void SetValue(int value);  // clamped to 0..100 by the slider
    int Value() const;
    WSlider* Slider() const { return slider_; }
    BButton* MuteButton() const { return muteButton_; }

    // The volume picture for a level: its first wave ("opacity: 1;") fades in from 0 to 50, its
    // second ("opacity: 0;") from 50 to 100.
    static QByteArray LevelSvg(const QByteArray& svg, int value);

signals:
    void ValueChanged(int value);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ShowLevel(int value);

    QByteArray svg_;  // ":/img/volume.svg", read once
    BButton* muteButton_;
    WSlider* slider_;
};
