/*
 * Builds and steers filter graphs through libavfilter, turning null or negative results into EX;
 * the graph owns each filter instance, so a throw midway leaves it to be freed with the graph.
 */
#include "media/GraphSupport.h"

#include <QLocale>

#include "core/EX.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/opt.h>
}

namespace GraphSupport {

AVFilterContext* Make(AVFilterGraph* graph, const char* filter, const char* name, const QString& args, int allocKind,
                      int initKind, bool sliceThreads,
                      std::initializer_list<std::pair<const char*, const char*>> options) {
    AVFilterContext* ctx = avfilter_graph_alloc_filter(graph, avfilter_get_by_name(filter), name);
    if (!ctx) throw EX(allocKind);
    if (sliceThreads) ctx->thread_type = AVFILTER_THREAD_SLICE;
    for (const auto& [key, value] : options) {
        // The child search reaches the filter's private options, which must be in place before
        // initialisation reads them.
        const int r = av_opt_set(ctx, key, value, AV_OPT_SEARCH_CHILDREN);
        if (r < 0) throw EX(initKind, r);
    }
    // A named buffer keeps the Latin-1 text alive while the call reads its pointer.
    const QByteArray bytes = args.toLatin1();
    const int r = avfilter_init_str(ctx, args.isEmpty() ? nullptr : bytes.constData());
    if (r < 0) throw EX(initKind, r);
    return ctx;
}

void Link(AVFilterContext* from, AVFilterContext* to, int kind) {
    const int r = avfilter_link(from, 0, to, 0);
    if (r < 0) throw EX(kind, r);
}

void Command(AVFilterGraph* graph, const char* target, const char* command, const QString& arg, int kind) {
    const QByteArray bytes = arg.toLatin1();
    const int r = avfilter_graph_send_command(graph, target, command, bytes.constData(), nullptr, 0, 0);
    if (r < 0) throw EX(kind, r);
}

QString Shortest(double value) {
    // The fewest digits that read back as the same double, 0.1 rather than 0.10000000000000001,
    // with a dot in every locale.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace GraphSupport
