/*
 * Checks how the JSON of courses and packages is read, how its items are listed and numbered,
 * which file names and paths come out of it, and how times and HTML are judged for display. Most
 * tests are tables: a function ending in _data fills the rows, and its partner runs once for each.
 * Results are usually flattened into a string, so that a row can state its whole expectation as
 * text. Malformed input is expected to give zeros, empty strings or empty lists, not an error. The
 * tests share no state and create no files, so their order does not matter.
 */
#include <QGuiApplication>
#include <QJsonDocument>
#include <QtTest>
#include <functional>

#include "library/RowText.h"
#include "model/CaptionFiles.h"
#include "model/CourseFiles.h"
#include "model/CourseInfo.h"
#include "model/CourseItem.h"
#include "model/CourseListing.h"
#include "model/Ids.h"
#include "model/JsonRead.h"
#include "model/PackageInfo.h"
#include "model/PackageState.h"

namespace {
// Text that does not parse, or whose root is not an object, gives an empty object, so a typing
// mistake in a literal shows up as missing members.
QJsonObject Object(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

// One text per listed row: "seg NAME" for segments, "N type" for rows, then " gate=N" with the
// number of the gating exam and " in=NAME" with the segment's name.
QString Describe(const QVector<ListedRow>& rows) {
    // Turning the list into one line lets a single comparison cover order, numbering, gates and
    // segments. "3 txt gate=2 in=S" is the third numbered row, a text in segment S that waits for
    // exam 2.
    QStringList out;
    for (const ListedRow& row : rows) {
        // Segments take no number and are printed without gate or parent, so the tests say nothing
        // about those fields on a segment.
        if (row.item.IsSegment()) {
            out << QStringLiteral("seg ") + row.item.Name();
            continue;
        }
        QString text = QString::number(row.number) + QLatin1Char(' ') + row.item.Type();
        // Both gate and segment are positions in this same list, with a negative value for none.
        // The position is not the printed number, because segments take up positions too; the
        // number has to be looked up in the gating row.
        if (row.gate >= 0) text += QStringLiteral(" gate=") + QString::number(rows.at(row.gate).number);
        if (row.segment >= 0) text += QStringLiteral(" in=") + rows.at(row.segment).item.Name();
        out << text;
    }
    return out.join(QStringLiteral(" | "));
}
}  // namespace

// QtTest runs the private slots in the order of declaration and does not treat a _data slot as a
// test of its own. It finds the table by name, so the two must be renamed together.
class TestCourseDocument : public QObject {
    Q_OBJECT
private slots:
    void readingRules_data();
    void readingRules();
    void identifiers_data();
    void identifiers();
    void itemValues_data();
    void itemValues();
    void listing_data();
    void listing();
    void pictureNames_data();
    void pictureNames();
    void captionNames_data();
    void captionNames();
    void captionLanguages();
    void textPictures_data();
    void textPictures();
    void prefetchWalk();
    void packageState();
    void packageToken_data();
    void packageToken();
    void brokenDocuments();
    void clockText_data();
    void clockText();
    void visibleText_data();
    void visibleText();
};

// The rule behind these rows is that a value of the wrong type or out of range reads as the
// default, 0 or an empty string. Nothing is rounded, clamped or converted from another type.
void TestCourseDocument::readingRules_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reading");  // "int", "int64" or "string"
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << QByteArray(R"({"v": 42})") << "int"
                             << "42";
    // What counts is the value and not its spelling: 7.0 and 1e3 are whole numbers and are
    // accepted, while 49.5 is refused and not cut to 49.
    QTest::newRow("integral float") << QByteArray(R"({"v": 7.0})") << "int"
                                    << "7";
    QTest::newRow("exponent") << QByteArray(R"({"v": 1e3})") << "int"
                              << "1000";
    QTest::newRow("fraction") << QByteArray(R"({"v": 49.5})") << "int"
                              << "0";
    QTest::newRow("true is not 1") << QByteArray(R"({"v": true})") << "int"
                                   << "0";
    QTest::newRow("numeric string") << QByteArray(R"({"v": "5"})") << "int"
                                    << "0";
    QTest::newRow("null") << QByteArray(R"({"v": null})") << "int"
                          << "0";
    QTest::newRow("absent") << QByteArray(R"({})") << "int"
                            << "0";
    // The limits themselves are still read. One above the maximum gives 0, neither wrapped to a
    // negative number nor held at the maximum.
    QTest::newRow("int32 max") << QByteArray(R"({"v": 2147483647})") << "int"
                               << "2147483647";
    QTest::newRow("int32 min") << QByteArray(R"({"v": -2147483648})") << "int"
                               << "-2147483648";
    QTest::newRow("above int32") << QByteArray(R"({"v": 2147483648})") << "int"
                                 << "0";
    // 3 * 1024^3 is 3221225472, above the 2147483647 an int32 can hold, so sizes like this need
    // the 64-bit reader.
    QTest::newRow("3 GiB as 64-bit") << QByteArray(R"({"v": 3221225472})") << "int64"
                                     << "3221225472";
    QTest::newRow("5 TB as 64-bit") << QByteArray(R"({"v": 5000000000000})") << "int64"
                                    << "5000000000000";
    QTest::newRow("64-bit fraction") << QByteArray(R"({"v": 3221225472.5})") << "int64"
                                     << "0";
    // The largest signed 64-bit value is about 9.22e18, so 1e19 does not fit and reads as 0.
    QTest::newRow("beyond 64-bit") << QByteArray(R"({"v": 1e19})") << "int64"
                                   << "0";
    QTest::newRow("string") << QByteArray(R"({"v": "x"})") << "string"
                            << "x";
    QTest::newRow("number as string") << QByteArray(R"({"v": 5})") << "string"
                                      << "";
    QTest::newRow("array as string") << QByteArray(R"({"v": ["x"]})") << "string"
                                     << "";
}

