#pragma once
#include <QRegularExpression>

#include "tools/vxserver/Http.h"

// The numbered download hosts. Every host serves every file under <folder>/dl/ (faults are scripted,
// not configured per host). The answer for a request with resume offset `bytes`:
//   malformed path or no such file  → 580, unless "<file>.part" exists (upload not finished) → 582
//   the file's first byte above 3   → 581 (this client build cannot read it)
//   `bytes` missing or not a number → 400
//   bytes > 0 and (`f` differs from the file's first byte, or bytes > file length): the partial file
//     cannot be continued → 400 for the manager's query form ("r=" first), 500 for the streaming one
//   otherwise                       → 200 with the file from `bytes` to its end, or, when the request
//     carries "Range: bytes=N-", 206 with the file from N and a Content-Range (416 when N is past the
//     end); a Range alone stands in for a missing `bytes`
// A caption file (a path ending in ".vtt", its name one plain file name once decoded) is fetched whole:
// 200 with the file as text/vtt whatever the query, 580 when there is none.
// Stateless apart from the folder; used on the server's one thread.
class DownloadHosts {
public:
    explicit DownloadHosts(QString folder) : folder_(std::move(folder)) {}
    HttpResponse Answer(const HttpRequest& request, int hostNumber) const;

    // The download host number of "dl<N>.<domain>", or -1.
    static int HostNumber(const QString& host, const QString& domain);

private:
    static const QRegularExpression& CaptionForm();
    HttpResponse Caption(const QString& path, const QRegularExpressionMatch& match) const;

    QString folder_;
};
