#pragma once
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// The one normalisation of text for the cue search, applied alike to what is indexed and to what the
// learner types, so that a word matches however it was keyed:
//  - Arabic and Persian letter forms that readers treat as one: yeh (ي U+064A, ی U+06CC, ى U+0649),
//    kaf (ك U+0643, ک U+06A9), alef with hamza or madda (أ إ آ ٱ) and plain alef; Arabic-Indic and
//    Persian digits as ASCII digits;
//  - left out: the zero-width non-joiner and joiner, direction marks, tatweel (U+0640) and the
//    harakat (U+064B to U+065F, U+0670), none of which changes the word a reader sees;
//  - Latin letters without case and accents (é, É and e match).
// Words are what SQLite's unicode61 tokenizer takes as one token: runs of letters, digits and
// private-use characters.
namespace SearchFold {

QString Fold(const QString& text);

// As Fold, and for every UTF-16 unit of the result the index in `text` of the unit it came from.
QString Fold(const QString& text, QVector<int>* origin);

// The folded words of `text`, in order.
QStringList Words(const QString& text);

// An FTS5 query that finds every cue holding all the typed words; the last one is taken as the start
// of a word while it is being typed (no white space after it). Every word is quoted, so nothing the
// learner types is read as query syntax. Empty when the text has no word.
QString MatchExpression(const QString& typed);

// The stretches of `shown` (start, length in UTF-16 units) holding a word of `typed` as
// MatchExpression finds it: for marking a hit's text.
QVector<QPair<int, int>> Marks(const QString& shown, const QString& typed);

}  // namespace SearchFold
