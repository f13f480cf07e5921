/*
 * Builds the byte strings from which the fuzz targets start, mixing well-formed inputs with cut,
 * damaged, mistyped and out-of-range ones. Each function assembles a new list on every call and
 * shares no state with the others, except that RefreshReplies takes its course content out of the
 * first CourseDocuments seed. Regressions differs in reading its inputs from files. Seeds that
 * contain NUL bytes need an explicit length, because a QByteArray made from a bare C string ends
 * at the first NUL.
 */
#include "Seeds.h"

#include <QDir>
#include <QFile>

#include "model/VexaHeader.h"

namespace FuzzSeeds {

// Gives five seeds for each of the versions 0 to 3, then four that no header builder made: 24 in
// all.
QList<QByteArray> Headers() {
    const QByteArray id = QByteArray::fromHex("0affe1d2c3b4a59687786950");
    QList<QByteArray> seeds;
    for (int version = 0; version <= 3; ++version) {
        const QByteArray h = VexaHeader::Build(version, id, QByteArray("reserved bytes carried unchanged"));
        // The length 12 covers four length bytes and the eight letters of "ftypisom"; without it
        // the literal would end at its leading NUL and add nothing to the header.
        seeds << h
              << h + QByteArray(
                         "\x00\x00\x00\x20"
                         "ftypisom",
                         12)
              << h.left(183) << h.left(h.size() - 1);
        QByteArray damaged = h;
        // XOR with a nonzero value is certain to change the byte, so the size stays right while
        // the last byte is wrong, for example 0x00 becomes 0x55.
        damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 0x55);
        seeds << damaged;
    }
    seeds << QByteArray() << QByteArray(1, '\3') << QByteArray(186, '\4') << QByteArray(186, '\xff');
    return seeds;
}

// The full document must stay first in the list, since RefreshReplies cuts its content array out
// of that entry.
QList<QByteArray> CourseDocuments() {
    auto join = [](const QByteArray& info, const QByteArray& content, const QByteArray& user) {
        return info + '\0' + content + '\0' + user;
    };
    const QByteArray info = R"({"name":"Course","desc":"<b>d</b>","img":"c.png"})";
    // The size 3000000000 is above 2147483647, so it is lost if a reader narrows it to a signed
    // 32-bit integer. The last entry gives wrong types for fields that the earlier ones fill
    // properly.
    const QByteArray content = R"([
        {"type":"seg","name":"One","items":[{"img":"nested.png"}]},
        {"_id":"0affe1d2c3b4a59687786950","type":"vid","name":"V","stat":1,"time":95,
         "size":[1000,500],"cdn":[5,1],"img":"v.png","imgs":["a.png","b.jpg"],
         "chapters":[{"name":"c1","time":0},{"name":"c2","time":40}]},
        {"_id":"0affe1d2c3b4a59687786951","type":"aud","stat":1,"size":[3000000000,0],"cdn":[1]},
        {"_id":"0affe1d2c3b4a59687786952","type":"txt","stat":1,"text":"<img src=\"/img/x.png\">"},
        {"_id":"0affe1d2c3b4a59687786953","type":"exm","stat":1,
         "exam":{"mark":60,"time":10,"wait":5,"preq":1,"online":0},
         "questions":[{"_id":"0affe1d2c3b4a59687786954","desc":"q","img":"q.png","opts":["a","b"]}]},
        {"type":"dls","stat":1,"text":"t"},
        {"type":"unknown","stat":1},
        {"_id":"zz","type":"vid","stat":0,"size":"big","cdn":[]}
    ])";
    const QByteArray user = R"({"exams":["0affe1d2c3b4a59687786953", 7, null]})";
    // After the full document come empty parts, arrays and objects swapped, text that is not JSON,
    // names that climb out of a folder, and numbers such as 2147483648, one past the signed 32-bit
    // limit.
    return {
        join(info, content, user),
        join("{}", "[]", "{}"),
        join("[]", "{}", "[]"),
        join("not json", "[1,2,3]", "\"text\""),
        join(R"({"img":"../../etc/passwd"})", R"([{"img":"/abs.png","imgs":["..","a/b",""," "]}])", "{}"),
        join(R"({"name":1.5})", R"([{"type":"vid","size":[1e300,-1],"cdn":[true,2147483648]}])", R"({"exams":"x"})"),
    };
}

