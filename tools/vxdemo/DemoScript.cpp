#include "tools/vxdemo/DemoScript.h"

#include "app/Win.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/WSide.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

namespace {
constexpr int kTickMs = 250;
constexpr int kStageLimitTicks = 240;  // a minute at most for any one step
}  // namespace

DemoScript::DemoScript(const QString& out, const QByteArray& l, const QByteArray& c) : outDir(out), lid(l), cid(c) {}

void DemoScript::Start() {
    QDir().mkpath(outDir);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &DemoScript::Step);
    timer->start(kTickMs);
}

Win* DemoScript::Window() const {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* win = qobject_cast<Win*>(w)) return win;
    return nullptr;
}

void DemoScript::Shot(const QString& name) {
    Win* win = Window();
    const QString path = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (win) win->grab().save(path);
    QTextStream(stdout) << "screenshot: " << path << "\n";
}

void DemoScript::Step() {
    Win* win = Window();
    QTextStream out(stdout);
    if (!win) return;
    ++waited;
    if (waited > kStageLimitTicks) {
        out << "demo: step " << stage << " did not finish in time\n";
        Shot(QStringLiteral("stuck"));
        QApplication::exit(3);
        return;
    }
    switch (stage) {
    case 0:  // the library
        if (waited < 8) return;
        Shot(QStringLiteral("1-library"));
        win->OpenCourse(lid, cid);
        break;
    case 1: {  // the course page
        if (!win->CourseOpen() || !win->SidePanel()->isEnabled()) return;
        if (waited < 8) return;
        Shot(QStringLiteral("2-course"));
        WContent* first = win->SidePanel()->CoursePage()->Row(1);
        if (!first) {
            out << "demo: the course has no first row\n";
            QApplication::exit(4);
            return;
        }
        win->OpenItem(first);
        break;
    }
    case 2:  // five seconds of the lecture, streamed
        if (win->Position() < 5) return;
        Shot(QStringLiteral("3-playing"));
        out << "demo: played to second " << win->Position() << "\n";
        win->CloseItem(false, false);
        break;
    case 3:
        if (waited < 4) return;
        Shot(QStringLiteral("4-closed"));
        win->close();
        return;
    }
    ++stage;
    waited = 0;
}
