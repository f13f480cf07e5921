// Installs the build into a DESTDIR as a package would and checks the tree with the desktop's own
// validators; then builds the Debian package and checks what it carries.
#include "core/BuildProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Run {
    int code = -1;
    QString out;  // standard output and error together
};

Run Execute(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
            int timeoutMs = 240000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        r.out = program + " did not finish";
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

QString AppId() { return QStringLiteral(VX_APP_ID); }
}  // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void files_data();
    void files();
    void iconSizes_data();
    void iconSizes();
    void validators_data();
    void validators();
    void entryPointsAtTheTree();
    void installedBinaryRuns();
    void debianPackage();

private:
    QTemporaryDir destdir;
    QString root;  // destdir + "/usr"
};

void TestInstall::initTestCase() {
    QVERIFY(destdir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), destdir.path());
    const Run install = Execute(QStringLiteral("cmake"),
                                {QStringLiteral("--install"), qEnvironmentVariable("VX_BINARY_DIR"),
                                 QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                env);
    QVERIFY2(install.code == 0, qPrintable(install.out));
    root = destdir.path() + QStringLiteral("/usr");
}

void TestInstall::files_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::newRow("binary") << "bin/veldmark" << true;
    QTest::newRow("desktop entry") << "share/applications/" + AppId() + ".desktop" << false;
    QTest::newRow("metainfo") << "share/metainfo/" + AppId() + ".metainfo.xml" << false;
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/" + AppId() + ".svg" << false;
}

void TestInstall::files() {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(root + QLatin1Char('/') + path);
    QVERIFY2(file.isFile(), qPrintable(file.filePath()));
    QVERIFY(file.size() > 0);
    QCOMPARE(file.isExecutable(), executable);
}

void TestInstall::iconSizes_data() {
    QTest::addColumn<int>("size");
    for (const QString& size : QStringLiteral(VX_ICON_SIZES).split(QLatin1Char(',')))
        QTest::newRow(qPrintable(size + "px")) << size.toInt();
}

// Each theme size is a real rendering of that size, not one picture copied everywhere.
void TestInstall::iconSizes() {
    QFETCH(int, size);
    const QString path = QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(root).arg(size).arg(AppId());
    QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    // The corners of the rounded square are see-through, its middle is painted.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
}

void TestInstall::validators_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList{}
                                   << "share/applications/" + AppId() + ".desktop";
    // Without the network the screenshot addresses are checked for form only.
    QTest::newRow("metainfo") << "appstreamcli" << QStringList{"validate", "--no-net", "--pedantic"}
                              << "share/metainfo/" + AppId() + ".metainfo.xml";
}

void TestInstall::validators() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    const QString found = QStandardPaths::findExecutable(program);
    QVERIFY2(!found.isEmpty(), qPrintable(program + " is not installed (scripts/lib.sh installs it)"));
    const Run run = Execute(found, args << root + QLatin1Char('/') + file);
    QVERIFY2(run.code == 0, qPrintable(run.out));
    // desktop-file-validate passes with hints; a clean entry has none.
    if (program == QLatin1String("desktop-file-validate")) QVERIFY2(run.out.trimmed().isEmpty(), qPrintable(run.out));
    // appstreamcli passes with warnings; a clean file has none. Its one note is that the validator
    // does not know the build's top-level domain (the reserved ".test" of the default profile).
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(!line.startsWith(QLatin1String("W:")) && !line.startsWith(QLatin1String("E:")) &&
                     !line.startsWith(QLatin1String("P:")),
                 qPrintable(run.out));
}

// The entry starts the installed binary with a folder, shows the installed icon, and the metainfo
// launches this entry.
void TestInstall::entryPointsAtTheTree() {
    QSettings entry(root + "/share/applications/" + AppId() + ".desktop", QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    const QStringList exec = entry.value(QStringLiteral("Exec")).toString().split(QLatin1Char(' '));
    QCOMPARE(exec.size(), 2);
    QVERIFY(QFileInfo(root + "/bin/" + exec.first()).isExecutable());
    QCOMPARE(exec.last(), QStringLiteral("%f"));
    QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), AppId());
    QCOMPARE(entry.value(QStringLiteral("Name")).toString(), QString::fromLatin1(kAppName));

    QFile meta(root + "/share/metainfo/" + AppId() + ".metainfo.xml");
    QVERIFY(meta.open(QIODevice::ReadOnly));
    const QByteArray xml = meta.readAll();
    QVERIFY(xml.contains("<id>" + AppId().toUtf8() + "</id>"));
    QVERIFY(xml.contains("<launchable type=\"desktop-id\">" + AppId().toUtf8() + ".desktop</launchable>"));
    QVERIFY(xml.contains("<release version=\"" + QByteArray(kAppVersion) + "\""));
    QCOMPARE(xml.count("<screenshot"), 4);  // the list and three pictures
}

void TestInstall::installedBinaryRuns() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const Run run = Execute(root + "/bin/veldmark", {QStringLiteral("--version")}, env, 30000);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QString::fromLatin1(kAppName) + QLatin1Char(' ') + QString::fromLatin1(kAppVersion) + "\n");
}

void TestInstall::debianPackage() {
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const Run pack = Execute(QStringLiteral("cpack"),
                             {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out.path(),
                              QStringLiteral("--config"), qEnvironmentVariable("VX_BINARY_DIR") + "/CPackConfig.cmake"});
    QVERIFY2(pack.code == 0, qPrintable(pack.out));
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")});
    QCOMPARE(debs.size(), 1);
    const QString deb = out.filePath(debs.first());
    const Run contents = Execute(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
    QCOMPARE(contents.code, 0);
    for (const QString& path : {QStringLiteral("./usr/bin/veldmark"),
                                "./usr/share/applications/" + AppId() + ".desktop",
                                "./usr/share/metainfo/" + AppId() + ".metainfo.xml",
                                "./usr/share/icons/hicolor/48x48/apps/" + AppId() + ".png"})
        QVERIFY2(contents.out.contains(path), qPrintable(path));
    const Run fields = Execute(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, QStringLiteral("Package"),
                                                            QStringLiteral("Version"), QStringLiteral("Depends")});
    QCOMPARE(fields.code, 0);
    QVERIFY(fields.out.contains(QStringLiteral("Package: veldmark")));
    QVERIFY(fields.out.contains(QStringLiteral("Version: ") + QString::fromLatin1(kAppVersion)));
    // The libraries the binary links come from the package system, found from the binary itself.
    QVERIFY2(fields.out.contains(QStringLiteral("libqt5widgets5")), qPrintable(fields.out));
    QVERIFY(fields.out.contains(QStringLiteral("libavcodec")));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
