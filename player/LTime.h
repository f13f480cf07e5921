#pragma once
#include <QLabel>
#include <QString>

// The foot bar's time label: position and duration, or the remaining time after a click.
// GUI thread only.
class LTime : public QLabel {
    Q_OBJECT
public:
    explicit LTime(QWidget* parent = nullptr);

    // The item's duration in seconds; it also picks the clock format for the whole item.
    void SetDuration(int seconds);
    void SetTime(int second);

    // "ss" under a minute, "m:ss" under ten, "mm:ss" under an hour, "h:mm:ss" beyond.
    static QString FormatFor(int duration);

    bool Remaining() const { return remaining_; }
    const QString& Format() const { return format_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int duration_ = 0;
    int second_ = 0;
    bool remaining_ = false;
    QString format_ = QStringLiteral("hh:mm:ss");
};
