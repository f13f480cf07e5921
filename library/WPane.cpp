/*
 * Builds the shared frame of a side-panel page: a header holding the title row, and below it a
 * scroll area that takes the remaining height. The layouts and widgets are protected members, so a
 * derived page adds its own parts to them in its constructor, after this one has run. Dragging is
 * handled by a QScroller on the viewport.
 */
#include "library/WPane.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>
#include <QVBoxLayout>

#include "core/Settings.h"
#include "ui/BButton.h"
#include "ui/ElidingLabel.h"

WPane::WPane(QWidget* parent) : QWidget(parent) {
    mainLayout_ = new QVBoxLayout(this);
    mainLayout_->setContentsMargins(0, 0, 0, 0);
    mainLayout_->setSpacing(0);

    header_ = new QFrame(this);
    header_->setObjectName(QStringLiteral("SHead"));
    headerLayout_ = new QVBoxLayout(header_);
    headerLayout_->setContentsMargins(10, 14, 10, 16);
    mainLayout_->addWidget(header_);

    titleRow_ = new QWidget(header_);
    titleLayout_ = new QHBoxLayout(titleRow_);
    titleLayout_->setContentsMargins(0, 0, 0, 0);
    titleLayout_->setSpacing(0);
    const bool leftToRight = Settings::Shared().leftToRight;
    // The arrow points back against the reading direction, so its icon is picked by the language's
    // side.
    backButton_ =
        new BButton(QLatin1String(leftToRight ? "a1l" : "a1r"), tr("Back to Courses"), 18, 30, 0, 0, titleRow_);
    titleLayout_->addWidget(backButton_);
    titleLayout_->addSpacing(3);
    title_ = new ElidingLabel(titleRow_);
    title_->setContentsMargins(0, 0, 0, 0);
    titleLayout_->addWidget(title_);
    // What a derived page appends to this row lands after the stretch, at the far end from the
    // title.
    titleLayout_->addStretch();
    headerLayout_->addWidget(titleRow_);

    scroll_ = new QScrollArea(this);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content follows the viewport's width; with the horizontal bar off, a wider content would
    // be cut.
    scroll_->setWidgetResizable(true);
    // The scroll area owns its widget, so setting another one deletes this one and the pointers to
    // it.
    scroll_->setWidget(new QWidget);
    mainLayout_->addWidget(scroll_);

    // Touch-like scrolling with the left button; a page that bounces past its ends looks broken
    // in a narrow side panel.
    QScroller::grabGesture(scroll_->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(scroll_->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    // scrollerProperties() returned a copy, so the changes take effect only once they are set
    // back.
    scroller->setScrollerProperties(properties);

    // An explicitly hidden widget does not appear along with its parent; a page has to be shown by
    // name.
    hide();
}

QWidget* WPane::Content() const {
    // Asked from the scroll area at each call, so it stays right after a page has replaced the
    // widget.
    return scroll_->widget();
}
