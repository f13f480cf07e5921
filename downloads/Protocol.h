#pragma once
#include <QByteArray>
#include <QString>

#include "model/VexaHeader.h"

// Request forms of the content server's numbered download hosts, shared by the download manager and
// the streaming downloader. A download path is everything of a URL after the "dl<N>" host label:
// "." + download domain + "/" + lid + "/" + path token + "/" + cid + "/" + file name, so
// "http://dl4" + download path + query is a whole URL. Pure functions; any thread.
class Protocol {
public:
    static constexpr int kClientBuild = 33;                            // the `v` of every request
    static constexpr int kNewestFormat = VexaHeader::kCurrentVersion;  // the newest container version we read

    // "/" + lid + "/" + token + "/" + cid + "/" + file name.
    static QString ResourcePath(const QByteArray& lid, const QString& token, const QByteArray& cid,
                                const QString& fileName);
    // "." + domain + "/" + lid + "/" + token + "/" + cid + "/": a download path without its file name.
    static QString DownloadBase(const QString& domain, const QByteArray& lid, const QString& token,
                                const QByteArray& cid);
    // "dl" + host number.
    static QString HostLabel(int host);

    // The `f` of a request: the local file's first byte read as a signed number, or the newest format
    // for an empty file.
    static int FormatVersion(qint64 fileLength, char firstByte);

    // Download manager: "https" for odd attempts, "http" for even ones, "?r=&f=&v=&bytes=".
    static QString ManagerScheme(int attempt);
    static QString ManagerQuery(int attempt, int version, qint64 bytes);
    static QString ManagerUrl(const QString& downloadPath, int version, int host, int attempt, qint64 bytes);

    // Streaming downloader: always "http", "?bytes=&r=&f=&v=".
    static QString StreamingQuery(qint64 bytes, int attempt, int version);
    static QString StreamingUrl(const QString& downloadPath, int host, qint64 bytes, int attempt, int version);

    // Whether a reply's data is file data to append: only while the transfer has not failed and the
    // status is below 300; everything else is discarded.
    static bool IsFileData(bool failed, int status) { return !failed && status < 300; }

    // The standard form of the resume offset, sent beside the `bytes` query so that a web server,
    // object store or CDN that knows nothing of the query still resumes: "bytes=N-". Empty for
    // offset 0, where a whole file is asked for, and for a partial file of an older format: only our
    // own hosts can tell that such a file cannot be continued (from `f`), while a static host would
    // send the newest format's bytes after it; without the header it sends the whole file, whose
    // start the client compares with what it holds.
    static QByteArray RangeHeader(qint64 offset, int version);

    // Where a reply's body starts, decided from its status and headers before a byte of it is written.
    enum class Start {
        Write,      // the body starts at the resume offset: append it as it comes
        Skip,       // the body is the file from its start: drop the first `skip` bytes, append the rest
                    // (the dropped bytes should equal what the file holds; if not, it is not this file's
                    // start and the file is fetched again)
        Refuse,     // the body starts anywhere else or cannot be placed: nothing of it is written, and
                    // the request counts as a failed request of that host
        ByContent,  // neither a length nor a range says where the body starts (a chunked reply, or one
                    // ended by closing): its first bytes decide (PlaceByContent)
        Again,      // of such a body nothing tells where it starts, and the file holds less than a
                    // header: it is emptied and fetched again from its start, as after a mismatch
    };
    struct Placement {
        Start start = Start::Refuse;
        qint64 skip = 0;
        bool operator==(const Placement& o) const { return start == o.start && skip == o.skip; }
    };
    // For a reply whose data is file data (IsFileData) to a request made with resume offset `offset`
    // for a file whose complete length is `total`. contentLength: the Content-Length header, -1 when
    // there is none; contentRange: the Content-Range header, empty when there is none.
    //   - a Content-Range ("bytes A-B/C") decides alone: A = offset writes, A = 0 skips to the offset,
    //     any other A or a header that does not parse refuses;
    //   - no length either, with a resume offset: placed ByContent (our hosts read no reply header,
    //     so a chunked or close-ended reply is as good as any);
    //   - any other 206 without one refuses;
    //   - otherwise the length decides: offset 0 writes; the remaining length (our own hosts' `bytes`
    //     form) writes; the whole length or more (a server that ignored the offset) skips; any other
    //     length refuses, since such a body is neither.
    // Whatever is placed is still never written past `total`: the writer stops there.
    static Placement PlaceReply(int status, qint64 offset, qint64 total, qint64 contentLength,
                                const QByteArray& contentRange);
    // For a body placed ByContent: whether its start `bodyStart` (VexaHeader::kLongest bytes, or the
    // whole body when it is shorter) is the file from its start (Skip to the offset) or the file from
    // `offset` (Write), given `fileStart`, the first min(offset, kLongest) bytes the file holds. A file
    // always starts with its header, which names the item and carries a digest over itself, and no
    // continuation starts with one:
    //   - a body that starts with a valid header is a file's start (ours or another's: the skipped
    //     bytes are compared with the file, and a difference fetches it again from its start);
    //   - with less than a header held, a body that completes the held bytes to a valid header is the
    //     continuation;
    //   - otherwise (a header without a digest) the body is the start when it starts with a header's
    //     worth of the bytes held, else the continuation; with less held nothing tells, and the few
    //     bytes are fetched Again.
    static Placement PlaceByContent(const QByteArray& bodyStart, const QByteArray& fileStart, qint64 offset);
    // Whether `bodyStart` (VexaHeader::kLongest bytes of a body written from byte 0, or all of a shorter
    // one) can be a file's start: a whole header of a known version whose digest matches. Anything else
    // (a captive portal's page, a proxy's error text sent as a 200) would become the file's first
    // byte, read by every later opening as a format it does not know.
    static bool IsFileStart(const QByteArray& bodyStart);
    // "bytes A-B/C" or "bytes A-B/*" → A, B, C (-1 for "*"); false when it is neither.
    static bool ParseContentRange(const QByteArray& value, qint64* first, qint64* last, qint64* complete);
};
