#include "ui/Theme.h"

#include <QFont>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>
#include <cmath>
#include <memory>

namespace {
std::unique_ptr<QFontMetrics> g_metrics;

QPixmap Render(const QString& source, int size) {
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) return QPixmap();
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}
}  // namespace

QHash<QString, QPixmap>& Theme::Icons() {
    static QHash<QString, QPixmap> icons;
    return icons;
}

void Theme::Build() {
    auto& icons = Icons();
    icons.clear();
    for (const char* key : {"vid", "aud", "exm", "txt", "dls"})
        icons.insert(QLatin1String(key), Render(QStringLiteral(":/img/") + QLatin1String(key) + QStringLiteral(".svg"), 13));
    const QTransform turn = QTransform().rotate(180);
    icons.insert(QStringLiteral("uw"), Render(QStringLiteral(":/img/arrow.svg"), 15));
    icons.insert(QStringLiteral("dw"), icons.value(QStringLiteral("uw")).transformed(turn));
    icons.insert(QStringLiteral("ub"), Render(QStringLiteral(":/img/arrow_b.svg"), 15));
    icons.insert(QStringLiteral("db"), icons.value(QStringLiteral("ub")).transformed(turn));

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
