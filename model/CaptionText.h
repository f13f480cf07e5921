#pragma once
#include <QByteArray>
#include <QString>

// The text of a caption file's bytes, whatever they were written in. UTF-8 (with or without its byte
// order mark) and UTF-16 with one are read as they say; any other bytes in the code page uchardet names,
// converted by iconv. Malformed bytes in the chosen encoding become U+FFFD, one per byte (per unit in
// UTF-16), as a browser decodes them, so that one stray byte costs a character and not the track.
class CaptionText {
public:
    CaptionText() = delete;

    struct Decoded {
        QString text;         // without a byte order mark; NUL stays NUL (each format decides)
        QByteArray encoding;  // "UTF-8", "UTF-16LE", "UTF-16BE" or the code page read, as iconv names it
        bool ok = false;      // false: no encoding could be told, or iconv cannot read the one told
    };

    // `lang` is the track's language when it is known (BCP 47: "fa", "ar", "fa-IR"); it decides the code
    // page of a text written in the Arabic script when the detector cannot.
    static Decoded Decode(const QByteArray& bytes, const QString& lang = QString());

    // The code page the detector's answer is read as: names that are taken as a neighbour which the
    // world's caption files use instead (see the .cpp), and the language's own code page where the
    // detector named none or one of another script. Empty when none can be chosen.
    static QByteArray CodePage(const QByteArray& detected, const QString& lang);

private:
    static bool IsUtf8(const QByteArray& bytes, int* cutAt);
    static bool Convert(const QByteArray& bytes, const char* from, int unit, QString* out);
};
