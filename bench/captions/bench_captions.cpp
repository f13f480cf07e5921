// Captions without widgets, against their goals: a three-hour lecture's cues in at most 2 MB once
// read; one hour of cues indexed in at most 50 ms; a search over a course of 200 one-hour lectures in
// at most 30 ms per query, cold (a fresh connection and the database file dropped from the page cache)
// and warm. The cues are generated: a cue every three seconds of eight to fourteen words drawn from a
// vocabulary of Latin and Farsi words with a Zipf-like spread, some in italics or with a speaker.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include "core/Database.h"
#include "model/CaptionReader.h"
#include "model/CueIndex.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("5f1e0c2a9b3d4e6f7a8b9c0d");
const QByteArray kCid = QByteArray::fromHex("6a1e0c2a9b3d4e6f7a8b9c0e");

QStringList Vocabulary() {
    static const char* const syllables[] = {"ka",  "lo",  "mi", "ver", "sta", "tion", "ne", "ru",  "pe",  "dis",
                                            "con", "gra", "fi", "mo",  "tra", "sel",  "en", "qui", "bar", "ol"};
    static const char* const farsi[] = {"کتاب", "یادگیری", "می‌خواهم", "دانشگاه", "ریاضی", "معادله",
                                        "درس",  "مثال"};
    QRandomGenerator random(7);
    QStringList words;
    for (const char* f : farsi) words << QString::fromUtf8(f);
    while (words.size() < 4000) {
        QString w;
        for (int s = 1 + random.bounded(4); s > 0; --s) w += QLatin1String(syllables[random.bounded(20)]);
        if (random.bounded(40) == 0) w += QStringLiteral("é");
        words << w;
    }
    return words;
}

