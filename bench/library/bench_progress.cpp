// The learner's own on the side panel and on closing an item, at growing sizes:
//  - the course page of a generated course of 2,000 items (40 segments) built and shown without and
//    with a progress figure for every media item and 10,000 notes for its search, and the same at
//    20,000 items with 100,000 notes; goal: with them in at most 300 ms at 2,000 items, growing no
//    faster than the rows;
//  - the courses list of 50 and of 500 courses, each with its completion stored; goal 150 ms at 500;
//  - what closing a media item adds: its upload pairs merged into the stored stretches, the row
//    written, the course's completion worked out over 2,000 items and written; goal at most 5 ms.
// Every figure is the median of a few rounds, wall ms with the GUI thread's CPU ms beside it.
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
#include "model/CourseInfo.h"
#include "model/CourseListing.h"
#include "model/CourseProgress.h"
#include "model/LearnerStore.h"
#include "model/PackageState.h"
#include "ui/Theme.h"

namespace {
// Builds the course content as the JSON array that CourseListing::Build and SCourse::Load take: a
// segment entry, then its items, for every segment. Nothing is random, so equal arguments give
// equal courses and rounds can be compared.
QJsonArray GenerateCourse(int segments, int itemsPerSegment) {
    static const char* const types[] = {"vid", "vid", "aud", "txt", "vid", "dls", "vid", "exm"};
    QJsonArray content;
    // Runs on across segments, so ids never repeat and the type cycle does not restart: with 50
    // items each, the second segment begins at n = 50, 50 % 8 = 2, an "aud".
    int n = 0;
    for (int s = 0; s < segments; ++s) {
        content.append(QJsonObject{{"type", "seg"}, {"stat", 1}, {"name", QStringLiteral("Lesson %1").arg(s + 1)}});
        for (int i = 0; i < itemsPerSegment; ++i, ++n) {
            const QString type = QLatin1String(types[n % 8]);
            // The id is n as 24 hex digits padded with zeros, so n = 26 ends in "1a". Items of
            // type "txt" and "dls" get a fixed small time; the others grow with n.
            QJsonObject item{
                {"type", type},
                {"stat", 1},
                {"_id", QStringLiteral("%1").arg(n, 24, 16, QLatin1Char('0'))},
                {"name", QStringLiteral("Part %1 of the lesson on exposure and light").arg(n + 1)},
                {"time", type == QLatin1String("txt") || type == QLatin1String("dls") ? 7 : 61000 + n * 1000}};
            if (type == QLatin1String("vid") || type == QLatin1String("aud")) item.insert("cdn", QJsonArray{3, 3});
            // Exams fall on n % 8 == 7, and every second one gets preq 1: n = 7 and 23 do, n = 15
            // does not.
            if (type == QLatin1String("exm")) item.insert("exam", QJsonObject{{"preq", n % 16 == 7 ? 1 : 0}});
            content.append(item);
        }
    }
    return content;
}

// Counts the calling thread only, so a difference means something only when both readings come
// from the same thread; work done on other threads shows in the wall time alone.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Timing {
    double wall = 0, cpu = 0;
};
// Picks one whole round by its wall time, so the CPU figure belongs to that same round and is not
// a median of its own. Needs at least one round; of 5 it takes index 2, of an even number the
// upper middle one.
Timing Median(std::vector<Timing> v) {
    std::sort(v.begin(), v.end(), [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
    return v[v.size() / 2];
}
// Two decimals below 10 and one from there on, chosen separately for each figure: wall 4.237 with
// CPU 12.34 gives "4.24 (12.3)".
QString Ms(const Timing& t) {
    return QStringLiteral("%1 (%2)").arg(t.wall, 0, 'f', t.wall < 10 ? 2 : 1).arg(t.cpu, 0, 'f', t.cpu < 10 ? 2 : 1);
}

// The course page built and shown, with or without the learner's figures; the medians of `rounds`.
Timing MeasurePage(int segments, int perSegment, int notesPerItem, bool learner, int rounds) {
    const QJsonArray content = GenerateCourse(segments, perSegment);
    const QVector<ListedRow> listing = CourseListing::Build(content);
    QHash<QByteArray, SCourse::RowProgress> progress;
    QList<Note> notes;
    // Counts items without the segments, so the progress pattern and the note texts follow the
    // items. The fractions cycle through 0.0 to 0.9, and the flag is set on every tenth item.
    int i = 0;
    for (const ListedRow& row : listing) {
        if (row.item.IsSegment()) continue;
        if (row.item.Kind() == ItemKind::Media) progress.insert(row.item.Id(), {(i % 10) / 10.0, i % 10 == 9});
        for (int k = 0; k < notesPerItem; ++k) {
            Note n;
            // Read before the append, so the ids run from 1 without gaps over the whole course.
            n.id = notes.size() + 1;
            n.item = row.item.Id();
            n.at = k * 30000;
            n.body = QStringLiteral("Note %1 on part %2: the light meter reads the shadows").arg(k + 1).arg(i + 1);
            notes.append(n);
        }
        ++i;
    }
    QTemporaryDir folder;
    const CourseInfo info = CourseInfo::Parse(R"({"name":"Benchmark course"})");
    std::vector<Timing> runs;
    for (int round = 0; round < rounds; ++round) {
        // A new page each round, so no round profits from rows an earlier one built. Its
        // construction and destruction lie outside the timed part.
        SCourse page;
        page.resize(350, 900);
        QElapsedTimer t;
        t.start();
        const double c0 = ThreadCpuMs();
        page.Load(folder.path(), info, content, PackageState());
        if (learner) {
            page.SetAllProgress(progress);
            page.SetNotes(notes);
            page.RefreshLocks();
        }
        // Inside the timed part, so that work the calls above left to the event loop is counted
        // too.
        QApplication::processEvents();
        // A braced list is evaluated from left to right: the wall time is read first and does not
        // include the second CPU reading.
        runs.push_back({t.nsecsElapsed() / 1e6, ThreadCpuMs() - c0});
    }
    return Median(runs);
}

// Replaces whatever courses, packages and places are stored, so it must only run on the throw-away
// profile that main sets up.
void StoreCourses(int count, const QString& storage) {
    QSqlQuery q;
    q.exec(QStringLiteral("DELETE FROM courses"));
    q.exec(QStringLiteral("DELETE FROM packages"));
    q.exec(QStringLiteral("DELETE FROM places"));
    // One transaction around all the inserts, so the rows do not each cost a commit of their own.
    QSqlDatabase::database().transaction();
    q.prepare(QStringLiteral("INSERT INTO packages (lid, user, info) VALUES (?, '{}', '{}')"));
    // Ten courses share a package, rounded up so that the last ones have theirs: 50 courses need 5
    // packages, 55 need 6. The course loop finds the same lid through i / 10.
    for (int lid = 0; lid < (count + 9) / 10; ++lid) {
        q.addBindValue(QByteArray::number(lid).rightJustified(12, '0'));
        q.exec();
    }
    for (int i = 0; i < count; ++i) {
        const QByteArray lid = QByteArray::number(i / 10).rightJustified(12, '0');
        const QByteArray cid = QByteArray::number(i).rightJustified(12, '0');
        q.prepare(QStringLiteral("INSERT INTO courses (lid, cid, info, path, last) VALUES (?, ?, ?, ?, ?)"));
        q.addBindValue(lid);
        q.addBindValue(cid);
        const QJsonObject info{
            {"name", QStringLiteral("Course %1: photography from exposure to print").arg(i + 1)},
            {"desc", QStringLiteral("Lessons on light, lenses and the darkroom, part %1.").arg(i + 1)}};
        q.addBindValue(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact)));
        q.addBindValue(storage + QStringLiteral("/") + QString::number(i));
        q.addBindValue(qint64(1700000000000) + i);
        q.exec();
        // Completion in per mille, 0 to 1000, scattered over the list: course 1 gets 37, course 28
        // gets 1036 % 1001 = 35.
        LearnerStore::SetCompletion(lid, cid, (i * 37) % 1001);
    }
    QSqlDatabase::database().commit();
}