// The reading column selects the function under test. Numbers are turned into text so that
// integer, 64-bit and string rows can share one expected column.
void TestCourseDocument::readingRules() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reading);
    QFETCH(QString, expected);
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    const QString key = QStringLiteral("v");
    QString got;
    if (reading == QLatin1String("int")) got = QString::number(JsonRead::Int(o, key));
    if (reading == QLatin1String("int64")) got = QString::number(JsonRead::Int64(o, key));
    if (reading == QLatin1String("string")) got = JsonRead::String(o, key);
    QCOMPARE(got, expected);
}

// Parsing is lenient: characters that are not hex digits are dropped first, and the remaining
// digits are paired from the right.
void TestCourseDocument::identifiers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("mixed case") << "0A0b" << QByteArray("\x0a\x0b", 2);
    QTest::newRow("24 digits") << "5f1e0c2a9b3d4e6f7a8b9c0d" << QByteArray::fromHex("5f1e0c2a9b3d4e6f7a8b9c0d");
    // With three digits the first byte takes only one of them: "abc" is read as 0a bc, not ab 0c.
    QTest::newRow("odd count: leading half byte") << "abc" << QByteArray("\x0a\xbc", 2);
    QTest::newRow("non-hex skipped") << "zz0A-0b!" << QByteArray("\x0a\x0b", 2);
    // The middle character is a digit, but not an ASCII one. It is skipped like any other non-hex
    // character, and "0a" remains as one byte.
    QTest::newRow("non-Latin-1 skipped") << QString::fromUtf8("0\u06F1a") << QByteArray("\x0a", 1);
    QTest::newRow("empty") << "" << QByteArray();
    // The count in the constructor keeps both zero bytes. An identifier of zeros is two bytes long
    // and differs from an empty one.
    QTest::newRow("zero bytes kept") << "0000" << QByteArray(2, '\0');
}

void TestCourseDocument::identifiers() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Ids::FromHex(text), bytes);
    // The way back is compared with the bytes and not with the input text, because spelling is not
    // kept: "0A0b" comes back as "0a0b".
    QCOMPARE(Ids::ToHex(bytes), QString::fromLatin1(bytes.toHex()));
}

