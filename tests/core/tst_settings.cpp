/*
 * Checks how Settings maps rows of the configs table to typed fields: defaults, clamping, text and
 * number forms, and what happens when the query fails. A typical test makes a TestProfile, opens
 * the database, writes rows with raw SQL or through the setters, calls Load and compares the
 * outcome as text. Raw SQL helpers read and write the table without going through Settings, so the
 * stored form and the loaded value are checked separately. The helpers use Qt's default database
 * connection, so OpenDatabase must have succeeded before any of them is called.
 */
#include <QSqlQuery>
#include <QtTest>

#include "core/BuildProfile.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "support/TestProfile.h"

namespace {
// Plants a row as raw bytes, so a test can store values that the setters would clamp or refuse. A
// failed QVERIFY returns from this helper only: the failure is recorded, but the calling test runs
// on.
void Put(const QString& key, const QByteArray& val) {
    QSqlQuery q;
    q.prepare(QStringLiteral("REPLACE INTO configs (key, val) VALUES (?, ?)"));
    q.addBindValue(key);
    q.addBindValue(val);
    QVERIFY(q.exec());
}

QByteArray Stored(const QString& key) {
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT val FROM configs WHERE key = ?"));
    q.addBindValue(key);
    q.exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray("<none>");
}

// Reads one field of the record by key, as text, so that one table can cover every type.
QString Field(const Settings& s, const QString& key) {
    // The whole map is built on every call, including the two entries that query the table, so the
    // database must be open whichever key is asked for. Flags come out as "0" or "1", the same as
    // numbers.
    const QHash<QString, QString> all = {
        {"vgpu", QString::number(s.vgpu)},
        {"vhwd", QString::number(s.vhwd)},
        {"vlow", QString::number(s.vlow)},
        {"ppause", QString::number(s.ppause)},
        {"pcont", QString::number(s.pcont)},
        {"pratea", QString::number(s.pratea)},
        {"prate", QString::number(s.prate)},
        {"pgain", QString::number(s.pgain)},
        {"vquality", QString::number(s.vquality)},
        {"pcache", QString::number(s.pcache)},
        {"dlfrom", QString::number(s.dlfrom)},
        {"dltill", QString::number(s.dltill)},
        {"arate", QString::number(s.arate)},
        {"amono", QString::number(s.amono)},
        {"aamp", QString::number(s.aamp)},
        {"adevice", s.adevice},
        {"asample", s.asample},
        {"plang", s.plang},
        // Keys that nothing reads have no field: what is stored under them stays as it was.
        {"vapi", QString::fromUtf8(Stored("vapi"))},
        {"precs", QString::fromLatin1(Stored("precs").toHex())},
    };
    // A key missing from the map gives a visible marker rather than an empty string, which is a
    // real value for plang.
    return all.value(key, QStringLiteral("<no field>"));
}
}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the rows for the
// slot of the same name, which then runs once per row with a new profile and a new Settings.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QString::fromLatin1(kAppName)); }

    void defaults() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Settings s;
        s.Load();
        const QList<QPair<QString, QString>> expected = {
            {"vgpu", "0"},       {"vhwd", "0"},   {"vlow", "0"},    {"ppause", "0"},
            {"pcont", "1"},      {"pratea", "0"}, {"prate", "5"},   {"pgain", "50"},
            {"vquality", "1"},   {"pcache", "2"}, {"dlfrom", "-1"}, {"dltill", "0"},
            {"arate", "0"},      {"amono", "0"},  {"aamp", "0"},    {"adevice", "Default Output Device"},
            {"asample", "Auto"}, {"plang", ""}};
        // The key is appended to both sides so that a failed comparison names the setting: "4
        // prate" against "5 prate" says more than 4 against 5.
        for (const auto& [key, value] : expected) QCOMPARE(Field(s, key) + " " + key, value + " " + key);
        // Checked on its own because Field has no entry for it.
        QVERIFY(!s.leftToRight);
    }

    // The key written and the field examined are separate columns, since some rows store under one
    // key and check that another field did not move.
    void loading_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("loaded");
        // Load clamps to the range 1 to 3: a stored 7 gives 3, and 0 in the next row gives 1. For
        // pcache the range is 1 to 100, so 500 gives 100.
        QTest::newRow("vquality above range") << "vquality" << QByteArray("7") << "vquality"
                                              << "3";
        QTest::newRow("vquality below range") << "vquality" << QByteArray("0") << "vquality"
                                              << "1";
        QTest::newRow("vquality in range") << "vquality" << QByteArray("2") << "vquality"
                                           << "2";
        QTest::newRow("pcache above range") << "pcache" << QByteArray("500") << "pcache"
                                            << "100";
        QTest::newRow("pcache below range") << "pcache" << QByteArray("0") << "pcache"
                                            << "1";
        QTest::newRow("pcache in range") << "pcache" << QByteArray("64") << "pcache"
                                         << "64";
        // Text that is no number loads as 0, not as the default, which is 50 for pgain.
        QTest::newRow("int not a number") << "pgain" << QByteArray("abc") << "pgain"
                                          << "0";
        QTest::newRow("negative int") << "dlfrom" << QByteArray("-1") << "dlfrom"
                                      << "-1";
        // Any such non-zero number turns a flag on: the stored 2 is read back as 1.
        QTest::newRow("bool two is on") << "ppause" << QByteArray("2") << "ppause"
                                        << "1";
        // Uses pcont because its default is 1, so the 0 can only have come from the stored row.
        QTest::newRow("bool zero is off") << "pcont" << QByteArray("0") << "pcont"
                                          << "0";
        QTest::newRow("text as utf-8") << "plang" << QByteArray("Farsi") << "plang"
                                       << "Farsi";
        QTest::newRow("device name") << "adevice" << QString::fromUtf8("بلندگو").toUtf8() << "adevice"
                                     << QString::fromUtf8("بلندگو");
        // The key differs only in case, so plang must keep its empty default.
        QTest::newRow("key compared exactly") << "PLANG" << QByteArray("Farsi") << "plang"
                                              << "";
        // A row under a key Settings does not know must neither stop the load nor disturb a field:
        // pgain stays at its default of 50.
        QTest::newRow("unknown key ignored") << "volume" << QByteArray("9") << "pgain"
                                             << "50";
        QTest::newRow("version row ignored") << "ver" << QByteArray("1") << "prate"
                                             << "5";
        QTest::newRow("bytes kept as they are") << "precs" << QByteArray("\x01\x02", 2) << "precs"
                                                << "0102";
    }
    void loading() {
        QFETCH(QString, key);
        QFETCH(QByteArray, stored);
        QFETCH(QString, field);
        QFETCH(QString, loaded);
        TestProfile profile;
        QVERIFY(OpenDatabase());
        // The row has to be in place before Load, which is what carries it into the fields.
        Put(key, stored);
        Settings s;
        s.Load();
        QCOMPARE(Field(s, field), loaded);
    }

    // Every row of the settings table: its default, its bounds and the form it is stored in, and a
    // value set through the table comes back from a fresh load.
    void table_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("fallback");   // the value without a stored row
        QTest::addColumn<QVariant>("set");       // what is set
        QTest::addColumn<QByteArray>("stored");  // what the configs table then holds
        QTest::addColumn<QString>("loaded");     // the field after a fresh load
        // These hold ints, not bools or strings, so table() sends them to the integer form of Set.
        const QVariant off = 0, on = 1;
        // Setting 2 stores 1, so the value is already normalised when it is written and not only
        // when it is loaded.
        QTest::newRow("vgpu") << "vgpu"
                              << "0" << QVariant(2) << QByteArray("1") << "1";
        QTest::newRow("vhwd") << "vhwd"
                              << "0" << on << QByteArray("1") << "1";
        QTest::newRow("vlow") << "vlow"
                              << "0" << on << QByteArray("1") << "1";
        QTest::newRow("ppause") << "ppause"
                                << "0" << on << QByteArray("1") << "1";
        QTest::newRow("pcont") << "pcont"
                               << "1" << off << QByteArray("0") << "0";
        QTest::newRow("pratea") << "pratea"
                                << "0" << on << QByteArray("1") << "1";
        QTest::newRow("prate") << "prate"
                               << "5" << QVariant(10) << QByteArray("10") << "10";
        QTest::newRow("pgain") << "pgain"
                               << "50" << QVariant(73) << QByteArray("73") << "73";
        // Clamping happens on the way in too: 9 is stored as 3, and -4 in the next row as 1.
        QTest::newRow("vquality above") << "vquality"
                                        << "1" << QVariant(9) << QByteArray("3") << "3";
        QTest::newRow("vquality below") << "vquality"
                                        << "1" << QVariant(-4) << QByteArray("1") << "1";
        QTest::newRow("pcache above") << "pcache"
                                      << "2" << QVariant(1000) << QByteArray("100") << "100";
        QTest::newRow("pcache below") << "pcache"
                                      << "2" << QVariant(0) << QByteArray("1") << "1";
        QTest::newRow("dlfrom off") << "dlfrom"
                                    << "-1" << QVariant(-1) << QByteArray("-1") << "-1";
        QTest::newRow("dltill") << "dltill"
                                << "0" << QVariant(6) << QByteArray("6") << "6";
        QTest::newRow("arate") << "arate"
                               << "0" << QVariant(44100) << QByteArray("44100") << "44100";
        QTest::newRow("amono") << "amono"
                               << "0" << on << QByteArray("1") << "1";
        QTest::newRow("aamp") << "aamp"
                              << "0" << on << QByteArray("1") << "1";
        QTest::newRow("adevice") << "adevice"
                                 << "Default Output Device" << QVariant(QStringLiteral("vxnull"))
                                 << QByteArray("vxnull") << "vxnull";
        QTest::newRow("asample") << "asample"
                                 << "Auto" << QVariant(QStringLiteral("Int16")) << QByteArray("Int16") << "Int16";
        QTest::newRow("plang") << "plang"
                               << "" << QVariant(QString::fromUtf8("فارسی")) << QString::fromUtf8("فارسی").toUtf8()
                               << QString::fromUtf8("فارسی");
        // An integer set on a text setting is refused: no row is written and plang stays empty.
        QTest::newRow("a text set as a number") << "plang"
                                                << "" << QVariant(3) << QByteArray("<none>") << "";
        // A key without an entry in the settings table: Set writes nothing and Find gives null.
        QTest::newRow("no row: vapi") << "vapi"
                                      << "<no field>" << QVariant(QStringLiteral("GL")) << QByteArray("<none>")
                                      << "<no field>";
    }
    void table() {
        QFETCH(QString, key);
        QFETCH(QString, fallback);
        QFETCH(QVariant, set);
        QFETCH(QByteArray, stored);
        QFETCH(QString, loaded);
        TestProfile profile;
        QVERIFY(OpenDatabase());
        // Kept in a named variable because constData() points into it, and the pointer is used
        // until the end of the test.
        const QByteArray name = key.toLatin1();
        Settings s;
        s.Load();
        if (key != QLatin1String("vapi")) QCOMPARE(Field(s, key), fallback);
        // The type held by the variant picks the overload, text or integer.
        if (set.type() == QVariant::String) s.Set(name.constData(), set.toString());
        else s.Set(name.constData(), set.toInt());
        // Read straight after Set, with no saving step between, so Set itself must have written
        // the row.
        QCOMPARE(Stored(key), stored);
        // A second object shows that the value came back from the database and not from the memory
        // of the first.
        Settings again;
        again.Load();
        if (key != QLatin1String("vapi")) QCOMPARE(Field(again, key), loaded);
        QCOMPARE(Settings::Find(name.constData()) != nullptr, key != QLatin1String("vapi"));
    }

    void storingWritesDecimalText() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Settings s;
        s.Load();
        s.StoreInt(SettingsKeys::pgain, 80);
        s.StoreInt(SettingsKeys::dlfrom, -1);
        s.SetLanguage(QStringLiteral("Farsi"));
        // Quotes and SQL inside a value must be stored byte for byte; the reads below also show
        // that the table is still there.
        s.Store(SettingsKeys::adevice, QByteArray("it's \"quoted\"; DROP TABLE configs"));
        QCOMPARE(Stored("pgain"), QByteArray("80"));
        QCOMPARE(Stored("dlfrom"), QByteArray("-1"));
        QCOMPARE(Stored("plang"), QByteArray("Farsi"));
        QCOMPARE(Stored("adevice"), QByteArray("it's \"quoted\"; DROP TABLE configs"));
        // SetLanguage changes the field in memory as well as the row, without another Load.
        QCOMPARE(s.plang, QStringLiteral("Farsi"));
        Settings again;
        again.Load();
        QCOMPARE(again.pgain, 80);
        QCOMPARE(again.plang, QStringLiteral("Farsi"));
    }

    void failingQueryKeepsDefaults() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Put("pgain", "10");
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("DROP TABLE configs")));
        Settings s;
        // Three values tell the outcomes apart: 10 was the stored row, 3 is what the object holds
        // and 50 is the default. Getting 50 shows that Load resets the fields even when its query
        // fails, rather than leaving old values behind.
        s.pgain = 3;
        s.Load();
        QCOMPARE(s.pgain, 50);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included here, after
// the class.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