// Unlike MeasurePage, one list serves all rounds, so the later ones time a reload over rows
// already there. Filling the tables is not timed.
Timing MeasureCourses(int count, int rounds, const QString& storage) {
    StoreCourses(count, storage);
    SCourses list;
    list.resize(350, 900);
    std::vector<Timing> runs;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        const double c0 = ThreadCpuMs();
        list.Reload();
        QApplication::processEvents();
        runs.push_back({t.nsecsElapsed() / 1e6, ThreadCpuMs() - c0});
    }
    return Median(runs);
}

// What CourseSession::CloseItem adds for the watched stretches, on a course of 2,000 items whose
// every other media item has stretches stored already.
Timing MeasureClose(int rounds) {
    const QVector<ListedRow> listing = CourseListing::Build(GenerateCourse(40, 50));
    const QByteArray lid("bench-lid"), cid("bench-cid");
    QHash<QByteArray, WatchedSpans> stored;
    int i = 0;
    for (const ListedRow& row : listing) {
        // The order of the tests matters: i++ is reached for media items only, so i counts those,
        // and the 1st, 3rd, 5th and so on get stretches.
        if (row.item.IsSegment() || row.item.Kind() != ItemKind::Media || i++ % 2) continue;
        WatchedSpans spans(CourseProgress::LengthMs(row.item));
        spans.Add(0, CourseProgress::LengthMs(row.item) / 3);
        stored.insert(row.item.Id(), spans);
        LearnerStore::SetItemWatched(lid, cid, row.item.Id(), spans);
    }
    // Row 0 is the first segment, so row 1 is its first item, a "vid" that the loop above gave
    // stretches: the rounds merge into something stored.
    const CourseItem& item = listing.at(1).item;
    std::vector<Timing> runs;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        const double c0 = ThreadCpuMs();
        WatchedSpans spans = CourseProgress::SpansFor(item, stored);
        // The pairs move on by one each round: 0-6 and 10-12, then 1-7 and 11-13. Each round thus
        // overlaps what the one before left and still brings something new.
        spans.AddUploadPairs({{qint16(round), qint16(round + 6)}, {qint16(round + 10), qint16(round + 12)}});
        // Has to precede the completion below, which is worked out from `stored`; it also hands
        // the merged stretches to the next round.
        stored.insert(item.Id(), spans);
        LearnerStore::SetItemWatched(lid, cid, item.Id(), spans);
        // Built anew each round, so the walk over the whole listing is part of the figure.
        LearnerStore::SetCompletion(lid, cid, CourseProgress(listing, stored, nullptr).PerMille());
        runs.push_back({t.nsecsElapsed() / 1e6, ThreadCpuMs() - c0});
    }
    return Median(runs);
}
}  // namespace

