#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

struct AVFilterContext;
struct AVFilterGraph;

// The steps both filter graphs share. Each raises EX with the caller's kind and the FFmpeg result
// as code (0 where an allocation returned null).
namespace GraphSupport {

// Allocates filter `filter` as instance `name` and initialises it with `args` (none when empty).
// `options` are set on the instance before that, beside the argument string.
AVFilterContext* Make(AVFilterGraph* graph, const char* filter, const char* name, const QString& args, int allocKind,
                      int initKind, bool sliceThreads = false,
                      std::initializer_list<std::pair<const char*, const char*>> options = {});

// Links output pad 0 of `from` to input pad 0 of `to`.
void Link(AVFilterContext* from, AVFilterContext* to, int kind);

// Sends a runtime command to the named instance.
void Command(AVFilterGraph* graph, const char* target, const char* command, const QString& arg, int kind);

// A double in its shortest general form ("1", "0.75", "1.5").
QString Shortest(double value);

}  // namespace GraphSupport