// The field column names an entry of the table in itemValues, and expected is the text that entry
// produces. A new field needs an entry there first.
void TestCourseDocument::itemValues_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // The unit of time depends on the type. Media give milliseconds, so 90000 becomes 90, and
    // 59999 is cut to 59 and not rounded to 60. Text types give minutes, so 5 becomes 300.
    QTest::newRow("video time in ms") << QByteArray(R"({"type":"vid","time":90000})") << "seconds"
                                      << "90";
    QTest::newRow("video ms truncated") << QByteArray(R"({"type":"vid","time":59999})") << "seconds"
                                        << "59";
    QTest::newRow("text time in minutes") << QByteArray(R"({"type":"txt","time":5})") << "seconds"
                                          << "300";
    QTest::newRow("dls is text") << QByteArray(R"({"type":"dls","time":2})") << "seconds"
                                 << "120";
    // An exam takes its time, in minutes, from its own rules: 2 becomes 120 seconds, and the 999
    // on the item is ignored.
    QTest::newRow("exam time from its rules")
        << QByteArray(R"({"type":"exm","time":999,"exam":{"time":2}})") << "seconds"
        << "120";
    QTest::newRow("negative exam time is untimed") << QByteArray(R"({"type":"exm","exam":{"time":-5}})") << "seconds"
                                                   << "0";
    // The limit is 7 * 24 * 3600 = 604800 seconds. The minutes here are the int32 maximum, which
    // would overflow 32 bits if multiplied by 60 before being limited. The next row, 10080
    // minutes, reaches the limit exactly.
    QTest::newRow("exam time beyond a week is a week")
        << QByteArray(R"({"type":"exm","exam":{"time":2147483647}})") << "seconds"
        << "604800";
    QTest::newRow("exam time of a week") << QByteArray(R"({"type":"exm","exam":{"time":10080}})") << "seconds"
                                         << "604800";
    QTest::newRow("segment has no time") << QByteArray(R"({"type":"seg","time":60})") << "seconds"
                                         << "0";
    // Exam rules go through the same strict reading as other numbers: a fraction or a boolean
    // gives 0, and rules that are not an object give the defaults.
    QTest::newRow("mark 49.5 reads 0") << QByteArray(R"({"type":"exm","exam":{"mark":49.5}})") << "mark"
                                       << "0";
    QTest::newRow("mark 50") << QByteArray(R"({"type":"exm","exam":{"mark":50}})") << "mark"
                             << "50";
    QTest::newRow("preq true reads 0") << QByteArray(R"({"type":"exm","exam":{"preq":true}})") << "preq"
                                       << "0";
    QTest::newRow("exam rules not an object") << QByteArray(R"({"type":"exm","exam":[1]})") << "preq"
                                              << "0";
    // The name comes from the parsed identifier and not from the text in the document, so
    // upper-case digits end up in lower case. The low variant puts an L before the extension.
    QTest::newRow("id 0A0b names 0a0b.vexa") << QByteArray(R"({"type":"vid","_id":"0A0b"})") << "file"
                                             << "0a0b.vexa";
    QTest::newRow("low file name") << QByteArray(R"({"type":"vid","_id":"0aff"})") << "lowfile"
                                   << "0affL.vexa";
    QTest::newRow("no id") << QByteArray(R"({"type":"vid"})") << "file"
                           << ".vexa";
    // Asking for the low variant is only a wish. It is granted when the second size is above zero,
    // as in the next row; here that size is 0, so variant 0 is used.
    QTest::newRow("size [1000,0] with vlow uses normal")
        << QByteArray(R"({"type":"vid","size":[1000,0],"cdn":[1,1]})") << "variant(vlow)"
        << "0";
    QTest::newRow("size [1000,500] with vlow uses low")
        << QByteArray(R"({"type":"vid","size":[1000,500],"cdn":[1,1]})") << "variant(vlow)"
        << "1";
    QTest::newRow("size [1000,500] without vlow") << QByteArray(R"({"type":"vid","size":[1000,500]})") << "variant"
                                                  << "0";
    // Both sizes are above 2147483647, so this row fails if either one passes through an int32 on
    // the way.
    QTest::newRow("lecture over 2 GiB") << QByteArray(R"({"type":"vid","size":[3221225472,2500000000]})") << "sizes"
                                        << "3221225472,2500000000";
    QTest::newRow("size absent") << QByteArray(R"({"type":"vid"})") << "sizes"
                                 << "0,0";
    QTest::newRow("size of strings") << QByteArray(R"({"type":"vid","size":["10","20"]})") << "sizes"
                                     << "0,0";
    // A short array is not an error: the missing second size reads as 0, which also means there is
    // no low variant to choose.
    QTest::newRow("one size only") << QByteArray(R"({"type":"aud","size":[77]})") << "sizes"
                                   << "77,0";
    QTest::newRow("host masks") << QByteArray(R"({"type":"vid","cdn":[3,12]})") << "cdn"
                                << "3,12";
    QTest::newRow("aud is audio") << QByteArray(R"({"type":"aud"})") << "audio"
                                  << "1";
    QTest::newRow("vid is not audio") << QByteArray(R"({"type":"vid"})") << "audio"
                                      << "0";
    // Chapters stay in document order, even though 60 comes before 5. The third has no name and a
    // string for its time, and is still kept, as "@0".
    QTest::newRow("chapters in order") << QByteArray(R"({"type":"vid","items":[{"name":"b","time":60},
                                           {"name":"a","time":5},{"time":"9"}]})")
                                       << "chapters"
                                       << "b@60,a@5,@0";
    // The option 3 is not a string. It becomes an empty option instead of vanishing, which is the
    // slash at the end, so the positions of the options do not shift. The imgs row below keeps its
    // places in the same way.
    QTest::newRow("questions") << QByteArray(R"({"type":"exm","items":[{"_id":"0102","desc":"Q","img":"q.png",
                                   "opts":["right","wrong",3]}]})")
                               << "questions"
                               << "0102:Q:q.png:right/wrong/";
    QTest::newRow("name not a string") << QByteArray(R"({"type":"vid","name":12})") << "name"
                                       << "";
    QTest::newRow("imgs mixed") << QByteArray(R"({"type":"txt","imgs":["a.png",1,"b.png"]})") << "imgs"
                                << "a.png,,b.png";
    QTest::newRow("no caption tracks") << QByteArray(R"({"type":"vid","cdn":[1]})") << "captions"
                                       << "";
    QTest::newRow("caption tracks in document order")
        << QByteArray(R"({"type":"vid","captions":[{"lang":"fa","file":"0aff.fa.vtt"},
                         {"lang":"pt-BR","file":"Lecture 1 (pt).VTT"}]})")
        << "captions"
        << "fa:0aff.fa.vtt,pt-BR:Lecture 1 (pt).VTT";
    // Entries fall out for a path in the name, a wrong or missing extension, a bad, empty or
    // absent language, or not being an object. A refused entry does not use up its language:
    // en.vtt is taken although three "en" entries failed before it. After that the language is
    // taken, and second.vtt is dropped.
    QTest::newRow("caption tracks that cannot be used are left out")
        << QByteArray(R"({"type":"aud","captions":[{"lang":"en","file":"../../.bashrc.vtt"},
                         {"lang":"en","file":"a/b.vtt"},{"lang":"en","file":"en.srt"},{"lang":"english","file":"e.vtt"},
                         {"lang":"","file":"x.vtt"},{"file":"y.vtt"},"fa.vtt",7,{"lang":"de","file":".vtt"},
                         {"lang":"en","file":"en.vtt"},{"lang":"en","file":"second.vtt"}]})")
        << "captions"
        << "en:en.vtt";
    QTest::newRow("captions not an array")
        << QByteArray(R"({"type":"vid","captions":{"lang":"en","file":"e.vtt"}})") << "captions"
        << "";
    // The entry itself is fine. It is left out because of the item's type, as captions are read
    // for media only.
    QTest::newRow("captions of a text page are not read")
        << QByteArray(R"({"type":"txt","captions":[{"lang":"en","file":"e.vtt"}]})") << "captions"
        << "";
}

