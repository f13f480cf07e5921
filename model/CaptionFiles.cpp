#include "model/CaptionFiles.h"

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