// Literals are split after an escape such as \xbf when the next letter is a hex digit, as the "b"
// of "bom.png" is; joined, the escape would swallow it. The UTF-16 seeds store the low byte first,
// so 0x0f 0xff is U+FF0F.
QList<QByteArray> PictureNames() {
    QList<QByteArray> seeds;
    for (const char* name : {"a.png",
                             "photo 1.jpg",
                             "../up.png",
                             "..",
                             ".",
                             "a/b.png",
                             "a\\b.png",
                             "/abs.png",
                             ":/resource.png",
                             "C:\\x.png",
                             "%2e%2e%2fenc.png",
                             "q?x=1#f.png",
                             " ",
                             "\t.png",
                             "\xd8\xb9\xdb\x8c\xd9\x86.png",
                             "\xef\xbb\xbf"
                             "bom.png",
                             "a\x7f.png",
                             "\xc2\x85next.png",
                             "0affe1d2c3b4a59687786950",
                             "0AFFE1D2c3b4a5968778695",
                             "zz-12-x"})
        seeds << QByteArray(1, '\0') + QByteArray(name);
    // Counts the leading encoding byte, "nul", the embedded NUL and ".png": 1 + 3 + 1 + 4 = 9.
    seeds << QByteArray("\0nul\0.png", 9);
    // UTF-16: a lone surrogate, a full-width solidus, a name with a NUL code unit.
    seeds << QByteArray("\1a\0\0\xd8.\0p\0n\0g\0", 13)
          << QByteArray(
                 "\1a\0\x0f\xff"
                 "b\0",
                 7)
          << QByteArray("\1a\0\0\0b\0", 7);
    return seeds;
}

QList<QByteArray> RefreshReplies() {
    // Splitting at NUL gives info, content and user state, so index 1 is the content array, which
    // is pasted unquoted into the reply as JSON.
    const QByteArray content = CourseDocuments().first().split('\0').value(1);
    return {
        "{\"crs\":{\"info\":{\"name\":\"n\",\"img\":\"c.png\"},\"data\":" + content +
            ",\"sync\":9},\"lcn\":{\"data\":{\"exams\":[\"ab\"]},\"info\":{\"name\":\"p\"}}}",
        "{\"lcn\":{\"data\":{\"exams\":[]}}}",
        "{}",
        "[]",
        "<html>502</html>",
        "{\"crs\":{\"info\":\"t\",\"data\":{\"a\":1},\"sync\":\"12\"},\"lcn\":[1]}",
        "{\"crs\":{\"sync\":1e300},\"lcn\":{\"info\":null}}",
        "{\"crs\":{\"sync\":-9223372036854775808,\"data\":[{\"items\":[{\"items\":[{\"img\":\"..\"}]}]}]}}",
        "{\"crs\":{\"info\":{\"name\":\"\\ud800\\u0000\"},\"sync\":2.5}}",
    };
}

// Varies a pair of numbers around a hyphen: reversed or equal ends, spaces, signs, a missing or
// third part, hex digits (0x22-0x23 is 34-35), and a value too large for 32 bits. The last literal
// is split because \x004 would be read as one escape.
QList<QByteArray> UpdateReplies() {
    return {"34-35",
            "1-34",
            "33-33",
            "0-99",
            " 34 - 35 ",
            "-40-34",
            "34-35-36",
            "99999999999-40",
            "",
            "-",
            "0x22-0x23",
            "+34-+35",
            QByteArray("3\x00"
                       "4-35",
                       6)};
}

