#pragma once
#include <QWidget>

// The main window. It shows itself while it is being constructed.
class Win : public QWidget {
    Q_OBJECT
public:
    Win();
};
