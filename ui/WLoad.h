#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

class QVariantAnimation;

// A circular progress indicator: an arc that grows, shrinks and turns while something is fetched or
// prepared, with the percentage in its middle once a progress value is known. GUI thread only.
class WLoad : public QWidget {
    Q_OBJECT
public:
    // An invalid background colour means none: the parent shows through.
    WLoad(QWidget* parent, int diameter, int penWidth, int textPixelSize, const QColor& arcColor,
          const QColor& backgroundColor = QColor());

    // 1 or more stops and hides the ring; anything below shows it spinning with that progress.
    void SetValue(double value);
    void Stop();

    double Value() const { return value_; }
    bool Spinning() const;
    // The text painted in the middle: "%1%" with the value in whole per cent, halves going up;
    // empty while the value is not above 0.
    QString Label() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int diameter_;
    int penWidth_;
    int textPixelSize_;
    QColor arcColor_;
    QColor backgroundColor_;
    double value_ = 0;
    double phase_ = 0;
    QVariantAnimation* animation_;
};