void TestCourseDocument::itemValues() {
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const CourseItem item = CourseItem::Read(QJsonDocument::fromJson(json).object());
    // Maps each field name to a function, so that only the value a row asks for is computed. The
    // functions capture item by reference, which holds because they are called before this
    // function returns.
    const QHash<QString, std::function<QString()>> fields = {
        {"seconds", [&] { return QString::number(item.Seconds()); }},
        {"mark", [&] { return QString::number(item.Exam().mark); }},
        {"preq", [&] { return QString::number(item.Exam().preq); }},
        {"file", [&] { return CourseFiles::MediaFileName(item, false); }},
        {"lowfile", [&] { return CourseFiles::MediaFileName(item, true); }},
        {"variant(vlow)", [&] { return QString::number(item.Variant(true)); }},
        {"variant", [&] { return QString::number(item.Variant(false)); }},
        {"sizes", [&] { return QString::number(item.Size(0)) + ',' + QString::number(item.Size(1)); }},
        {"cdn", [&] { return QString::number(item.Cdn(0)) + ',' + QString::number(item.Cdn(1)); }},
        {"audio", [&] { return QString::number(item.IsAudio()); }},
        {"name", [&] { return item.Name(); }},
        {"imgs", [&] { return item.Imgs().join(','); }},
        {"captions",
         [&] {
             QStringList out;
             // Each list is written with its own separators, here language:file joined by commas,
             // so that order and missing parts stay visible in the expected text.
             for (const CaptionTrackRef& t : item.Captions()) out << t.lang + ':' + t.file;
             return out.join(',');
         }},
        {"chapters",
         [&] {
             QStringList out;
             for (const Chapter& c : item.Chapters()) out << c.name + '@' + QString::number(c.time);
             return out.join(',');
         }},
        {"questions",
         [&] {
             QStringList out;
             for (const Question& q : item.Questions())
                 out << Ids::ToHex(q.id) + ':' + q.desc + ':' + q.img + ':' + q.opts.join('/');
             return out.join(',');
         }},
    };
    // An unknown name would otherwise fetch an empty std::function, and calling that throws. This
    // check fails the row instead and prints the name.
    QVERIFY2(fields.contains(field), qPrintable(field));
    QCOMPARE(fields.value(field)(), expected);
}

