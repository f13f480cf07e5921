// The side panel's lists at growing sizes: the course page of a generated course of 2,000 items (40
// segments) and of 20,000 (400 segments), and the courses list of 50 and of 500 courses read from a
// throw-away database; each built and searched a few rounds, printing every round, the medians and
// the growth with size. Goals: the course page of 2,000 items built in at most 300 ms, search at
// most 50 ms, and both growing no faster than the number of rows. A search is timed as the mean of
// ten, two queries in turn, since one search of the small lists takes well under a millisecond.
// Ends with the figures as a markdown table, each wall time with the GUI thread's CPU time beside it.
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <vector>

#include "app/Startup.h"
#include "core/Database.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "library/SCourse.h"
#include "library/SCourses.h"
#include "library/WContent.h"
#include "library/WSegment.h"
#include "model/CourseInfo.h"
#include "model/PackageState.h"
#include "ui/Theme.h"

namespace {
QJsonArray GenerateCourse(int segments, int itemsPerSegment) {
    static const char* const types[] = {"vid", "vid", "aud", "txt", "vid", "dls", "vid", "exm"};
    QJsonArray content;
    int n = 0;
    for (int s = 0; s < segments; ++s) {
        content.append(QJsonObject{{"type", "seg"},
                                   {"stat", 1},
                                   {"name", QStringLiteral("Lesson %1").arg(s + 1)},
                                   {"desc", QStringLiteral("<p>What segment %1 covers.</p>").arg(s + 1)}});
        for (int i = 0; i < itemsPerSegment; ++i, ++n) {
            const QString type = QLatin1String(types[n % 8]);
            QJsonObject item{
                {"type", type},
                {"stat", 1},
                {"_id", QStringLiteral("%1").arg(n, 24, 16, QLatin1Char('0'))},
                {"name", QStringLiteral("Part %1 of the lesson on exposure and light").arg(n + 1)},
                {"desc",
                 n % 3 ? QStringLiteral("<p>Notes for part %1 with a <a href='https://x.test'>link</a>.</p>").arg(n)
                       : QStringLiteral("<p> </p>")},
                {"time", type == QLatin1String("txt") || type == QLatin1String("dls") ? 7 : 61000 + n * 1000}};
            if (type == QLatin1String("vid") || type == QLatin1String("aud")) {
                item.insert("cdn", QJsonArray{3, 3});
                item.insert("size", QJsonArray{3221225472.0 + n, 100000000.0});
            }
            if (type == QLatin1String("exm"))
                item.insert("exam", QJsonObject{{"preq", n % 16 == 7 ? 1 : 0}, {"time", 20}});
            content.append(item);
        }
    }
    return content;
}

constexpr int kSearches = 10;

// CPU milliseconds of the calling (GUI) thread: what the lists cost, whatever else the machine runs.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The mean time (wall, and the thread's CPU in `cpu`) of kSearches searches, `first` and `second` in
// turn, so that each one changes the rows.
template <typename List>
double TimeSearches(List& list, const QString& first, const QString& second, double* cpu) {
    QElapsedTimer t;
    t.start();
    const double c0 = ThreadCpuMs();
    for (int i = 0; i < kSearches; ++i) list.Search(i % 2 ? second : first);
    *cpu = (ThreadCpuMs() - c0) / kSearches;
    return t.nsecsElapsed() / 1e6 / kSearches;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
struct Figures {
    double build = 0, shown = 0, search = 0, clear = 0;
    double shownCpu = 0, searchCpu = 0;  // the GUI thread's CPU ms
};

// Builds the page `rounds` times and searches it once per round; the medians.
Figures MeasurePage(SCourse& page, int segments, int perSegment, int rounds, QTextStream& out) {
    const QJsonArray content = GenerateCourse(segments, perSegment);
    const CourseInfo info = CourseInfo::Parse(R"({"name":"Benchmark course"})");
    QTemporaryDir folder;
    std::vector<double> builds, shown, searches, clears, shownCpus, searchCpus;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        const double c0 = ThreadCpuMs();
        page.Load(folder.path(), info, content, PackageState());
        builds.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();  // first layout and paint of the shown page
        shown.push_back(t.nsecsElapsed() / 1e6);
        shownCpus.push_back(ThreadCpuMs() - c0);

        double cpu = 0;
        searches.push_back(TimeSearches(page, QStringLiteral("part 1"), QStringLiteral("part 2"), &cpu));
        searchCpus.push_back(cpu);
        t.restart();
        page.Search(QString());
        clears.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        out << QStringLiteral("  %1 items, round %2: build %3 ms (shown %4 ms), search %5 ms, clear %6 ms\n")
                   .arg(segments * perSegment)
                   .arg(round + 1)
                   .arg(builds.back(), 0, 'f', 1)
                   .arg(shown.back(), 0, 'f', 1)
                   .arg(searches.back(), 0, 'f', 1)
                   .arg(clears.back(), 0, 'f', 1);
    }
    return {Median(builds), Median(shown), Median(searches), Median(clears), Median(shownCpus), Median(searchCpus)};
}

// `count` courses in the database, each with a name, a description and a storage folder of its own.
void StoreCourses(int count, const QString& storage) {
    QSqlQuery q;
    q.exec(QStringLiteral("DELETE FROM courses"));
    q.exec(QStringLiteral("DELETE FROM packages"));
    QSqlDatabase::database().transaction();
    q.prepare(QStringLiteral("INSERT INTO packages (lid, user, info) VALUES (?, '{}', '{}')"));
    for (int lid = 0; lid < (count + 9) / 10; ++lid) {  // ten courses to a package
        q.addBindValue(QByteArray::number(lid).rightJustified(12, '0'));
        q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO courses (lid, cid, info, path, last) VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        q.addBindValue(QByteArray::number(i / 10).rightJustified(12, '0'));
        q.addBindValue(QByteArray::number(i).rightJustified(12, '0'));
        const QJsonObject info{
            {"name", QStringLiteral("Course %1: photography from exposure to print").arg(i + 1)},
            {"desc", QStringLiteral("Lessons on light, lenses and the darkroom, part %1.").arg(i + 1)}};
        q.addBindValue(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact)));
        q.addBindValue(storage + QStringLiteral("/") + QString::number(i));
        q.addBindValue(qint64(1700000000000) + i);
        q.exec();
    }
    QSqlDatabase::database().commit();
}

