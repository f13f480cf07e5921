#include "model/SearchFold.h"

namespace SearchFold {
namespace {
bool MarkOnLetter(char32_t c) {
    return c == 0x0640 || (c >= 0x064b && c <= 0x065f) || c == 0x0670 || (c >= 0x0300 && c <= 0x036f);
}

bool Dropped(char32_t c) {
    // Combining accents (U+0300 to U+036F) too: an accent may be written as a character of its own.
    return (c >= 0x200c && c <= 0x200f) || MarkOnLetter(c);
}

char32_t Mapped(char32_t c) {
    switch (c) {
    case 0x06cc:  // Persian yeh
    case 0x0649:  // alef maksura, written for a final yeh
        return 0x064a;
    case 0x06a9:  // Persian kaf
        return 0x0643;
    case 0x0622:
    case 0x0623:
    case 0x0625:
    case 0x0671:
        return 0x0627;
    default:
        break;
    }
    if (c >= 0x0660 && c <= 0x0669) return '0' + (c - 0x0660);
    if (c >= 0x06f0 && c <= 0x06f9) return '0' + (c - 0x06f0);
    // Latin with accents: the letter the canonical decomposition starts with (é: e + U+0301).
    if ((c >= 0x00c0 && c <= 0x024f) || (c >= 0x1e00 && c <= 0x1eff)) {
        const QString d = QChar::decomposition(c);
        if (!d.isEmpty() && QChar::decompositionTag(c) == QChar::Canonical) {
            const char32_t base = d.at(0).isHighSurrogate() && d.size() > 1 ? QChar::surrogateToUcs4(d.at(0), d.at(1))
                                                                            : char32_t(d.at(0).unicode());
            return Mapped(base);
        }
    }
    return QChar::toCaseFolded(c);
}

bool InWord(char32_t c) {
    // Letters to Qt's Unicode tables that SQLite's older ones take for separators (New Tai Lue vowel
    // signs and tone marks, two Vedic signs): a word is split there as the tokenizer splits it, or a
    // typed word would become a phrase of two tokens, which the index (detail=column) cannot answer.
    if ((c >= 0x19b0 && c <= 0x19c9) || c == 0x1cf2 || c == 0x1cf3) return false;
    const QChar::Category k = QChar::category(c);
    return QChar::isLetterOrNumber(c) || k == QChar::Other_PrivateUse;
}

struct Word {
    int from, length;  // in the folded text
};

QVector<Word> WordsOf(const QString& folded) {
    QVector<Word> words;
    int start = -1;
    for (int i = 0; i < folded.size();) {
        const char32_t c = folded.at(i).isHighSurrogate() && i + 1 < folded.size()
                               ? QChar::surrogateToUcs4(folded.at(i), folded.at(i + 1))
                               : char32_t(folded.at(i).unicode());
        const int units = c > 0xffff ? 2 : 1;
        if (InWord(c)) {
            if (start < 0) start = i;
        } else if (start >= 0) {
            words.append({start, i - start});
            start = -1;
        }
        i += units;
    }
    if (start >= 0) words.append({start, int(folded.size()) - start});
    return words;
}
}  // namespace

QString Fold(const QString& text, QVector<int>* origin) {
    QString out;
    out.reserve(text.size());
    if (origin) {
        origin->clear();
        origin->reserve(text.size());
    }
    for (int i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        int units = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        if (!Dropped(c)) {
            const char32_t m = Mapped(c);
            if (QChar::requiresSurrogates(m)) {
                out += QChar(QChar::highSurrogate(m));
                out += QChar(QChar::lowSurrogate(m));
                if (origin) *origin << i << i;
            } else {
                out += QChar(ushort(m));
                if (origin) *origin << i;
            }
        }
        i += units;
    }
    return out;
}

QString Fold(const QString& text) {
    return Fold(text, nullptr);
}

QStringList Words(const QString& text) {
    const QString folded = Fold(text);
    QStringList out;
    for (const Word& w : WordsOf(folded)) out << folded.mid(w.from, w.length);
    return out;
}

namespace {
bool TypingLastWord(const QString& typed) {
    return !typed.isEmpty() && !typed.back().isSpace();
}
}  // namespace

QString MatchExpression(const QString& typed) {
    const QStringList words = Words(typed);
    QStringList terms;
    for (const QString& w : words) terms << QLatin1Char('"') + w + QLatin1Char('"');  // a word holds no quote
    if (!terms.isEmpty() && TypingLastWord(typed)) terms.last() += QLatin1Char('*');
    return terms.join(QLatin1Char(' '));
}

QVector<QPair<int, int>> Marks(const QString& shown, const QString& typed) {
    const QStringList wanted = Words(typed);
    const bool prefix = TypingLastWord(typed);
    QVector<int> origin;
    const QString folded = Fold(shown, &origin);
    QVector<QPair<int, int>> marks;
    for (const Word& w : WordsOf(folded)) {
        const QStringRef word = folded.midRef(w.from, w.length);
        bool hit = false;
        for (int k = 0; k < wanted.size() && !hit; ++k)
            hit = word == wanted.at(k) || (prefix && k == wanted.size() - 1 && word.startsWith(wanted.at(k)));
        if (!hit) continue;
        const int from = origin.at(w.from);
        int end = origin.at(w.from + w.length - 1) + 1;
        if (end < shown.size() && shown.at(end).isLowSurrogate()) ++end;  // a word ending in a surrogate pair
        // The marks on the word's last letter belong to it (a final damma, an accent written apart).
        while (end < shown.size() && MarkOnLetter(shown.at(end).unicode())) ++end;
        marks.append({from, end - from});
    }
    return marks;
}

}  // namespace SearchFold
