/*
 * Picks a subcommand by its first argument and runs it with the remaining ones. Commands enter the
 * list through static Registration objects before main starts; no match prints every usage line
 * and exits with 2.
 */
#include <QCoreApplication>
#include <QTextStream>
#include <vector>

#include "tools/vxtool/Command.h"

namespace Command {
namespace {
// Being local to the function, the vector is built on first use, so registrations from other
// source files work in whatever order their statics are initialised.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

Registration::Registration(const char* name, const char* usage, Run run) {
    Registry().push_back({name, usage, std::move(run)});
}

const std::vector<Entry>& All() {
    return Registry();
}
}  // namespace Command

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (!args.isEmpty()) {
        const QString name = args.takeFirst();
        for (const auto& entry : Command::All())
            if (name == QLatin1String(entry.name)) return entry.run(args);
        err << "vxtool: unknown command " << name << "\n";
    }
    err << "usage:\n";
    for (const auto& entry : Command::All()) err << "  vxtool " << entry.usage << "\n";
    return 2;
}
