/*
 * Turns one caption search hit into a clickable rich-text label and reports its activation. The
 * constructor composes the heading and the marked cue text once; afterwards the stored hit only
 * supplies the item id and start time for the signal, which mouse and keyboard both emit.
 */
#include "library/WCueHit.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "core/Settings.h"
#include "library/RowText.h"
#include "ui/Theme.h"

WCueHit::WCueHit(const CueIndex::Hit& hit, const QString& itemName, QWidget* parent) : QLabel(parent), hit_(hit) {
    const bool leftToRight = Settings::Shared().leftToRight;
    // The start is in milliseconds and the division drops the rest: 65900 shows as second 65,
    // while activation still passes on 65900.
    const QString time = RowText::ClockText(hit.start / 1000);
    const QString head = RowText::DirectionMark(leftToRight) + tr("said") + QStringLiteral(" · ") + time +
                         QStringLiteral(" · ") + Theme::Elide(itemName);
    // The cue reads in its own direction, which may not be the interface's.
    const QString direction = hit.text.isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr");
    setTextFormat(Qt::RichText);
    setText(QStringLiteral("<div>") + head.toHtmlEscaped() + QStringLiteral("</div><div dir='") + direction +
            QStringLiteral("'>") + MarkedText(hit.text, hit.marks) + QStringLiteral("</div>"));
    setObjectName(QStringLiteral("desc"));
    setWordWrap(true);
    setContentsMargins(15, 6, 15, 6);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Screen readers get plain text with the full item name, not the shortened one.
    setAccessibleName(tr("said") + QStringLiteral(" ") + time + QStringLiteral(", ") + itemName + QStringLiteral(": ") +
                      hit.text);
}

// Each mark is a start and a length in the unescaped text, so the pieces are cut first and escaped
// one by one. In "R&D lab" the mark (4, 3) covers "lab"; escaping the whole text first would move
// that word to position 8.
QString WCueHit::MarkedText(const QString& text, const QVector<QPair<int, int>>& marks) {
    QString out;
    int at = 0;
    for (const QPair<int, int>& mark : marks) {
        if (mark.first < at || mark.first + mark.second > text.size()) continue;  // never out of order
        out += text.mid(at, mark.first - at).toHtmlEscaped();
        out += QStringLiteral("<b>") + text.mid(mark.first, mark.second).toHtmlEscaped() + QStringLiteral("</b>");
        at = mark.first + mark.second;
    }
    out += text.mid(at).toHtmlEscaped();
    return out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

void WCueHit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Activated(hit_.mid, hit_.start);
    QLabel::mouseReleaseEvent(event);
}

void WCueHit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit Activated(hit_.mid, hit_.start);
    else QLabel::keyPressEvent(event);
}
