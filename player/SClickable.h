#pragma once
#include <QProxyStyle>

// Makes a left press on a slider jump straight to the pressed place instead of paging towards it.
class SClickable : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
