// Notes in the real database of a temporary profile (kept, edited, deleted, listed by item and by
// course), the watched stretches and course places beside them, and the Markdown export.
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QtTest>

#include "core/Database.h"
#include "model/CourseListing.h"
#include "model/LearnerStore.h"
#include "model/NotesExport.h"
#include "support/TestProfile.h"

namespace {
// Writes notes and progress through `LearnerStore` and reads them back, under one `kLid` and two
// courses, so that a deletion in one course can be seen to spare the other. Each test that uses
// the database makes its own `TestProfile` first and opens the database after it. The time format
// and the Markdown export are checked without a database; the export matches notes to the rows of
// `CourseListing::Build` by item id.
const QByteArray kLid("L"), kCid("\x01", 1), kOther("\x02", 1);
QByteArray Id(const char* hex) {
    return QByteArray::fromHex(hex);
}

Note Make(const QByteArray& item, qint64 at, const QString& body) {
    Note n;
    n.item = item;
    n.at = at;
    n.body = body;
    // Both stamps start equal, so an edit at 2000 shows which of them it moves.
    n.made = n.changed = 1000;
    return n;
}

// Keeps the order of the list, so comparing bodies also checks how the store sorts.
QStringList Bodies(const QList<Note>& notes) {
    QStringList out;
    for (const Note& n : notes) out << n.body;
    return out;
}
}  // namespace

