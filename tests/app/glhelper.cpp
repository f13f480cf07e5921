// One start of the program's toolkit set-up (the same steps as RunApplication, before and right after
// the application object), then a window shown; prints what the run ended up with:
//   "gpu=0|1 integration=0|1 context=0|1 variable=<QT_XCB_GL_INTEGRATION or ->"
// gpu: the run may make the OpenGL surface; integration: the platform's GL integration (and with it
// the GL driver) is mapped once a window exists; context: an OpenGL context can be made.
#include <QApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QTextStream>
#include <QWidget>

#include "app/Startup.h"
#include "core/Settings.h"

int main(int argc, char** argv) {
    Startup::PrepareToolkit();
    QApplication app(argc, argv);
    Startup::SettleToolkit();
    const QByteArray variable = qgetenv("QT_XCB_GL_INTEGRATION");
    QWidget window;
    window.resize(200, 100);
    window.show();
    QCoreApplication::processEvents();
    QFile maps(QStringLiteral("/proc/self/maps"));
    const bool integration = maps.open(QIODevice::ReadOnly) && maps.readAll().contains("xcbglintegrations/");
    QOpenGLContext context;
    const bool made = context.create();
    QTextStream(stdout) << "gpu=" << int(Settings::GpuAvailable()) << " integration=" << int(integration)
                        << " context=" << int(made) << " variable=" << (variable.isNull() ? QByteArray("-") : variable)
                        << "\n";
    return 0;
}
