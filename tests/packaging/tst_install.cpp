// Installs the build into a DESTDIR as a package would and checks the tree with the desktop's own
// validators and the manual page with man; then builds the Debian package and checks what it carries
// and what lintian says of it.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/BuildProfile.h"

namespace {
struct Run {
    int code = -1;
    QString out;  // standard output and error together, or standard output alone when kept apart
    QString err;  // standard error when kept apart
};

Run Execute(const QString& program, const QStringList& args,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 240000,
            QProcess::ProcessChannelMode channels = QProcess::MergedChannels) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(channels);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        r.out = program + " did not finish";
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString AppId() {
    return QStringLiteral(VX_APP_ID);
}
QString ManPage() {
    return QStringLiteral("share/man/man1/veldmark.1.gz");
}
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
    void manualPage_data();
    void manualPage();
    void debianPackage();
    void packageFiles_data();
    void packageFiles();
    void lintianFindsNoError();

private:
    // The Debian package, built by cpack once for all the slots that look at it; empty when cpack
    // failed, with its output in packLog.
    QString Package();

    QTemporaryDir destdir_;
    QString root_;  // destdir + "/usr"
    QTemporaryDir packDir_;
    QString packed_;  // the package's path once cpack made it
    QString packLog_;
};

void TestInstall::initTestCase() {
    QVERIFY(destdir_.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), destdir_.path());
    const Run install = Execute(QStringLiteral("cmake"),
                                {QStringLiteral("--install"), qEnvironmentVariable("VX_BINARY_DIR"),
                                 QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                env);
    QVERIFY2(install.code == 0, qPrintable(install.out));
    root_ = destdir_.path() + QStringLiteral("/usr");
}

void TestInstall::files_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::newRow("binary") << "bin/veldmark" << true;
    QTest::newRow("desktop entry") << "share/applications/" + AppId() + ".desktop" << false;
    QTest::newRow("metainfo") << "share/metainfo/" + AppId() + ".metainfo.xml" << false;
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/" + AppId() + ".svg" << false;
    QTest::newRow("manual page") << ManPage() << false;
    QTest::newRow("copyright") << "share/doc/veldmark/copyright" << false;
    QTest::newRow("changelog") << "share/doc/veldmark/changelog.gz" << false;
}

void TestInstall::files() {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(root_ + QLatin1Char('/') + path);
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
    const QString path = QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(root_).arg(size).arg(AppId());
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
    const Run run = Execute(found, args << root_ + QLatin1Char('/') + file);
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
    QSettings entry(root_ + "/share/applications/" + AppId() + ".desktop", QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    const QStringList exec = entry.value(QStringLiteral("Exec")).toString().split(QLatin1Char(' '));
    QCOMPARE(exec.size(), 2);
    QVERIFY(QFileInfo(root_ + "/bin/" + exec.first()).isExecutable());
    QCOMPARE(exec.last(), QStringLiteral("%f"));
    QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), AppId());
    QCOMPARE(entry.value(QStringLiteral("Name")).toString(), QString::fromLatin1(kAppName));

    QFile meta(root_ + "/share/metainfo/" + AppId() + ".metainfo.xml");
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
    const Run run = Execute(root_ + "/bin/veldmark", {QStringLiteral("--version")}, env, 30000);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QString::fromLatin1(kAppName) + QLatin1Char(' ') + QString::fromLatin1(kAppVersion) + "\n");
}

