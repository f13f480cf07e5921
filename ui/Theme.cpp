#include "ui/Theme.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>
#include <cmath>
#include <memory>

namespace {
std::unique_ptr<QFontMetrics> g_metrics;

// Rendered at the highest device pixel ratio among the screens, so that the pictures stay sharp on
// a 2x screen; the pixmap reports its logical size to layouts and painters.
QPixmap Render(const QString& source, int size, qreal ratio) {
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) return QPixmap();
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap Turned(const QPixmap& source) {
    QPixmap turned = source.transformed(QTransform().rotate(180));
    turned.setDevicePixelRatio(source.devicePixelRatio());
    return turned;
}
}  // namespace

QHash<QString, QPixmap>& Theme::Icons() {
    static QHash<QString, QPixmap> icons;
    return icons;
}

void Theme::Build() {
    auto& icons = Icons();
    icons.clear();
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    for (const char* key : {"vid", "aud", "exm", "txt", "dls"})
        icons.insert(QLatin1String(key),
                     Render(QStringLiteral(":/img/") + QLatin1String(key) + QStringLiteral(".svg"), 13, ratio));
    icons.insert(QStringLiteral("uw"), Render(QStringLiteral(":/img/arrow.svg"), 15, ratio));
    icons.insert(QStringLiteral("dw"), Turned(icons.value(QStringLiteral("uw"))));
    // The dark arrow is drawn pointing down, as the combo boxes' drop-down arrow shows it.
    icons.insert(QStringLiteral("db"), Render(QStringLiteral(":/img/arrow_b.svg"), 15, ratio));
    icons.insert(QStringLiteral("ub"), Turned(icons.value(QStringLiteral("db"))));

    QFont probe(QStringLiteral("vxfont"));
    probe.setPointSize(100);
    const double average = QFontMetricsF(probe).averageCharWidth();
    QFont font(QStringLiteral("vxfont"));
    font.setPointSize(average > 0 ? std::max(1, int(std::floor(78.0 / average * 100.0))) : 10);
    g_metrics = std::make_unique<QFontMetrics>(font);
}

QPixmap Theme::Icon(const QString& key) {
    return Icons().value(key);
}

const QFontMetrics& Theme::ElideMetrics() {
    if (!g_metrics) Build();
    return *g_metrics;
}

QString Theme::Elide(const QString& text) {
    return ElideMetrics().elidedText(text, Qt::ElideRight, 2300);
}
