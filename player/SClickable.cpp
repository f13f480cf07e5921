/*
 * Overrides one slider style hint and leaves every other to the proxied style.
 */
#include "player/SClickable.h"

int SClickable::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    // A button mask; QSlider checks it before the paging mask, so jumping wins.
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