// Only items with stat 1 are listed, and media also need a non-empty cdn. Each row gives the raw
// content array and the line that Describe should make of the result.
void TestCourseDocument::listing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stat 0 and absent take no number")
        << QByteArray(R"([{"type":"txt","stat":1},{"type":"txt","stat":0},{"type":"txt"},{"type":"txt","stat":1}])")
        << "1 txt | 2 txt";
    // The audio item has no cdn member at all and is hidden like the video with an empty one.
    // Hidden items use up no number, so the last video is 2.
    QTest::newRow("empty cdn hides media, not text")
        << QByteArray(R"([{"type":"vid","stat":1,"cdn":[]},{"type":"aud","stat":1},{"type":"txt","stat":1},
                          {"type":"vid","stat":1,"cdn":[1]}])")
        << "1 txt | 2 vid";
    QTest::newRow("type codes are case-sensitive")
        << QByteArray(R"([{"type":"Vid","stat":1,"cdn":[1,1]},{"type":"xyz","stat":1},{"stat":1},
                          {"type":"dls","stat":1},{"type":"aud","stat":1,"cdn":[1]}])")
        << "1 dls | 2 aud";
    // Segment B has no rows and is listed all the same. A row belongs to the nearest listed
    // segment before it, and starting a segment does not restart the count.
    QTest::newRow("rows before the first segment stand alone; numbers run across segments")
        << QByteArray(R"([{"type":"txt","stat":1},{"type":"seg","stat":1,"name":"A"},{"type":"txt","stat":1},
                          {"type":"seg","stat":1,"name":"B"},{"type":"seg","stat":1,"name":"C"},
                          {"type":"vid","stat":1,"cdn":[1]}])")
        << "1 txt | seg A | 2 txt in=A | seg B | seg C | 3 vid in=C";
    // An unlisted segment does not close the one before it, so the text after B is counted as part
    // of A.
    QTest::newRow("unlisted segment leaves rows in the previous one")
        << QByteArray(R"([{"type":"seg","stat":1,"name":"A"},{"type":"seg","stat":0,"name":"B"},
                          {"type":"txt","stat":1}])")
        << "seg A | 1 txt in=A";
    // The gate passes through the segment and through exam 4, which is listed but is no
    // prerequisite and so does not take over. Row 5 still waits for exam 2.
    QTest::newRow("prerequisite gates every later row across segments")
        << QByteArray(R"([{"type":"txt","stat":1},{"type":"exm","stat":1,"exam":{"preq":1}},
                          {"type":"seg","stat":1,"name":"S"},{"type":"txt","stat":1},
                          {"type":"exm","stat":1,"exam":{"preq":0}},{"type":"txt","stat":1}])")
        << "1 txt | 2 exm | seg S | 3 txt gate=2 in=S | 4 exm gate=2 in=S | 5 txt gate=2 in=S";
    // Each row holds only the nearest prerequisite before it. The text waits for exam 2, which
    // itself waits for exam 1, so the chain is kept without a list of gates.
    QTest::newRow("two consecutive prerequisites")
        << QByteArray(R"([{"type":"exm","stat":1,"exam":{"preq":1}},{"type":"exm","stat":1,"exam":{"preq":1}},
                          {"type":"txt","stat":1}])")
        << "1 exm | 2 exm gate=1 | 3 txt gate=2";
    QTest::newRow("preq true does not gate")
        << QByteArray(R"([{"type":"exm","stat":1,"exam":{"preq":true}},{"type":"txt","stat":1}])") << "1 exm | 2 txt";
    // If a hidden exam could gate, the learner would be stopped by something that is not on the
    // list.
    QTest::newRow("an unlisted prerequisite gates nothing")
        << QByteArray(R"([{"type":"exm","stat":0,"exam":{"preq":1}},{"type":"txt","stat":1}])") << "1 txt";
    QTest::newRow("elements that are not objects")
        << QByteArray(R"([1,"x",null,[],{"type":"txt","stat":1}])") << "1 txt";
}

// Takes the same path for each row: parse the array, build the listing, describe it. Elements that
// are not objects are dropped in the listing without taking a number.
void TestCourseDocument::listing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QCOMPARE(Describe(CourseListing::Build(JsonRead::ParseArray(content))), expected);
}

