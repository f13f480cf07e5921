#pragma once
#include <QFrame>
#include <QString>

class QLabel;
class WLoad;

// A flat button with a small busy ring beside its caption; it ignores clicks while busy. Its look
// comes from the style sheet of the page that uses it. GUI thread only.
class BLoad : public QFrame {
    Q_OBJECT
public:
    explicit BLoad(const QString& caption, QWidget* parent = nullptr);

    // Busy shows the spinning ring and swallows releases; idle hides the ring.
    void SetBusy(bool busy);
    bool Busy() const { return busy_; }

    WLoad* Ring() const { return ring_; }
    QLabel* Caption() const { return caption_; }

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool busy_ = false;
    WLoad* ring_;
    QLabel* caption_;
};
