#pragma once
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class WSegment;

// The clickable header of a segment: its name and an arrow that shows whether it is open.
// While the segment holds the current row the header ignores clicks. GUI thread only.
class WSegHead : public QWidget {
    Q_OBJECT
public:
    WSegHead(WSegment* segment, const QString& name);

    void SetExpanded(bool on);  // the arrow: "d" open, "u" closed, in the theme's icon tone
    void SetClickable(bool on) { clickable_ = on; }
    bool Clickable() const { return clickable_; }
    void SetArrowOpacity(double opacity);
    double ArrowOpacity() const;

    QLabel* NameLabel() const { return name_; }
    QLabel* Arrow() const { return arrow_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WSegment* segment_;
    bool clickable_ = true;
    QLabel* name_;
    QLabel* arrow_;
    QGraphicsOpacityEffect* opacity_;
};