// A name passes only if it names one file directly in data/. Separators of either kind, a pair of
// dots, control characters and blank names are refused; the backslash is refused on all platforms,
// not only where it separates folders.
void TestCourseDocument::pictureNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "a.png" << true;
    QTest::newRow("spaces inside") << "my picture.png" << true;
    // Names are not trimmed, because the trimmed name would be a different file. For the same
    // reason ". " below is accepted while "." is refused.
    QTest::newRow("leading space kept") << " a.png" << true;
    QTest::newRow("unicode") << QString::fromUtf8("تصویر.png") << true;
    QTest::newRow("dot in the middle") << "a.b.png" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("only blanks") << " \t " << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("resource path") << ":/img/vid.svg" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("the folder itself") << "." << false;
    QTest::newRow("dot and a space") << ". " << true;
    QTest::newRow("parent inside") << "../../.bashrc" << false;
    // This name could not leave the folder. It is refused because the rule looks for two dots in a
    // row anywhere in the name, not only for a whole ".." part.
    QTest::newRow("two dots in a name") << "a..png" << false;
    QTest::newRow("slash") << "sub/a.png" << false;
    QTest::newRow("backslash") << "..\\a.png" << false;
    QTest::newRow("backslash alone") << "a\\b.png" << false;
    // The length of 6 counts the zero character. Without it the string would end after "a", and
    // the row would test a plain name.
    QTest::newRow("NUL") << QString::fromLatin1("a\0.png", 6) << false;
    QTest::newRow("line break") << "a\n.png" << false;
    QTest::newRow("DEL") << "a\x7f.png" << false;
    QTest::newRow("C1 control") << QString::fromUtf8("a\u0085.png") << false;
}

void TestCourseDocument::pictureNames() {
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(CourseFiles::IsSafePictureName(name), safe);
    const QString folder = QStringLiteral("/tmp/course");
    const QString path = CourseFiles::ImagePath(folder, name);
    // A refused name gives an empty path, so a caller that checks for an empty path needs no check
    // of the name before it.
    QCOMPARE(path, safe ? folder + "/data/" + name : QString());
    if (safe) QCOMPARE(QFileInfo(path).absolutePath(), folder + "/data");
    // A name that is refused is refused for text pictures too.
    QCOMPARE(CourseFiles::LocalPicturePath(folder, folder + "/data/" + name), path);
}

// Caption names follow the rules for picture names, and must also end in .vtt, in capitals or not,
// with something before the extension.
void TestCourseDocument::captionNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "0aff.fa.vtt" << true;
    QTest::newRow("capitals and spaces") << "Lecture 1.VTT" << true;
    QTest::newRow("unicode") << QString::fromUtf8("زیرنویس.vtt") << true;
    QTest::newRow("SubRip is converted first") << "a.srt" << false;
    QTest::newRow("no extension") << "captions" << false;
    QTest::newRow("extension only") << ".vtt" << false;
    QTest::newRow("parent") << "../a.vtt" << false;
    QTest::newRow("two dots") << "a..vtt" << false;
    QTest::newRow("slash") << "sub/a.vtt" << false;
    QTest::newRow("backslash") << "..\\a.vtt" << false;
    QTest::newRow("absolute") << "/etc/a.vtt" << false;
    QTest::newRow("line break") << "a\n.vtt" << false;
    QTest::newRow("NUL") << QString::fromLatin1("a\0.vtt", 6) << false;
}

void TestCourseDocument::captionNames() {
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(CaptionFiles::IsSafeName(name), safe);
    const QString folder = QStringLiteral("/tmp/course");
    const QString path = CaptionFiles::TrackPath(folder, name);
    QCOMPARE(path, safe ? folder + "/captions/" + name : QString());
    // The path is cleaned before its folder is compared, so a ".." left in it would show as
    // another folder and fail the row.
    if (safe) QCOMPARE(QFileInfo(QDir::cleanPath(path)).absolutePath(), folder + "/captions");
}

void TestCourseDocument::captionLanguages() {
    // The tag is passed as the message of QVERIFY2, so a failure in the loop tells which of them
    // was wrong.
    for (const char* good : {"en", "fa", "ckb", "pt-BR", "zh-Hant-TW", "sr-Latn-RS-x1"})
        QVERIFY2(CaptionFiles::IsLanguage(good), good);
    // The language becomes part of a file name, so the check has to stop dots and slashes as well
    // as malformed tags such as "en-" and "en_US".
    for (const char* bad : {"", "e", "english", "en-", "en_US", "en-toolongpart", "a-b-c-d-e", "../x", "fa.vtt"})
        QVERIFY2(!CaptionFiles::IsLanguage(bad), bad);
    const QByteArray id = QByteArray::fromHex("0affe1d2c3b4a59687786950");
    QCOMPARE(CaptionFiles::PublisherName(id, "fa"), QStringLiteral("0affe1d2c3b4a59687786950.fa.vtt"));
    // The ".own" part keeps the learner's file apart from the publisher's for the same medium and
    // language, so neither can overwrite the other.
    QCOMPARE(CaptionFiles::LearnerName(id, "pt-BR"), QStringLiteral("0affe1d2c3b4a59687786950.pt-BR.own.vtt"));
    // A bad language gives an empty name and not one with the bad part removed. The next check
    // shows that a generated name also passes IsSafeName, so it can be used like one from a
    // document.
    QCOMPARE(CaptionFiles::LearnerName(id, "../"), QString());
    QVERIFY(CaptionFiles::IsSafeName(CaptionFiles::LearnerName(id, "en")));
}

