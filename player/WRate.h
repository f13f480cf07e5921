#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class WSlider;

// The playback rate control of the foot bar: a label with the rate and a slider that opens while
// the pointer is over the control. Step v means rate (v + 5) / 10, from 0.5 to 4.0. The main window
// connects ValueChanged to the rate setting, the decoder and the rate warning. GUI thread only.
class WRate : public QWidget {
    Q_OBJECT
public:
    explicit WRate(QWidget* parent = nullptr);

    void SetValue(int step);  // clamped to 0..35 by the slider
    int Value() const;
    WSlider* Slider() const { return slider_; }
    QLabel* Label() const { return label_; }

    static double Rate(int step) { return (step + 5) / 10.0; }
    static QString RateText(int step);  // "%01.1fx": 1.0x at step 5

signals:
    void ValueChanged(int step);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    WSlider* slider_;
    QLabel* label_;
};
