#include "library/WPane.h"

#include "core/Settings.h"
#include "ui/BButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>
#include <QVBoxLayout>

WPane::WPane(QWidget* parent) : QWidget(parent) {
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    header = new QFrame(this);
    header->setObjectName(QStringLiteral("SHead"));
    headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(10, 14, 10, 16);
    mainLayout->addWidget(header);

    titleRow = new QWidget(header);
    titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    const bool leftToRight = Settings::Shared().leftToRight;
    backButton = new BButton(QLatin1String(leftToRight ? "a1l" : "a1r"), tr("Back to Courses"), 18, 30, 0, 0, titleRow);
    titleLayout->addWidget(backButton);
    titleLayout->addSpacing(3);
    title = new QLabel(titleRow);
    title->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(title);
    titleLayout->addStretch();
    headerLayout->addWidget(titleRow);

    scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setWidget(new QWidget);
    mainLayout->addWidget(scroll);

    // Touch-like scrolling with the left button; a page that bounces past its ends looks broken
    // in a narrow side panel.
    QScroller::grabGesture(scroll->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(scroll->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);

    hide();
}

QWidget* WPane::Content() const {
    return scroll->widget();
}