Figures MeasureCourses(SCourses& list, int count, int rounds, const QString& storage, QTextStream& out) {
    StoreCourses(count, storage);
    std::vector<double> builds, shown, searches, clears, shownCpus, searchCpus;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        const double c0 = ThreadCpuMs();
        list.Reload();  // lays out and paints once itself
        builds.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        shown.push_back(t.nsecsElapsed() / 1e6);
        shownCpus.push_back(ThreadCpuMs() - c0);
        double cpu = 0;
        searches.push_back(TimeSearches(list, QStringLiteral("course 1"), QStringLiteral("course 2"), &cpu));
        searchCpus.push_back(cpu);
        t.restart();
        list.Search(QString());
        clears.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        out << QStringLiteral(
                   "  %1 courses, round %2: build %3 ms (shown %4 ms), search %5 ms, clear %6 ms (%7 rows)\n")
                   .arg(count)
                   .arg(round + 1)
                   .arg(builds.back(), 0, 'f', 1)
                   .arg(shown.back(), 0, 'f', 1)
                   .arg(searches.back(), 0, 'f', 1)
                   .arg(clears.back(), 0, 'f', 1)
                   .arg(list.Rows().size());
    }
    return {Median(builds), Median(shown), Median(searches), Median(clears), Median(shownCpus), Median(searchCpus)};
}

// Ten times the rows should cost no more than ten times the time; a little slack for the fixed part.
bool Linear(double small, double large, double factor) {
    return small > 0 && large / small <= factor * 1.2;
}

