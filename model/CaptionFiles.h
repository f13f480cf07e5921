#pragma once
#include <QByteArray>
#include <QString>

// Names and places of caption files. A track's file name comes from the course document (the
// publisher's) or is made here (the learner's own); either way it is checked as a picture name is,
// and every track is kept in the storage folder's sub-folder "captions", nowhere else.
namespace CaptionFiles {

// A track's file name we are willing to use: a safe picture name (CourseFiles::IsSafePictureName)
// ending in ".vtt", any case. SubRip files are converted before they are kept or served.
bool IsSafeName(const QString& name);

// A language code as tracks carry it: two or three letters, then up to three parts of one to eight
// letters or digits, each after a "-" ("en", "fa", "pt-BR", "zh-Hant-TW").
bool IsLanguage(const QString& code);
// A language code that names a language the locale database knows ("fa", "ckb", "pt-BR"), not only
// one of a code's form: what a file name may be trusted to say.
bool IsKnownLanguage(const QString& code);

// folder + "/captions/" + name; empty for a name that is not safe.
QString TrackPath(const QString& folder, const QString& name);

// The names tracks are given when no document names them: the item's identifier in lower-case
// hexadecimal, the language, and for the learner's own copy ".own", then ".vtt"
// ("0aff….fa.vtt", "0aff….fa.own.vtt"). Empty for a code that is no language.
QString PublisherName(const QByteArray& itemId, const QString& lang);
QString LearnerName(const QByteArray& itemId, const QString& lang);

}  // namespace CaptionFiles
