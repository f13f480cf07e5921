// Builds the course page of a generated 2,000-item course in 40 segments and runs one search,
// printing the times of each round and their medians. Goals on the reference machine: build at most
// 300 ms, search at most 50 ms.
#include "core/Settings.h"
#include "core/Resources.h"
#include "app/Startup.h"
#include "ui/Theme.h"
#include "model/CourseInfo.h"
#include "model/PackageState.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/WSegment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {
QJsonArray GenerateCourse(int segments, int itemsPerSegment) {
    static const char* const types[] = {"vid", "vid", "aud", "txt", "vid", "dls", "vid", "exm"};
    QJsonArray content;
    int n = 0;
    for (int s = 0; s < segments; ++s) {
        content.append(QJsonObject{{"type", "seg"}, {"stat", 1}, {"name", QStringLiteral("Lesson %1").arg(s + 1)},
                                   {"desc", QStringLiteral("<p>What segment %1 covers.</p>").arg(s + 1)}});
        for (int i = 0; i < itemsPerSegment; ++i, ++n) {
            const QString type = QLatin1String(types[n % 8]);
            QJsonObject item{{"type", type},
                             {"stat", 1},
                             {"_id", QStringLiteral("%1").arg(n, 24, 16, QLatin1Char('0'))},
                             {"name", QStringLiteral("Part %1 of the lesson on exposure and light").arg(n + 1)},
                             {"desc", n % 3 ? QStringLiteral("<p>Notes for part %1 with a <a href='https://x.test'>link</a>.</p>").arg(n)
                                            : QStringLiteral("<p> </p>")},
                             {"time", type == QLatin1String("txt") || type == QLatin1String("dls") ? 7 : 61000 + n * 1000}};
            if (type == QLatin1String("vid") || type == QLatin1String("aud")) {
                item.insert("cdn", QJsonArray{3, 3});
                item.insert("size", QJsonArray{3221225472.0 + n, 100000000.0});
            }
            if (type == QLatin1String("exm")) item.insert("exam", QJsonObject{{"preq", n % 16 == 7 ? 1 : 0}, {"time", 20}});
            content.append(item);
        }
    }
    return content;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Resources::Init();
    Startup::ApplyTheme();  // the style sheet makes most of a row's cost
    Settings settings;  // defaults; the page reads only the direction
    Theme::Build();

    const QJsonArray content = GenerateCourse(40, 50);
    const CourseInfo info = CourseInfo::Parse(R"({"name":"Benchmark course"})");
    QTemporaryDir folder;
    SCourse page;
    page.resize(350, 900);

    QTextStream out(stdout);
    std::vector<double> builds, shown, searches, clears;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        page.Load(folder.path(), info, content, PackageState());
        builds.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();  // first layout and paint of the shown page
        shown.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        page.Search(QStringLiteral("part 1"));
        searches.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        page.Search(QString());
        clears.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        out << QStringLiteral("round %1: build %2 ms (shown %3 ms), search %4 ms, clear %5 ms\n")
                   .arg(round + 1)
                   .arg(builds.back(), 0, 'f', 1)
                   .arg(shown.back(), 0, 'f', 1)
                   .arg(searches.back(), 0, 'f', 1)
                   .arg(clears.back(), 0, 'f', 1);
    }
    out << QStringLiteral("rows %1 (40 segments)\n").arg(page.RowCount());

    // The worst case: every segment opened once, so that every row exists as a widget.
    QElapsedTimer t;
    t.start();
    page.Segments().first()->SetExpanded(true);
    const double oneSegment = t.nsecsElapsed() / 1e6;
    t.restart();
    const int all = page.Rows().size();
    const double everyRow = t.nsecsElapsed() / 1e6;
    t.restart();
    page.Search(QStringLiteral("part 1"));
    const double searchMade = t.nsecsElapsed() / 1e6;
    out << QStringLiteral("opening one segment (50 rows) %1 ms; making all %2 rows %3 ms; search with every row made %4 ms\n")
               .arg(oneSegment, 0, 'f', 1)
               .arg(all)
               .arg(everyRow, 0, 'f', 1)
               .arg(searchMade, 0, 'f', 1);
    out << QStringLiteral("median: build %1 ms (goal 300), build and show %2 ms, search %3 ms (goal 50), clear %4 ms\n")
               .arg(Median(builds), 0, 'f', 1)
               .arg(Median(shown), 0, 'f', 1)
               .arg(Median(searches), 0, 'f', 1)
               .arg(Median(clears), 0, 'f', 1);
    return 0;
}
