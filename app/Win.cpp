#include "app/Win.h"

#include "app/core/BuildProfile.h"

Win::Win() {
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(QString::fromLatin1(kAppName));
    resize(900, 600);
    show();
}
