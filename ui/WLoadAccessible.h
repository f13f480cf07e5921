#pragma once
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class WLoad;

// What screen readers learn of a progress ring: a progress bar named "Progress" whose value is the
// ring's per cent (0 to 100), announced as it grows. GUI thread only.
class WLoadAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit WLoadAccessible(WLoad* ring);

    // The factory the ring installs once: interfaces for every WLoad.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}  // the ring shows progress; it is not set by users
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    WLoad* Ring() const;
};
