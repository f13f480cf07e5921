#pragma once
#include <QStringList>
#include <functional>
#include <vector>

// A vxtool subcommand registers itself from its own source file:
//   static const Command::Registration reg{"pack", "pack MEDIA ITEM_ID OUT.vexa", RunPack};
// The function gets the arguments after the subcommand's name and returns the exit code.
namespace Command {
using Run = std::function<int(const QStringList& args)>;

struct Registration {
    Registration(const char* name, const char* usage, Run run);
};

struct Entry {
    const char* name;
    const char* usage;
    Run run;
};
const std::vector<Entry>& All();
}  // namespace Command