void TestCourseDocument::textPictures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("img rewritten") << "<img src='/img/a.png'>"
                                   << "<img src='/c/data/a.png'>";
    QTest::newRow("IMG not rewritten") << "<img src='/IMG/a.png'>"
                                       << "<img src='/IMG/a.png'>";
    // The replacement is plain text and case-sensitive, and does not parse the HTML. "/img" is
    // replaced wherever it stands, even inside a longer path or at the end of a sentence.
    QTest::newRow("inside another path") << "x/img/b.png and /img"
                                         << "x/c/data/b.png and /c/data";
    QTest::newRow("nothing to do") << "plain"
                                   << "plain";
}

void TestCourseDocument::textPictures() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CourseFiles::TextWithPictures(text, QStringLiteral("/c")), expected);
    // Only references that land directly in data/ may be read.
    QCOMPARE(CourseFiles::LocalPicturePath("/c", "/c/data/a.png"), QString("/c/data/a.png"));
    // A file URL is accepted and turned into a plain local path before it is compared with the
    // folder.
    QCOMPARE(CourseFiles::LocalPicturePath("/c", "file:///c/data/a.png"), QString("/c/data/a.png"));
    // This one begins with the right folder and then climbs out of it, so comparing the beginning
    // of the text would not be enough.
    QCOMPARE(CourseFiles::LocalPicturePath("/c", "/c/data/../../etc/passwd"), QString());
    QCOMPARE(CourseFiles::LocalPicturePath("/c", "/etc/passwd"), QString());
    // This is the form that the replacement gives for "x/img/a.png" with folder "/c". It is
    // relative and does not begin at the course folder, so it is refused here.
    QCOMPARE(CourseFiles::LocalPicturePath("/c", "x/c/data/a.png"), QString());
}

// The walk covers the raw document and not the listing, so an item with stat 0 still has its
// pictures fetched. Members of the wrong type and elements that are no objects are passed over.
void TestCourseDocument::prefetchWalk() {
    const QJsonArray content = JsonRead::ParseArray(R"([
        {"type":"txt","img":"t.png","imgs":["t1.png","t2.png"]},
        {"type":"exm","img":"e.png","items":[{"img":"q1.png","items":[{"img":"deep.png"}]},{"img":"q2.png"}]},
        {"type":"vid","stat":0,"img":"hidden-item.png","imgs":"not-an-array"},
        {"img":"../escape.png","imgs":["/abs.png","ok.png","t.png",""]},
        {"items":"not-an-array","img":7},
        5
    ])");
    // The order is part of the expectation: nested items come before the picture of the item that
    // holds them, so deep.png precedes q1.png, and q2.png precedes e.png. A repeated name keeps
    // its first place, and refused names are left out, so the fourth element adds only ok.png.
    const QStringList expected = {"t.png",  "t1.png", "t2.png",          "deep.png", "q1.png",
                                  "q2.png", "e.png",  "hidden-item.png", "ok.png"};
    QCOMPARE(CourseFiles::PrefetchPictureNames(content), expected);
}

// Follows the list of passed exams through parsing, lookup, adding and a round trip to JSON.
void TestCourseDocument::packageState() {
    PackageState state = PackageState::Parse(R"({"exams":["0a0b",7,"ffee"],"other":{"k":1}})");
    QCOMPARE(state.Exams(), QStringList({"0a0b", "ffee"}));
    // The document writes this identifier in capitals and the state holds it in lower case. The
    // lookup must still match them.
    const CourseItem passed = CourseItem::Read(Object(R"({"type":"exm","_id":"0A0B"})"));
    const CourseItem notPassed = CourseItem::Read(Object(R"({"type":"exm","_id":"0c0d"})"));
    const CourseItem noId = CourseItem::Read(Object(R"({"type":"exm"})"));
    QVERIFY(state.IsPassed(passed));
    QVERIFY(!state.IsPassed(notPassed));
    QVERIFY(!state.IsPassed(noId));  // the number 7 does not read as an empty identifier

    state.AddPassed(notPassed.Id());
    // Adding does not look for duplicates: 0a0b is appended a second time, and the expected list
    // after the round trip holds it at both ends.
    state.AddPassed(passed.Id());  // listed again, as passing it again does
    const PackageState back = PackageState::Parse(state.ToJson());
    QVERIFY(back.IsPassed(notPassed));
    QCOMPARE(back.Exams(), QStringList({"0a0b", "ffee", "0c0d", "0a0b"}));
    QCOMPARE(back.Json().value("other").toObject().value("k").toInt(), 1);  // unknown members survive

    // State that cannot be read counts as nothing passed, and so does an exams member that is not
    // an array.
    QVERIFY(PackageState::Parse("not json").Exams().isEmpty());
    QVERIFY(PackageState::Parse(R"({"exams":"0a0b"})").Exams().isEmpty());
}

