#pragma once
#include <QString>

// The exam rule list marks each rule with one of the interface font's icon code points U+E000 to
// U+E004 (duration, prerequisite, pass mark, retake, passed). None of the fonts we ship draws them,
// so before the list is shown every such code point becomes a small inline picture rendered from
// our own SVG icons, in the colour of its rule.
namespace RuleIcons {

// The text with every icon code point replaced by an inline picture of `pixels` square.
QString Inline(const QString& html, int pixels = 15);

}  // namespace RuleIcons
