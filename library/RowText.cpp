/*
 * Small text helpers that turn times and HTML into the strings the course rows show or test.
 */
#include "library/RowText.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "core/BuildProfile.h"

namespace RowText {

QString ClockText(qint64 seconds) {
    // The sign is set aside first, since a negative remainder would put a minus inside the minutes
    // and seconds.
    const bool negative = seconds < 0;
    const qint64 s = negative ? -seconds : seconds;
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(s / 3600)
                       .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                       .arg(s % 60, 2, 10, QLatin1Char('0'));
    // 330 seconds go from 0:05:30 to 5:30, while 45 seconds keep one minute digit: 0:00:45 becomes
    // 0:45.
    static const QRegularExpression leading(QStringLiteral("^0:0?"));
    text.remove(leading);
    return negative ? QStringLiteral("-") + text : text;
}

bool HasVisibleText(const QString& html) {
    static const QRegularExpression space(QStringLiteral("\\s"));
    return !QTextDocumentFragment::fromHtml(html).toPlainText().remove(space).isEmpty();
}

QString DirectionMark(bool leftToRight) {
    return QString(QChar(leftToRight ? 0x200E : 0x200F));
}

QString DescriptionHtml(const QString& html, const QString& mark) {
    return QStringLiteral("<style>a {color: ") + QLatin1String(kBuild.linkColor) +
           QStringLiteral("}</style><div style='line-height: 1.1;'>") + mark + html + QStringLiteral("</div>");
}

}  // namespace RowText
