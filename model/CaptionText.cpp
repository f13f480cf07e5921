#include "model/CaptionText.h"

#include <cerrno>
#include <iconv.h>
#include <memory>
#include <uchardet/uchardet.h>

namespace {
// Languages written in the Arabic script, whose caption files from Windows tools are in Windows-1256.
bool ArabicScript(const QString& lang) {
    const QString primary = lang.section(QLatin1Char('-'), 0, 0).toLower();
    static const char* const kArabicScript[] = {"ar", "fa", "ckb", "ur", "ps", "sd", "ug"};
    for (const char* code : kArabicScript)
        if (primary == QLatin1String(code)) return true;
    return lang.contains(QLatin1String("-Arab"), Qt::CaseInsensitive);
}

struct DetectorDeleter {
    void operator()(uchardet_t d) const { uchardet_delete(d); }
};
using Detector = std::unique_ptr<std::remove_pointer_t<uchardet_t>, DetectorDeleter>;
}  // namespace

bool CaptionText::IsUtf8(const QByteArray& bytes, int* cutAt) {
    // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF. A sequence that the
    // file's end cuts short is allowed once, at the very end (`cutAt`: where it starts, else -1).
    const auto* s = reinterpret_cast<const uchar*>(bytes.constData());
    const int n = bytes.size();
    *cutAt = -1;
    for (int i = 0; i < n;) {
        const uchar c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uchar low = 0x80, high = 0xBF;  // the range of the byte after the first
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if (i + k >= n) {
                *cutAt = i;
                return true;
            }
            const uchar b = s[i + k];
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

bool CaptionText::Convert(const QByteArray& bytes, const char* from, int unit, QString* out) {
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == iconv_t(-1)) return false;
    static const QByteArray kReplacement("\xEF\xBF\xBD");
    QByteArray utf8(bytes.size() + bytes.size() / 2 + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t left = size_t(bytes.size());
    qint64 written = 0;
    while (left > 0) {
        char* to = utf8.data() + written;
        size_t room = size_t(utf8.size() - written);
        const size_t done = iconv(cd, &in, &left, &to, &room);
        written = to - utf8.data();
        if (done != size_t(-1)) break;
        if (errno == E2BIG) {
            utf8.resize(utf8.size() * 2);
            continue;
        }
        // A unit the code page does not define (EILSEQ) or cut by the end (EINVAL): one U+FFFD, then on.
        if (utf8.size() - written < kReplacement.size()) utf8.resize(utf8.size() * 2);
        memcpy(utf8.data() + written, kReplacement.constData(), size_t(kReplacement.size()));
        written += kReplacement.size();
        const size_t skip = std::min(left, size_t(unit));
        in += skip;
        left -= skip;
    }
    iconv_close(cd);
    *out = QString::fromUtf8(utf8.constData(), int(written));
    return true;
}

QByteArray CaptionText::CodePage(const QByteArray& detected, const QString& lang) {
    const QByteArray name = detected.toUpper();
    // The detector's models for Arabic tell Windows-1256 from ISO-8859-6 by letters that a short text
    // may not hold: on a cue or two of Farsi it answers ISO-8859-6 about one time in ten (and on single
    // words the Greek ISO-8859-7, below). ISO-8859-6 has no Persian letters (پ چ ژ گ ک) and caption files
    // in it are not met in practice, while Windows tools wrote Arabic and Farsi SubRip in 1256 for two
    // decades; both place the letters from hamza to dad alike, so the rare true ISO-8859-6 file read as
    // 1256 still shows most of its letters. The Mac and DOS Arabic pages are taken the same way.
    static const char* const kArabicNeighbours[] = {"ISO-8859-6", "MAC-ARABIC", "MACARABIC", "IBM864", "CP864"};
    for (const char* n : kArabicNeighbours)
        if (name == n) return QByteArrayLiteral("WINDOWS-1256");
    // ISO-8859-1 differs from Windows-1252 only where it has control characters (0x80 to 0x9F), which no
    // caption means; 1252 has the quotes, dashes and euro sign there that such files do mean.
    if (name == "ISO-8859-1" || name == "ASCII") return QByteArrayLiteral("WINDOWS-1252");
    // A track known to be in a language of the Arabic script and not in Unicode is in 1256, whatever a
    // detector unsure of a few words says (on one Farsi word it answers Greek one time in three): as a
    // browser falls back to the code page of its reader's language.
    if (ArabicScript(lang) && !name.startsWith("UTF-")) return QByteArrayLiteral("WINDOWS-1256");
    return name;
}

CaptionText::Decoded CaptionText::Decode(const QByteArray& bytes, const QString& lang) {
    Decoded d;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        d.encoding = bytes.startsWith("\xFF\xFE") ? QByteArrayLiteral("UTF-16LE") : QByteArrayLiteral("UTF-16BE");
        d.ok = Convert(bytes.mid(2), d.encoding.constData(), 2, &d.text);
        return d;
    }
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    int cutAt = -1;
    if (IsUtf8(body, &cutAt)) {
        d.encoding = QByteArrayLiteral("UTF-8");
        d.text = QString::fromUtf8(body.constData(), cutAt < 0 ? body.size() : cutAt);
        if (cutAt >= 0) d.text += QChar(QChar::ReplacementCharacter);  // a character the file's end cut
        d.ok = true;
        return d;
    }
    Detector detector(uchardet_new());
    QByteArray detected;
    if (detector && uchardet_handle_data(detector.get(), body.constData(), size_t(body.size())) == 0) {
        uchardet_data_end(detector.get());
        detected = uchardet_get_charset(detector.get());
    }
    d.encoding = CodePage(detected, lang);
    if (d.encoding == "UTF-8") {
        // The detector's guess on bytes that are not well-formed UTF-8: each bad byte becomes U+FFFD.
        d.ok = Convert(body, "UTF-8", 1, &d.text);
        return d;
    }
    d.ok = !d.encoding.isEmpty() && Convert(body, d.encoding.constData(), 1, &d.text);
    return d;
}
