// A short, deterministic stand-in for the fuzz run inside the normal test suite: the seeds, the inputs
// of earlier findings (tests/fuzz/regressions/<target>/) and a few thousand mutations of them go
// through every fuzz target, whose own checks abort on a violation.
#include <QtTest>
#include <cstdint>

#include "Seeds.h"

// Each target needs its own name here, because one program cannot link several functions called
// LLVMFuzzerTestOneInput.
extern "C" int FuzzVexaHeaderOne(const uint8_t* data, size_t size);
extern "C" int FuzzCourseDocOne(const uint8_t* data, size_t size);
extern "C" int FuzzPictureNameOne(const uint8_t* data, size_t size);
extern "C" int FuzzRefreshReplyOne(const uint8_t* data, size_t size);
extern "C" int FuzzUpdateReplyOne(const uint8_t* data, size_t size);
extern "C" int FuzzPermissionOne(const uint8_t* data, size_t size);
extern "C" int FuzzCaptionsOne(const uint8_t* data, size_t size);

namespace {
using Target = int (*)(const uint8_t*, size_t);

// Flips, cuts, duplicates and splices bytes with a fixed generator, so every run sees the same inputs.
QByteArray Mutate(QByteArray input, QRandomGenerator& random, const QList<QByteArray>& pool) {
    // One to four steps. The size is read again in each step, since the step before may have
    // changed it, down to zero.
    const int steps = 1 + random.bounded(4);
    for (int s = 0; s < steps; ++s) {
        const int n = input.size();
        switch (random.bounded(6)) {
        case 0:
            if (n) input[random.bounded(n)] = char(random.bounded(256));
            break;
        case 1:
            if (n) input.truncate(random.bounded(n));
            break;
        case 2:
            // An empty input gains its first byte here; bounded() needs a limit above zero.
            input.insert(n ? random.bounded(n) : 0, char(random.bounded(256)));
            break;
        case 3:
            if (n > 1) {
                // The piece stays inside the input: with n = 5 and from = 3, length is 1 or 2.
                const int from = random.bounded(n), length = random.bounded(n - from) + 1;
                input.insert(random.bounded(n), input.mid(from, length));
            }
            break;
        case 4: {
            const QByteArray& other = pool.at(random.bounded(pool.size()));
            // Joins a head of the input, possibly empty, to the tail of a random seed.
            input =
                input.left(n ? random.bounded(n) : 0) + other.mid(other.isEmpty() ? 0 : random.bounded(other.size()));
            break;
        }
        default:
            if (n) input.remove(random.bounded(n), 1);
        }
    }
    return input;
}
}  // namespace
// Lets the function pointer type serve as a test data column.
Q_DECLARE_METATYPE(Target)

class TestFuzzReplay : public QObject {
    Q_OBJECT
private slots:
    void replay_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QList<QByteArray>>("seeds");
        QTest::addColumn<QString>("name");  // the target's folder of regression inputs
        // The Target(...) conversion gives the cell exactly the column's type. The last cell must
        // match the folder name under the regressions directory.
        QTest::newRow("media file header") << Target(FuzzVexaHeaderOne) << FuzzSeeds::Headers() << "vexaheader";
        QTest::newRow("course documents") << Target(FuzzCourseDocOne) << FuzzSeeds::CourseDocuments() << "coursedoc";
        QTest::newRow("picture and file names")
            << Target(FuzzPictureNameOne) << FuzzSeeds::PictureNames() << "picturename";
        QTest::newRow("refresh replies") << Target(FuzzRefreshReplyOne) << FuzzSeeds::RefreshReplies()
                                         << "refreshreply";
        QTest::newRow("update replies") << Target(FuzzUpdateReplyOne) << FuzzSeeds::UpdateReplies() << "updatereply";
        QTest::newRow("exam permission replies")
            << Target(FuzzPermissionOne) << FuzzSeeds::PermissionReplies() << "permission";
        QTest::newRow("caption files") << Target(FuzzCaptionsOne) << FuzzSeeds::CaptionFiles() << "captions";
    }
    void replay() {
        QFETCH(Target, target);
        QFETCH(QList<QByteArray>, seeds);
        QFETCH(QString, name);
        // Mutate() and the seed choice below draw an index from this list, which an empty one
        // cannot give.
        QVERIFY(!seeds.isEmpty());
        QVERIFY(QDir(QStringLiteral(VX_FUZZ_REGRESSIONS)).exists());
        QRandomGenerator random(20260501);
        int runs = 0;
        for (const QByteArray& input : FuzzSeeds::Regressions(QStringLiteral(VX_FUZZ_REGRESSIONS), name)) {
            // A broken property aborts inside the target and ends the whole test program; the
            // comparison itself checks just the return value.
            QCOMPARE(target(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size())), 0);
            ++runs;
        }
        const int regressions = runs;
        for (const QByteArray& seed : seeds) {
            QCOMPARE(target(reinterpret_cast<const uint8_t*>(seed.constData()), size_t(seed.size())), 0);
            ++runs;
        }
        // Each round starts from an untouched seed, so mutations do not pile up. Regression inputs
        // are replayed as they are and are not in the pool.
        for (int i = 0; i < 20000; ++i) {
            const QByteArray input = Mutate(seeds.at(random.bounded(seeds.size())), random, seeds);
            QCOMPARE(target(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size())), 0);
            ++runs;
        }
        // Confirms that all three loops ran in full: 3 seeds and no regressions make 20003 runs.
        QCOMPARE(runs, regressions + seeds.size() + 20000);
    }
};

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "tst_fuzzreplay.moc"
