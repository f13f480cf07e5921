/*
 * Builds a fixed column of logo, name and version, centred by equal stretches above and below. The
 * logo is rendered once, during construction, from an SVG resource into a pixmap matched to the
 * device pixel ratio.
 */
#include "player/WLogo.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "core/BuildProfile.h"

namespace {
// Drawn at the screen's pixel density so that the logo stays sharp on high-density screens.
QPixmap RenderLogo(int side, qreal ratio) {
    // At a ratio of 1.5 a side of 110 gives 165 real pixels. A new pixmap holds undefined content,
    // hence the transparent fill before drawing.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/skin/logo"));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    // Set after painting, so that the renderer fills the real pixels; the ratio then makes the
    // label show them at the logical size.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
}  // namespace

WLogo::WLogo(QWidget* parent) : QWidget(parent) {
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: #000"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedSize(110, 110);
    logo->setPixmap(RenderLogo(110, devicePixelRatioF()));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    auto* name = new QLabel(QString::fromLatin1(kAppName), this);
    name->setObjectName(QStringLiteral("name"));
    name->setAlignment(Qt::AlignCenter);
    name->setFixedHeight(32);
    name->setStyleSheet(QStringLiteral("font-size: 32px; font-weight:bold; height: 5px"));
    column->addWidget(name);

    auto* version = new QLabel(tr("Version ") + QString::fromLatin1(kAppVersion), this);
    version->setObjectName(QStringLiteral("version"));
    version->setAlignment(Qt::AlignCenter);
    version->setStyleSheet(QStringLiteral("font-size: 15px"));
    column->addWidget(version);
    column->addStretch();
}