// A token is 32 lower-case hex digits. Anything else reads as an empty string; capitals are not
// converted, and no usable part is cut out of a longer text.
void TestCourseDocument::packageToken_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("token");
    QTest::newRow("valid") << QByteArray(R"({"token":"0123456789abcdef0123456789abcdef"})")
                           << "0123456789abcdef0123456789abcdef";
    QTest::newRow("upper case") << QByteArray(R"({"token":"0123456789ABCDEF0123456789ABCDEF"})") << "";
    QTest::newRow("path inside") << QByteArray(R"({"token":"../../0123456789abcdef0123456789ab"})") << "";
    QTest::newRow("short") << QByteArray(R"({"token":"0123"})") << "";
    QTest::newRow("number") << QByteArray(R"({"token":12})") << "";
    QTest::newRow("absent") << QByteArray(R"({"name":"P"})") << "";
}

void TestCourseDocument::packageToken() {
    QFETCH(QByteArray, json);
    QFETCH(QString, token);
    QCOMPARE(PackageInfo::Parse(json).token, token);
}

// Damaged or wrongly shaped documents must come out empty, so that callers can go on without an
// error path of their own.
void TestCourseDocument::brokenDocuments() {
    QVERIFY(CourseInfo::Parse("{broken").name.isEmpty());
    // This is valid JSON, but its root is an array. The stored object stays empty, as it would for
    // text that does not parse.
    QVERIFY(CourseInfo::Parse("[1,2]").json.isEmpty());
    const CourseInfo info = CourseInfo::Parse(R"({"name":"N","desc":"<p>d</p>","img":"c.png","extra":1})");
    QCOMPARE(info.name, QString("N"));
    QCOMPARE(info.desc, QString("<p>d</p>"));
    QCOMPARE(info.img, QString("c.png"));
    QVERIFY(JsonRead::ParseArray("{\"a\":1}").isEmpty());
    // The array is cut off before its end. Nothing is kept from the part that was there, since the
    // JSON parser accepts a document only as a whole.
    QVERIFY(JsonRead::ParseArray("[{\"type\":\"txt\"").isEmpty());
    QVERIFY(CourseListing::Build(JsonRead::ParseArray("garbage")).isEmpty());
}

// The function takes whole seconds. Rows named in milliseconds show where a value came from: 59999
// ms has already been cut to 59 before it gets here.
void TestCourseDocument::clockText_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("59999 ms") << qint64(59) << "0:59";
    // Seconds always have two digits, while the leading part is not padded: 5 gives "0:05".
    QTest::newRow("5 s") << qint64(5) << "0:05";
    QTest::newRow("90 s") << qint64(90) << "1:30";
    QTest::newRow("5:30") << qint64(330) << "5:30";
    QTest::newRow("600000 ms") << qint64(600) << "10:00";
    QTest::newRow("15:00") << qint64(900) << "15:00";
    QTest::newRow("3600000 ms") << qint64(3600) << "1:00:00";
    // 3723 is 3600 + 2 * 60 + 3. Once there are hours the minutes get two digits as well, giving
    // "1:02:03".
    QTest::newRow("1:02:03") << qint64(3723) << "1:02:03";
    // Hours are not carried over into days: 90000 seconds read as 25 hours.
    QTest::newRow("over a day") << qint64(25 * 3600) << "25:00:00";
}

void TestCourseDocument::clockText() {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(RowText::ClockText(seconds), text);
}

// Text counts as visible when something other than blanks is left after the markup is taken away.
void TestCourseDocument::visibleText_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("visible");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("empty paragraph with a space") << "<p> </p>" << false;
    // A non-breaking space written as an entity counts as blank, like the line break and the tab,
    // so a page made only of spacing is treated as empty.
    QTest::newRow("breaks and nbsp") << "<p>&nbsp;<br/>\n</p><div>\t</div>" << false;
    QTest::newRow("one letter") << "<p> a </p>" << true;
    QTest::newRow("plain text") << "hello" << true;
    // The letters in the tag names must not be taken for content.
    QTest::newRow("markup words are not text") << "<b></b><i></i>" << false;
}

void TestCourseDocument::visibleText() {
    QFETCH(QString, html);
    QFETCH(bool, visible);
    QCOMPARE(RowText::HasVisibleText(html), visible);
}

// No window system is needed, because a QCoreApplication is enough for these tests.
QTEST_GUILESS_MAIN(TestCourseDocument)
#include "tst_coursedocument.moc"
