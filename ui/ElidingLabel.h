#pragma once

#include <QLabel>

// A one-line label that gives way to its neighbours: it shrinks to nothing and paints its text cut
// with "…" at the width it gets, offering the whole text as its tooltip then (unless it has one of
// its own). A long course title beside a header's buttons ends at the buttons, not under them.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    bool IsElided() const;  // at its present width
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
