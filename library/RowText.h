#pragma once
#include <QString>

// Texts of the course page's rows that do not depend on a widget.
namespace RowText {

// Seconds as "h:mm:ss" without a leading "0:0" or "0:" (0:05:30 gives 5:30, 1:02:03 stays). Hours
// are not wrapped at a day: a 25-hour exam shows 25:00:00.
QString ClockText(qint64 seconds);

// True when the HTML still holds a character once the markup and every white space are gone.
bool HasVisibleText(const QString& html);

// The direction mark course texts begin with: U+200E for a left-to-right interface, U+200F otherwise.
QString DirectionMark(bool leftToRight);

// "<style>a {color: LINK}</style><div style='line-height: 1.1;'>" + mark + html + "</div>".
QString DescriptionHtml(const QString& html, const QString& mark);

}  // namespace RowText