QString Time(int ms) {
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QByteArray Lecture(int hours, quint32 seed, const QStringList& words) {
    QRandomGenerator random(seed);
    QString out = QStringLiteral("WEBVTT\n\n");
    for (int start = 0; start < hours * 3600000; start += 3000) {
        out += Time(start) + QStringLiteral(" --> ") + Time(start + 2500) + QLatin1Char('\n');
        const int count = 8 + random.bounded(7);
        QString line;
        if (random.bounded(10) == 0) line += QStringLiteral("<v Lecturer>");
        for (int w = 0; w < count; ++w) {
            // Zipf-like: a handful of words in most cues, most words rare.
            const double u = random.generateDouble();
            const int index = std::min(int(words.size()) - 1, int(std::pow(words.size(), u)) - 1);
            if (w == count / 2) line += QLatin1Char('\n');
            else if (w) line += QLatin1Char(' ');
            line += random.bounded(20) == 0 ? QStringLiteral("<i>") + words.at(index) + QStringLiteral("</i>")
                                            : words.at(index);
        }
        out += line + QStringLiteral("\n\n");
    }
    return out.toUtf8();
}

double Median(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double Max(const QVector<double>& v) {
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

void Figure(const char* name, double value, const char* unit, double goal) {
    std::printf("%-58s %9.2f %-3s goal <= %-6g %s\n", name, value, unit, goal, value <= goal ? "ok" : "OVER");
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A fresh connection on a database file whose pages the kernel no longer caches.
void ColdOpen(const QString& file) {
    if (QSqlDatabase::contains(QSqlDatabase::defaultConnection)) {
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    OpenDatabase();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QStringList words = Vocabulary();

    // Memory: what the reader's cues of three hours hold, measured by the allocator.
    {
        const QByteArray file = Lecture(3, 1, words);
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        CaptionReader::Result r = CaptionReader::Read(file);
        const size_t after = mallinfo2().uordblks;
        std::printf("three-hour lecture: %d cues from %d KiB of WebVTT (%s)\n", int(r.cues.size()),
                    int(file.size() / 1024), CaptionReader::FaultName(r.fault));
        Figure("memory of a three-hour lecture's cues (MiB)", double(after - before) / (1024 * 1024), "MiB", 2);
    }

    if (!OpenDatabase()) {
        std::fprintf(stderr, "bench_captions: no database\n");
        return 1;
    }
    QVector<double> index, indexCpu;
    QElapsedTimer clock;
    for (int lecture = 0; lecture < 200; ++lecture) {
        const CaptionReader::Result r = CaptionReader::Read(Lecture(1, 100 + lecture, words));
        const QByteArray mid = QByteArray::fromHex("0affe1d2c3b4a596877869") + char(lecture);
        const double cpu = CpuMs();
        clock.start();
        if (!CueIndex::IndexTrack({kLid, kCid, mid, QStringLiteral("en"), 0}, r.cues)) {
            std::fprintf(stderr, "bench_captions: indexing failed\n");
            return 1;
        }
        index << clock.nsecsElapsed() / 1e6;
        indexCpu << CpuMs() - cpu;
    }
    std::printf("indexed 200 one-hour lectures of 1200 cues each\n");
    Figure("index one hour of cues, median of 200 (ms)", Median(index), "ms", 50);
    {
        QVector<double> sorted = index;
        std::sort(sorted.begin(), sorted.end());
        Figure("index one hour of cues, 9 in 10 of 200 within (ms)", sorted.at(sorted.size() * 9 / 10), "ms", 50);
    }
    Figure("index one hour of cues, slowest of 200 (ms)", Max(index), "ms", 50);
    // What the machine's other work and the disk's syncs (the database syncs fully) add is the rest.
    Figure("index one hour of cues, processor time, median (ms)", Median(indexCpu), "ms", 50);
    Figure("index one hour of cues, processor time, slowest (ms)", Max(indexCpu), "ms", 50);
    {
        const CaptionReader::Result r = CaptionReader::Read(Lecture(1, 100, words));
        const QByteArray mid = QByteArray::fromHex("0affe1d2c3b4a596877869") + char(0);
        clock.start();
        CueIndex::IndexTrack({kLid, kCid, mid, QStringLiteral("en"), 0}, r.cues);
        Figure("index one hour again, replacing its rows, 200 hours held (ms)", clock.nsecsElapsed() / 1e6, "ms", 50);
    }

    const QString file = DatabaseFolder() + QStringLiteral("/vx5.db");
    const QStringList queries = {
        words.at(0),                                   // the commonest word
        words.at(3) + QLatin1Char(' ') + words.at(5),  // two common words
        words.at(120),                                 // a middling word
        words.at(3999),                                // a rare word
        words.at(2500) + QLatin1Char(' ') + words.at(17),
        QStringLiteral("a"),         // the first letter typed
        words.at(40).left(3),        // a start of a word being typed
        QStringLiteral("میخواهم "),  // Farsi without the non-joiner
        QStringLiteral("كتاب "),     // Arabic kaf for the Persian one
        QStringLiteral("zzzzqx "),   // nowhere
    };
    QVector<double> cold, warm;
    int hits = 0;
    for (const QString& q : queries) {
        ColdOpen(file);
        clock.start();
        hits += CueIndex::Find(kLid, kCid, q, 200).size();
        cold << clock.nsecsElapsed() / 1e6;
        for (int round = 0; round < 5; ++round) {
            clock.start();
            CueIndex::Find(kLid, kCid, q, 200);
            warm << clock.nsecsElapsed() / 1e6;
        }
    }
    std::printf("%d queries, %d hits in all (at most 200 each)\n", int(queries.size()), hits);
    Figure("search 200 hours, cold, median (ms)", Median(cold), "ms", 30);
    Figure("search 200 hours, cold, slowest (ms)", Max(cold), "ms", 30);
    Figure("search 200 hours, warm, median (ms)", Median(warm), "ms", 30);
    Figure("search 200 hours, warm, slowest (ms)", Max(warm), "ms", 30);
    {
        const QByteArray mid = QByteArray::fromHex("0affe1d2c3b4a596877869") + char(1);
        clock.start();
        CueIndex::RemoveTrack({kLid, kCid, mid, QStringLiteral("en"), 0});
        Figure("remove one hour's rows, 200 hours held (ms)", clock.nsecsElapsed() / 1e6, "ms", 50);
    }
    return 0;
}
