// The OpenGL stack is loaded only for a run that draws with it: the stored surface choice, read
// before the application object exists, decides. Each case is a fresh process of vx_glhelper (the
// program's own start-up steps) on the X server, because the platform settles its choice once.
#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include "core/BuildProfile.h"
#include "core/Settings.h"
#include "support/TestProfile.h"

class TestGlStack : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!qEnvironmentVariableIsSet("DISPLAY"))
            QSKIP("the platform's OpenGL integration needs an X server (DISPLAY, Xvfb)");
        // The folder of the settings, as the program names it.
        QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
    }

    void stackFollowsStoredChoice_data() {
        QTest::addColumn<QString>("vgpu");         // stored value; empty: a fresh profile without a database
        QTest::addColumn<QString>("environment");  // the user's own QT_XCB_GL_INTEGRATION; empty: none
        QTest::addColumn<QString>("expected");
        QTest::newRow("fresh profile: raster") << ""
                                               << ""
                                               << "gpu=0 integration=0 context=0 variable=-";
        QTest::newRow("raster chosen") << "0"
                                       << ""
                                       << "gpu=0 integration=0 context=0 variable=-";
        QTest::newRow("OpenGL chosen") << "1"
                                       << ""
                                       << "gpu=1 integration=1 context=1 variable=-";
        QTest::newRow("the user's own choice stands") << "0"
                                                      << "xcb_glx"
                                                      << "gpu=1 integration=1 context=1 variable=xcb_glx";
    }
    void stackFollowsStoredChoice() {
        QFETCH(QString, vgpu);
        QFETCH(QString, environment);
        QFETCH(QString, expected);
        TestProfile profile;
        if (!vgpu.isEmpty()) {
            QVERIFY(OpenDatabase());
            Settings settings;
            settings.Store("vgpu", vgpu.toUtf8());
            TestProfile::CloseDefaultConnection();
        }
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), profile.Home());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
        if (!environment.isEmpty()) env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), environment);
        helper.setProcessEnvironment(env);
        helper.start(qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/tests/app/vx_glhelper"), QStringList());
        QVERIFY2(helper.waitForFinished(60000), "the helper did not finish");
        QCOMPARE(helper.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(helper.readAllStandardOutput()).trimmed(), expected);
    }
};

QTEST_GUILESS_MAIN(TestGlStack)
#include "tst_glstack.moc"