int main(int argc, char** argv) {
    // QApplication picks its platform when constructed, so this must come first. A platform set by
    // the caller is kept, for runs on a real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir profile;
    // Set before anything opens the database, so that StoreCourses empties tables in the temporary
    // folder and not the user's own.
    qputenv("XDG_DATA_HOME", profile.path().toUtf8());
    QApplication app(argc, argv);
    Resources::Init();
    Startup::ApplyTheme();
    if (!OpenDatabase()) return 1;
    Settings settings;
    Theme::Build();
    QTextStream out(stdout);
    // The table contains "≤" and "×", which a locale's codec might not be able to write.
    out.setCodec("UTF-8");

    const Timing plain = MeasurePage(40, 50, 0, false, 5);
    const Timing learner = MeasurePage(40, 50, 5, true, 5);
    // Ten times the segments at the same 50 items each, so all rows grow tenfold, segment rows
    // included; 5 notes per item make the 100,000.
    const Timing plainLarge = MeasurePage(400, 50, 0, false, 3);
    const Timing learnerLarge = MeasurePage(400, 50, 5, true, 3);
    const Timing fewCourses = MeasureCourses(50, 3, profile.path());
    const Timing manyCourses = MeasureCourses(500, 3, profile.path());
    const Timing close = MeasureClose(21);

    // A missed goal is only marked in the table; the exit code stays 0.
    auto goal = [](double value, double limit) {
        return QStringLiteral("≤ %1: %2")
            .arg(limit)
            .arg(value <= limit ? QStringLiteral("met") : QStringLiteral("**missed**"));
    };
    // Compares CPU time, which other load on the machine disturbs less than wall time. Up to 12
    // passes as linear for ten times the rows: 30 ms to 330 ms is 11.0, to 390 ms is 13.0 and
    // marked.
    auto growth = [](const Timing& a, const Timing& b) {
        const double g = a.cpu > 0 ? b.cpu / a.cpu : 0;
        return QStringLiteral("%1× CPU for 10× (%2)")
            .arg(g, 0, 'f', 1)
            .arg(g <= 12 ? QStringLiteral("linear") : QStringLiteral("**faster than linear**"));
    };
    out << QStringLiteral("| measured | wall ms (GUI thread CPU ms) | goal |\n|---|---|---|\n");
    // Both texts go into a single arg() call, which fills the places in one pass, so nothing in
    // the first text can be taken for a place marker.
    out << QStringLiteral("| course page, 2,000 items, plain | %1 | %2 |\n").arg(Ms(plain), goal(plain.wall, 300));
    out << QStringLiteral("| course page, 2,000 items, progress + 10,000 notes | %1 | %2 |\n")
               .arg(Ms(learner), goal(learner.wall, 300));
    out << QStringLiteral("| course page, 20,000 items, plain | %1 | %2 |\n")
               .arg(Ms(plainLarge), growth(plain, plainLarge));
    out << QStringLiteral("| course page, 20,000 items, progress + 100,000 notes | %1 | %2 |\n")
               .arg(Ms(learnerLarge), growth(learner, learnerLarge));
    out << QStringLiteral("| courses list, 50 courses with completion | %1 | |\n").arg(Ms(fewCourses));
    out << QStringLiteral("| courses list, 500 courses with completion | %1 | %2 |\n")
               .arg(Ms(manyCourses), goal(manyCourses.wall, 150));
    out << QStringLiteral(
               "| closing an item: stretches merged and stored, completion of 2,000 items stored | %1 | %2 |\n")
               .arg(Ms(close), goal(close.wall, 5));
    return 0;
}
