/*
 * Exposes the ring's progress to assistive tools: Factory builds the interface for a ring, and
 * both the value text and the numeric value come from currentValue, read live from the widget.
 */
#include "ui/WLoadAccessible.h"

#include <QCoreApplication>
#include <cmath>

#include "ui/WLoad.h"

WLoadAccessible::WLoadAccessible(WLoad* ring) : QAccessibleWidget(ring, QAccessible::ProgressBar) {}

QAccessibleInterface* WLoadAccessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("WLoad") && object && object->isWidgetType())
        return new WLoadAccessible(static_cast<WLoad*>(object));
    return nullptr;
}

WLoad* WLoadAccessible::Ring() const {
    return static_cast<WLoad*>(widget());
}

// The cast to the value base must come before the conversion to void*, since with two base classes
// its address can differ from this.
void* WLoadAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString WLoadAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() ? QCoreApplication::translate("WLoad", "Progress") : name;
    }
    if (t == QAccessible::Value) return QString::number(currentValue().toInt()) + QLatin1Char('%');
    return QAccessibleWidget::text(t);
}

// Whole per cent, halves going up, as the ring paints it.
QVariant WLoadAccessible::currentValue() const {
    // SetValue stores its argument unclamped, so 1.2 is reported as 100 here.
    const double v = qBound(0.0, Ring()->Value(), 1.0);
    return int(std::floor(v * 100 + 0.5));
}