class TestNotes : public QObject {
    Q_OBJECT
private slots:
    void time_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "00:00";
        // Parts of a second are dropped, not rounded: 999 ms is still "00:00", and 3599999 ms
        // stays "59:59" without tipping into the hour.
        QTest::newRow("under a second") << qint64(999) << "00:00";
        QTest::newRow("minutes") << qint64(125000) << "02:05";
        QTest::newRow("last second before the hour") << qint64(3599999) << "59:59";
        // The hour field appears only from 3600000 ms on and is not padded, while minutes and
        // seconds keep two digits.
        QTest::newRow("an hour") << qint64(3600000) << "1:00:00";
        QTest::newRow("past an hour") << qint64(3723000) << "1:02:03";
        QTest::newRow("ten hours") << qint64(36005000) << "10:00:05";
        QTest::newRow("no moment") << qint64(Note::kNoMoment) << "";
    }
    void time() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(Note::Time(ms), text);
    }

    void keepEditDelete() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        // The later moment is stored first, so the order expected below can come only from sorting
        // by moment, not from insertion.
        const qint64 late = LearnerStore::AddNote(kLid, kCid, Make(Id("01"), 90000, QStringLiteral("later")));
        const qint64 early = LearnerStore::AddNote(kLid, kCid, Make(Id("01"), 5000, QStringLiteral("earlier")));
        const qint64 pinned =
            LearnerStore::AddNote(kLid, kCid, Make(Id("01"), Note::kNoMoment, QStringLiteral("whole")));
        const qint64 rtl = LearnerStore::AddNote(kLid, kCid, Make(Id("02"), 1000, QStringLiteral("یادداشت ۱")));
        // Holds a quote and SQL words; it has to come back letter for letter, as plain text of the
        // note.
        const QString hostile = QStringLiteral("x'); DROP TABLE notes; --");
        // Uses the same item id as the notes above but in the other course, so a query that forgot
        // the course would return it among them.
        QVERIFY(LearnerStore::AddNote(kLid, kOther, Make(Id("01"), 1000, hostile)) > 0);
        QVERIFY(late > 0 && early > 0 && pinned > 0 && rtl > 0);

        // A note without a moment comes first, then the others by rising moment.
        QCOMPARE(Bodies(LearnerStore::ItemNotes(kLid, kCid, Id("01"))), QStringList({"whole", "earlier", "later"}));
        QCOMPARE(Bodies(LearnerStore::ItemNotes(kLid, kCid, Id("02"))), QStringList({"یادداشت ۱"}));
        QCOMPARE(LearnerStore::CourseNotes(kLid, kCid).size(), 4);
        QCOMPARE(Bodies(LearnerStore::CourseNotes(kLid, kOther)), QStringList({hostile}));

        QVERIFY(LearnerStore::EditNote(early, QStringLiteral("edited"), 2000));
        const QList<Note> after = LearnerStore::ItemNotes(kLid, kCid, Id("01"));
        // Index 1 is the edited note, after "whole". Its moment is unchanged, so it keeps its
        // place; only the body and `changed` are new.
        QCOMPARE(after.at(1).body, QStringLiteral("edited"));
        QCOMPARE(after.at(1).made, qint64(1000));
        QCOMPARE(after.at(1).changed, qint64(2000));
        QCOMPARE(after.at(1).at, qint64(5000));

        QVERIFY(LearnerStore::DeleteNote(late));
        QVERIFY(!LearnerStore::DeleteNote(late));  // already gone
        // Editing a deleted note reports failure and must not bring it back, which the list below
        // confirms.
        QVERIFY(!LearnerStore::EditNote(late, QStringLiteral("ghost"), 3000));
        QCOMPARE(Bodies(LearnerStore::ItemNotes(kLid, kCid, Id("01"))), QStringList({"whole", "edited"}));

        // The course's notes go with it, another course's stay.
        QVERIFY(LearnerStore::DeleteCourseNotes(kLid, kCid));
        QVERIFY(LearnerStore::CourseNotes(kLid, kCid).isEmpty());
        QCOMPARE(LearnerStore::CourseNotes(kLid, kOther).size(), 1);

        // Reopened: what was kept is there.
        TestProfile::CloseDefaultConnection();
        // `profile` is still alive, so this opens the same database again, and the note must have
        // outlived the old connection.
        QVERIFY(OpenDatabase());
        QCOMPARE(Bodies(LearnerStore::CourseNotes(kLid, kOther)), QStringList({hostile}));
    }

    void watchedAndPlace() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        WatchedSpans spans(200000);
        spans.Add(0, 30000);
        spans.Add(100000, 150000);
        QVERIFY(LearnerStore::SetItemWatched(kLid, kCid, Id("01"), spans));
        WatchedSpans other(100000);
        other.MarkWatched();
        QVERIFY(LearnerStore::SetItemWatched(kLid, kCid, Id("02"), other));
        // Same item id, other course, shorter length: if the course were not part of the key, this
        // would replace the first row and the length read below would be 100000.
        QVERIFY(LearnerStore::SetItemWatched(kLid, kOther, Id("01"), other));

        const WatchedSpans back = LearnerStore::ItemWatched(kLid, kCid, Id("01"));
        QCOMPARE(back.Length(), qint64(200000));
        // 30000 + 50000: the gap between the two stretches is not counted.
        QCOMPARE(back.WatchedMs(), qint64(80000));
        QCOMPARE(LearnerStore::CourseWatched(kLid, kCid).size(), 2);
        QVERIFY(LearnerStore::CourseWatched(kLid, kCid).value(Id("02")).IsWatched());

        // Watched stretches alone make no course place; until a completion is set, it reads as -1,
        // which differs from a true 0.
        QCOMPARE(LearnerStore::CoursePlace(kLid, kCid).perMille, -1);
        QVERIFY(LearnerStore::SetLastItem(kLid, kCid, Id("02")));
        QVERIFY(LearnerStore::SetCourseRate(kLid, kCid, 150));
        QVERIFY(LearnerStore::SetCompletion(kLid, kCid, 420));
        // The last item is set again after rate and completion, so a setter that rewrote the whole
        // row would lose the 150 or the 420 checked below.
        QVERIFY(LearnerStore::SetLastItem(kLid, kCid, Id("01")));
        const LearnerStore::Place place = LearnerStore::CoursePlace(kLid, kCid);
        QCOMPARE(place.item, Id("01"));
        QCOMPARE(place.rate, 150);
        QCOMPARE(place.perMille, 420);
        // The map is keyed by `kLid` and course joined into one byte array, in that order.
        QCOMPARE(LearnerStore::Completions().value(kLid + kCid, -1), 420);
        QVERIFY(!LearnerStore::Completions().contains(kLid + kOther));

        // Clears the stretches and the place together, for this course only.
        QVERIFY(LearnerStore::DeleteCourseProgress(kLid, kCid));
        QVERIFY(LearnerStore::CourseWatched(kLid, kCid).isEmpty());
        QCOMPARE(LearnerStore::CoursePlace(kLid, kCid).item, QByteArray());
        QCOMPARE(LearnerStore::CourseWatched(kLid, kOther).size(), 1);
    }

    // The fixture: two segments, an item before either, notes out of order, one past an hour, one
    // without a moment, one of several lines, two of items no longer listed (kept after the listed
    // ones, under a heading of their own), a heading with a line break in it.
    void exportMarkdown() {
        // In a raw string the `\n` stays as two characters, and the JSON parser turns it into the
        // line break the heading has to cope with.
        const char* json = R"([
            {"type":"vid","_id":"00","name":"Welcome","stat":1,"time":60000,"cdn":[1]},
            {"type":"seg","_id":"50","name":"Basics","stat":1},
            {"type":"vid","_id":"01","name":"First\nsteps","stat":1,"time":5000000,"cdn":[1]},
            {"type":"vid","_id":"02","name":"Quiet","stat":1,"time":60000,"cdn":[1]},
            {"type":"seg","_id":"51","name":"Deeper","stat":1},
            {"type":"exm","_id":"e1","name":"Check","stat":1}])";
        const QVector<ListedRow> rows = CourseListing::Build(QJsonDocument::fromJson(json).array());
        QList<Note> notes{Make(Id("01"), 3723000, QStringLiteral("past the hour")),
                          Make(Id("01"), 65000, QStringLiteral("two\nlines")),
                          Make(Id("e1"), Note::kNoMoment, QStringLiteral("question 3 was tricky")),
                          Make(Id("00"), 0, QStringLiteral("hello")),
                          Make(Id("99"), 1000, QStringLiteral("orphan")),
                          Make(Id("98"), Note::kNoMoment, QStringLiteral("<b>gone</b> page"))};
        // Segments take no number, but an item without notes does: "Quiet" is left out as number
        // 3, so "Check" is 4. Further lines of a note are indented by two spaces to stay inside
        // its list entry, and HTML in a body is passed on unchanged.
        const QString expected = QStringLiteral(
            "# Course: one\n"
            "\n### 1. Welcome\n\n"
            "- **00:00** hello\n"
            "\n## Basics\n"
            "\n### 2. First steps\n\n"
            "- **01:05** two\n  lines\n"
            "- **1:02:03** past the hour\n"
            "\n## Deeper\n"
            "\n### 4. Check\n\n"
            "- question 3 was tricky\n"
            "\n## No longer in the course\n\n"
            "- <b>gone</b> page\n"
            "- **00:01** orphan\n");
        // A line break in the title becomes a space, as a Markdown heading ends with its line.
        QCOMPARE(NotesExport::Markdown(QStringLiteral("Course:\none"), rows, notes), expected);
        // Without notes only the title remains; no segment or item gets an empty heading.
        QCOMPARE(NotesExport::Markdown(QStringLiteral("Empty"), rows, {}), QStringLiteral("# Empty\n"));
    }
};

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
