#include "tools/vxdemo/DemoScript.h"

#include "app/Win.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/SCourses.h"
#include "library/SDownloads.h"
#include "library/WDownload.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "ui/BButton.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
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
        if (!QueueAudioLecture(win)) return;
        break;
    case 4:  // the download list while the audio lecture arrives in the background
        if (!DownloadShown(win)) return;
        Shot(QStringLiteral("5-downloading"));
        break;
    case 5:
        if (!win->DownloadsPage()->Rows().isEmpty()) return;
        out << "demo: the audio lecture is downloaded\n";
        Shot(QStringLiteral("6-downloaded"));
        win->close();
        return;
    }
    ++stage;
    waited = 0;
}

bool DemoScript::QueueAudioLecture(Win* win) {
    // The audio lecture, as a user queues it: the row's menu, "Add to Download List"; then the night
    // window that the settings page would set, open all day; then the list, from the courses list.
    auto* audio = qobject_cast<WMedia*>(win->SidePanel()->CoursePage()->Row(2));
    QMenu* menu = audio ? audio->BuildMenu() : nullptr;
    if (!menu || menu->actions().isEmpty()) {
        QTextStream(stdout) << "demo: the audio lecture offers no download\n";
        QApplication::exit(5);
        return false;
    }
    menu->actions().first()->trigger();
    delete menu;
    win->DownloadsPage()->SetSchedule(0, 24);
    win->CloseCourse(0, 0, QString());
    win->SidePanel()->CoursesPage()->DownloadsButton()->click();
    return true;
}

bool DemoScript::DownloadShown(Win* win) {
    const QList<WDownload*> rows = win->DownloadsPage()->Rows();
    if (rows.isEmpty()) return waited > 8;  // already done: nothing left to show
    const QString percent = rows.first()->PercentLabel()->text();
    return percent.endsWith(QLatin1Char('%')) && percent.chopped(1).toInt() >= 20;
}