QString Growth(double small, double large, double factor) {
    const double g = small > 0 ? large / small : 0;
    return QStringLiteral("%1x for %2x the rows (%3)")
        .arg(g, 0, 'f', 1)
        .arg(factor, 0, 'f', 0)
        .arg(Linear(small, large, factor) ? QStringLiteral("linear or better") : QStringLiteral("faster than linear"));
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir profile;  // a throw-away database for the courses list
    qputenv("XDG_DATA_HOME", profile.path().toUtf8());
    QApplication app(argc, argv);
    Resources::Init();
    Startup::ApplyTheme();  // the style sheet makes most of a row's cost
    if (!OpenDatabase()) return 1;
    Settings settings;  // defaults; the pages read only the direction
    Theme::Build();

    QTextStream out(stdout);
    SCourse page;
    page.resize(350, 900);
    out << "course page\n";
    const Figures small = MeasurePage(page, 40, 50, 5, out);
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
    out << QStringLiteral(
               "opening one segment (50 rows) %1 ms; making all %2 rows %3 ms; search with every row made %4 ms\n")
               .arg(oneSegment, 0, 'f', 1)
               .arg(all)
               .arg(everyRow, 0, 'f', 1)
               .arg(searchMade, 0, 'f', 1);

    SCourse bigPage;
    bigPage.resize(350, 900);
    const Figures large = MeasurePage(bigPage, 400, 50, 3, out);

    out << "courses list\n";
    SCourses list;
    list.resize(350, 900);
    const Figures fewCourses = MeasureCourses(list, 50, 3, profile.path(), out);
    const Figures manyCourses = MeasureCourses(list, 500, 3, profile.path(), out);

    out << QStringLiteral("\nmedians\n");
    out << QStringLiteral(
               "course page, 2,000 items: build %1 ms, build and show %3 ms (goal <= 300) %2, search %4 ms (goal <= "
               "50) %5, clear %6 ms\n")
               .arg(small.build, 0, 'f', 1)
               .arg(small.shown <= 300 ? "met" : "missed")
               .arg(small.shown, 0, 'f', 1)
               .arg(small.search, 0, 'f', 1)
               .arg(small.search <= 50 ? "met" : "missed")
               .arg(small.clear, 0, 'f', 1);
    out << QStringLiteral("course page, 20,000 items: build %1 ms, build and show %2 ms, search %3 ms, clear %4 ms\n")
               .arg(large.build, 0, 'f', 1)
               .arg(large.shown, 0, 'f', 1)
               .arg(large.search, 0, 'f', 1)
               .arg(large.clear, 0, 'f', 1);
    out << QStringLiteral("  growth 2,000 -> 20,000: build %1; search %2\n")
               .arg(Growth(small.shown, large.shown, 10), Growth(small.search, large.search, 10));
    out << QStringLiteral("courses list, 50 courses: build and show %1 ms, search %2 ms\n")
               .arg(fewCourses.shown, 0, 'f', 1)
               .arg(fewCourses.search, 0, 'f', 1);
    out << QStringLiteral("courses list, 500 courses: build and show %1 ms, search %2 ms, clear %3 ms\n")
               .arg(manyCourses.shown, 0, 'f', 1)
               .arg(manyCourses.search, 0, 'f', 1)
               .arg(manyCourses.clear, 0, 'f', 1);
    out << QStringLiteral("  growth 50 -> 500: build %1; search %2\n")
               .arg(Growth(fewCourses.shown, manyCourses.shown, 10), Growth(fewCourses.search, manyCourses.search, 10));

    // The same as a table for the performance notes: wall time with the GUI thread's CPU time beside
    // it; the growth is judged on the CPU time, which the machine's other work moves far less.
    auto ms = [](double wall, double cpu) {
        return QStringLiteral("%1 (%2)").arg(wall, 0, 'f', wall < 10 ? 2 : 1).arg(cpu, 0, 'f', cpu < 10 ? 2 : 1);
    };
    auto growth = [](double small, double large, double smallWall, double largeWall) {
        return QStringLiteral("%1× (linear: %2); wall %3×")
            .arg(small > 0 ? large / small : 0, 0, 'f', 1)
            .arg(Linear(small, large, 10) ? QStringLiteral("met") : QStringLiteral("**missed**"))
            .arg(smallWall > 0 ? largeWall / smallWall : 0, 0, 'f', 1);
    };
    out.setCodec("UTF-8");
    out << QStringLiteral(
               "\n| list | build and show ms, wall (CPU) | search ms, wall (CPU), mean of %1 | clear search ms |\n"
               "|---|---|---|---|\n")
               .arg(kSearches);
    out << QStringLiteral("| course page, 2,000 items | %1 (≤ 300: %2) | %3 (≤ 50: %4) | %5 |\n")
               .arg(ms(small.shown, small.shownCpu),
                    small.shown <= 300 ? QStringLiteral("met") : QStringLiteral("**missed**"),
                    ms(small.search, small.searchCpu),
                    small.search <= 50 ? QStringLiteral("met") : QStringLiteral("**missed**"))
               .arg(small.clear, 0, 'f', 1);
    auto row = [&](const QString& list, const Figures& f) {
        out << QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                   .arg(list, ms(f.shown, f.shownCpu), ms(f.search, f.searchCpu))
                   .arg(f.clear, 0, 'f', 1);
    };
    auto growthRow = [&](const QString& sizes, const Figures& from, const Figures& to) {
        out << QStringLiteral("| growth %1 (CPU) | %2 | %3 | |\n")
                   .arg(sizes, growth(from.shownCpu, to.shownCpu, from.shown, to.shown),
                        growth(from.searchCpu, to.searchCpu, from.search, to.search));
    };
    row(QStringLiteral("course page, 20,000 items"), large);
    growthRow(QStringLiteral("2,000 → 20,000"), small, large);
    row(QStringLiteral("courses list, 50 courses"), fewCourses);
    row(QStringLiteral("courses list, 500 courses"), manyCourses);
    growthRow(QStringLiteral("50 → 500"), fewCourses, manyCourses);
    return 0;
}
