#include "model/CaptionFiles.h"

#include <QLocale>
#include <QRegularExpression>

#include "model/CourseFiles.h"
#include "model/Ids.h"

namespace CaptionFiles {

bool IsSafeName(const QString& name) {
    return CourseFiles::IsSafePictureName(name) && name.size() > 4 &&
           name.endsWith(QLatin1String(".vtt"), Qt::CaseInsensitive);
}

bool IsLanguage(const QString& code) {
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8}){0,3}$"));
    return form.match(code).hasMatch();
}

bool IsKnownLanguage(const QString& code) {
    if (!IsLanguage(code)) return false;
    // The locale database knows the languages people name files after; a part that only has a code's
    // form ("HD", "one") falls back to the C locale, or to another language's code.
    const QString base = code.section(QLatin1Char('-'), 0, 0).toLower();
    const QLocale locale(base);
    return locale.language() != QLocale::C && locale.name().section(QLatin1Char('_'), 0, 0) == base;
}

QString TrackPath(const QString& folder, const QString& name) {
    if (!IsSafeName(name)) return QString();
    return folder + QStringLiteral("/captions/") + name;
}

QString PublisherName(const QByteArray& itemId, const QString& lang) {
    if (!IsLanguage(lang)) return QString();
    return Ids::ToHex(itemId) + QLatin1Char('.') + lang + QStringLiteral(".vtt");
}

QString LearnerName(const QByteArray& itemId, const QString& lang) {
    if (!IsLanguage(lang)) return QString();
    return Ids::ToHex(itemId) + QLatin1Char('.') + lang + QStringLiteral(".own.vtt");
}

}  // namespace CaptionFiles