// Pairs each of 4 minute values with each of 13 header texts, then adds one input too short to
// hold the minutes: 4 * 13 + 1 = 53 seeds.
QList<QByteArray> PermissionReplies() {
    QList<QByteArray> seeds;
    // Big-endian 0, 60, 2147483647 and 0x80000000, which is the lowest value when read as signed;
    // the larger ones overflow 32 bits once turned into seconds.
    const QList<QByteArray> minutes = {QByteArray("\0\0\0\0", 4), QByteArray("\0\0\0\x3c", 4),
                                       QByteArray("\x7f\xff\xff\xff", 4), QByteArray("\x80\0\0\0", 4)};
    for (const QByteArray& m : minutes)
        for (const char* wait : {"", "0", "90", " 3600 ", "-5", "1e3", "0x10", "12abc", "9223372036854775807",
                                 "-9223372036854775808", "99999999999999999999", "+7", "\xff\xfe"})
            seeds << m + QByteArray(wait);
    seeds << QByteArray("\0\0", 2);
    return seeds;
}

// Times sit on both sides of the limit that the caption target checks: 99:59:59.999 is 359999999
// ms, just under 360000000, while 100:00:00.000 reaches it. Other seeds vary the line endings,
// overlap cues, put them out of order or break off in mid-cue.
QList<QByteArray> CaptionFiles() {
    return {
        "WEBVTT\n\n00:01.000 --> 00:02.500\nHello\n\n00:03.000 --> 01:00.000\n<b>Two</b>\n",
        "\xEF\xBB\xBFWEBVTT - header\nKind: captions\n\nSTYLE\n::cue { color: red }\n\nNOTE a note\n\nid\n"
        "01:02:03.004 --> 01:02:04.000 line:10%,start position:25% align:end\n<v.loud Ada>Hi</v> &amp; &#x644;\n",
        "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000 line:-2 align:left\r\n<c.x>a</c> <i>b <u>c</u></i> "
        "<00:00:01.500>d\r\n",
        "1\n00:00:01,000 --> 00:00:02,000\n{\\an8}<font color=\"red\">One</font>\n\n2\n00:00:02,5 --> "
        "00:00:04,000\nTwo\n\nmore\n",
        "1\r00:00:01,000 --> 00:00:02,000\rOne\r\r2\r00:00:03,000 --> 00:00:04,000\rTwo",
        "\n00:00:01,000 --> 00:00:02,000\n\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xdb\x8c\xe2\x80\x8c\xda\xa9\n",
        "WEBVTT\n\n99:59:58.000 --> 99:59:59.999\nlate\n",
        "WEBVTT\n\n100:00:00.000 --> 100:00:01.000\na\n",
        "WEBVTT\n\n00:05.000 --> 00:04.000\na\n\n00:01.000 --> 00:02.000\nb\n",
        "WEBVTT\n\n00:01.000 --> 00:03.000\na\n\n00:02.000 --> 00:04.000\nb\n",
        "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nx\n\n00:00:03.0",
        "1\n00:00:01,000 --> 00:00:02,000\nx\n\n2",
        "WEBVTT\n\n00:01.000 --> 00:02.000\n&lt;&gt;&bogus;&#0;&#xD800;<b<i</",
        "WEBVTTX\n",
        "",
        QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\na\0b\n", 37),
        "WEBVTT\n\n00:01.000 --> 00:02.000\n\xff\xfe\xd8\n",
    };
}

QList<QByteArray> Regressions(const QString& folder, const QString& target) {
    QList<QByteArray> inputs;
    const QDir dir(folder + QLatin1Char('/') + target);
    // Sorting by name keeps the order of inputs the same from run to run. A folder that does not
    // exist lists no files, so the result is then empty.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        // A file that cannot be opened is left out without a message, so the list may be shorter
        // than the folder.
        if (f.open(QIODevice::ReadOnly)) inputs << f.readAll();
    }
    return inputs;
}

}  // namespace FuzzSeeds
