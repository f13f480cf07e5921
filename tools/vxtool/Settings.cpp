#include "core/Settings.h"

#include <QCoreApplication>
#include <QTextStream>

#include "core/Database.h"
#include "tools/vxtool/Command.h"

namespace {
// Writes settings rows into the profile of the current user (the database the player opens), so that
// a scripted or fresh profile can skip the first-start questions.
int RunSettings(const QStringList& args) {
    QTextStream err(stderr);
    if (args.isEmpty() || args.size() % 2 != 0) {
        err << "vxtool settings: expected KEY VALUE pairs\n";
        return 2;
    }
    QCoreApplication::setApplicationName(QStringLiteral("VELDMARK"));
    if (!OpenDatabase(LearnerFile::Leave)) {
        err << "vxtool settings: cannot open " << DatabaseFolder() << "/vx5.db\n";
        return 1;
    }
    Settings settings;
    for (int i = 0; i < args.size(); i += 2) settings.Store(args[i].toUtf8().constData(), args[i + 1].toUtf8());
    return 0;
}

const Command::Registration registration{"settings", "settings KEY VALUE [KEY VALUE ...]", RunSettings};
}  // namespace
