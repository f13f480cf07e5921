#pragma once
#include <QByteArray>
#include <QLabel>

#include "model/CueIndex.h"

// A search hit of the course page that comes from a lecture's captions: it says "said", the moment
// and the lecture, then the cue's text with the searched words in bold. Activating it (a click, or
// Enter while focused) asks for the lecture at the cue's start. GUI thread only.
class WCueHit : public QLabel {
    Q_OBJECT
public:
    WCueHit(const CueIndex::Hit& hit, const QString& itemName, QWidget* parent);
    const CueIndex::Hit& Value() const { return hit_; }

    // The cue's text as rich text, each stretch of `marks` in bold, the rest escaped.
    static QString MarkedText(const QString& text, const QVector<QPair<int, int>>& marks);

signals:
    void Activated(const QByteArray& item, qint64 ms);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CueIndex::Hit hit_;
};
