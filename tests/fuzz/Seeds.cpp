#include "Seeds.h"

#include "model/VexaHeader.h"

namespace FuzzSeeds {

QList<QByteArray> Headers() {
    const QByteArray id = QByteArray::fromHex("0affe1d2c3b4a59687786950");
    QList<QByteArray> seeds;
    for (int version = 0; version <= 3; ++version) {
        const QByteArray h = VexaHeader::Build(version, id, QByteArray("reserved bytes carried unchanged"));
        seeds << h << h + QByteArray("\x00\x00\x00\x20" "ftypisom", 12) << h.left(183) << h.left(h.size() - 1);
        QByteArray damaged = h;
        damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 0x55);
        seeds << damaged;
    }
    seeds << QByteArray() << QByteArray(1, '\3') << QByteArray(186, '\4') << QByteArray(186, '\xff');
    return seeds;
}

QList<QByteArray> CourseDocuments() {
    auto join = [](const QByteArray& info, const QByteArray& content, const QByteArray& user) {
        return info + '\0' + content + '\0' + user;
    };
    const QByteArray info = R"({"name":"Course","desc":"<b>d</b>","img":"c.png"})";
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
    return {
        join(info, content, user),
        join("{}", "[]", "{}"),
        join("[]", "{}", "[]"),
        join("not json", "[1,2,3]", "\"text\""),
        join(R"({"img":"../../etc/passwd"})", R"([{"img":"/abs.png","imgs":["..","a/b",""," "]}])", "{}"),
        join(R"({"name":1.5})", R"([{"type":"vid","size":[1e300,-1],"cdn":[true,2147483648]}])",
             R"({"exams":"x"})"),
    };
}

}  // namespace FuzzSeeds