void TestInstall::manualPage_data() {
    QTest::addColumn<QString>("heading");
    for (const char* heading :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT", "EXIT STATUS", "SEE ALSO"})
        QTest::newRow(heading) << QString::fromLatin1(heading);
}

// The installed page renders without a word from groff (an unknown request, a line that cannot be
// set, a character the font lacks) and has each section a reader looks for.
void TestInstall::manualPage() {
    QFETCH(QString, heading);
    // lintian, which scripts/lib.sh installs, depends on man-db: a machine that checks the package has man.
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    QVERIFY2(!man.isEmpty(), "man is not installed (it comes with lintian, which scripts/lib.sh installs)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    env.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    const Run run =
        Execute(man, {QStringLiteral("--warnings"), QStringLiteral("-l"), root_ + QLatin1Char('/') + ManPage()}, env,
                60000, QProcess::SeparateChannels);
    QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    // Section headings stand alone at the left margin of the rendering.
    QVERIFY2(run.out.split(QLatin1Char('\n')).contains(heading), qPrintable(run.out));
}

QString TestInstall::Package() {
    if (!packed_.isEmpty() || !packLog_.isEmpty()) return packed_;
    if (!packDir_.isValid()) {
        packLog_ = QStringLiteral("no temporary folder for the package");
        return packed_;
    }
    const Run pack =
        Execute(QStringLiteral("cpack"),
                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), packDir_.path(),
                 QStringLiteral("--config"), qEnvironmentVariable("VX_BINARY_DIR") + "/CPackConfig.cmake"});
    packLog_ = pack.out;
    const QStringList debs = QDir(packDir_.path()).entryList({QStringLiteral("*.deb")});
    if (pack.code == 0 && debs.size() == 1) packed_ = packDir_.filePath(debs.first());
    else packLog_ += QStringLiteral("\npackages made: ") + debs.join(QLatin1Char(' '));
    return packed_;
}

void TestInstall::debianPackage() {
    const QString deb = Package();
    QVERIFY2(!deb.isEmpty(), qPrintable(packLog_));
    const Run fields = Execute(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, QStringLiteral("Package"),
                                                            QStringLiteral("Version"), QStringLiteral("Depends")});
    QCOMPARE(fields.code, 0);
    QVERIFY(fields.out.contains(QStringLiteral("Package: veldmark")));
    QVERIFY(fields.out.contains(QStringLiteral("Version: ") + QString::fromLatin1(kAppVersion)));
    // The libraries the binary links come from the package system, found from the binary itself.
    QVERIFY2(fields.out.contains(QStringLiteral("libqt5widgets5")), qPrintable(fields.out));
    QVERIFY(fields.out.contains(QStringLiteral("libavcodec")));
}

void TestInstall::packageFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("binary") << "./usr/bin/veldmark";
    QTest::newRow("desktop entry") << "./usr/share/applications/" + AppId() + ".desktop";
    QTest::newRow("metainfo") << "./usr/share/metainfo/" + AppId() + ".metainfo.xml";
    QTest::newRow("48px icon") << "./usr/share/icons/hicolor/48x48/apps/" + AppId() + ".png";
    QTest::newRow("manual page") << "./usr/" + ManPage();
    QTest::newRow("copyright") << "./usr/share/doc/veldmark/copyright";
    QTest::newRow("changelog") << "./usr/share/doc/veldmark/changelog.gz";
}

void TestInstall::packageFiles() {
    QFETCH(QString, path);
    const QString deb = Package();
    QVERIFY2(!deb.isEmpty(), qPrintable(packLog_));
    const Run contents = Execute(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
    QCOMPARE(contents.code, 0);
    // A listing line ends with the path (a link's with " -> target"), after the mode, owner, size and time.
    bool found = false;
    for (const QString& line : contents.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        found = found || line.endsWith(QLatin1Char(' ') + path);
    QVERIFY2(found, qPrintable(path + QStringLiteral(" is not in the package:\n") + contents.out));
}

// The errors are what Debian's archive refuses; warnings are shown and let pass.
void TestInstall::lintianFindsNoError() {
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    QVERIFY2(!lintian.isEmpty(), "lintian is not installed (scripts/lib.sh installs it)");
    const QString deb = Package();
    QVERIFY2(!deb.isEmpty(), qPrintable(packLog_));
    const Run run = Execute(lintian, {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb});
    QStringList errors;
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("E: "))) errors << line;
        else if (line.startsWith(QLatin1String("W: "))) qInfo().noquote() << line;
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // 1 is a run-time error of lintian itself (an unreadable package, a broken check), with no tags.
    QVERIFY2(run.code == 0, qPrintable(QStringLiteral("lintian exited with %1:\n").arg(run.code) + run.out));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
