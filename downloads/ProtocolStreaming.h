#pragma once
#include <QRandomGenerator>
#include <QString>
#include <QVector>

#include "core/EX.h"

// The streaming downloader's side of the download protocol: its host list, the host and time-out of
// each attempt, and what to do when a request ends. Pure functions apart from the shuffle's random
// draws; any thread.
class ProtocolStreaming {
public:
    static constexpr int kGroupCount = 10;  // mask bits 0..9; group g is hosts 2g and 2g + 1
    static constexpr int kMaxTimeoutMs = 20000;
    static constexpr int kRetryStepMs = 100;
    static constexpr int kKindNoHost = EX::DownloadUnknown;  // the host list is empty
    static constexpr int kKindFileWrite = EX::FileWrite;     // a write or truncation of the local file failed
    // A host that answers 500 where no start-over fits: its own status, passed on as the kind like
    // the other server errors of a download host, so the error panel shows it.
    static constexpr int kKindHostFailing = 500;
    // Start-overs one opening makes at most; a host that asks for more is failing.
    static constexpr int kMaxStartOvers = 2;
    // Failing answers in a row (a 500 that is no start-over) after which the fetch fails with
    // kKindHostFailing: at least ten, and every host of the list asked twice. Between them the usual
    // retry pauses: about 5 s for one host group, 12 s for ten.
    static constexpr int kFailingAnswers = 10;
    static int FailingAnswerCap(int listLength);

    // The groups of a host mask in increasing order (a mask below 1 counts as 1).
    static QVector<int> HostGroups(int mask);
    // Fisher-Yates from the last index down: j = (r x (i + 1)) >> 32 with r a 32-bit draw.
    static void Shuffle(QVector<int>& groups, QRandomGenerator* generator = QRandomGenerator::global());
    // The list an opening uses: HostGroups shuffled with the global generator.
    static QVector<int> ShuffledHostGroups(int mask);

    // Attempt n (0 for the first request of an opening) on a list of H = groups.size() > 0 entries:
    // entry n mod H, its even host on even passes over the list, its odd host on odd passes
    // (-1 for an empty list, which must not be asked).
    static int GroupIndex(int attempt, int listLength) { return listLength > 0 ? attempt % listLength : -1; }
    static int HostNumber(const QVector<int>& groups, int attempt);
    // 1000 x (1 + n div 2H) ms, at most 20000.
    static int TimeoutMs(int attempt, int listLength);
    // Pause before the next request after attempt number `attemptsMade` (requests made so far) failed:
    // 2 + 2 x min(n div 2H, 9) steps of 100 ms.
    static int RetrySteps(int attemptsMade, int listLength);
    // The retry message shows once the pause exceeds 10 steps.
    static bool ShowsRetryMessage(int steps) { return steps > 10; }
    // "http://dl" + host: the host text of the retry message.
    static QString HostText(int host);
    // "Error %1 while downloading from %2" (translation context QObject).
    static QString RetryMessage(int networkError, int host);

    enum class Next {
        Idle,       // the transfer is over
        Continue,   // ended cleanly but the file is still short and data came: next request at once
        DropGroup,  // remove the entry GroupIndex(attempt of the request) and request at once
        StartOver,  // format 3, offset 0, truncate (failure: kKindFileWrite), request at once
        Retry,      // pause `steps` x 100 ms (message when ShowsRetryMessage), then request
        Fail,       // the downloader fails with error kind `kind`
    };

    struct Step {
        Next next = Next::Idle;
        int steps = 0;
        bool message = false;
        int kind = 0;
    };

    // networkError: the HTTP layer's error code (0 = none); status: HTTP status (0 = none);
    // attemptsMade: requests made since the opening, this one included; listLength: the host list's
    // length when this request was made.
    // fileShort / wroteData: a clean end (no error, status below 300) while the file still lacks bytes
    // — a server that closed early without Content-Length — and whether this transfer wrote any. Such
    // an end continues instead of going idle (the reader would wait forever); without new data it
    // pauses like a failure, so a server that sends nothing is not asked in a tight loop.
    static Step AfterReply(int networkError, int status, int attemptsMade, int listLength, bool fileShort = false,
                           bool wroteData = false);
    // Whether a StartOver is carried out for a file that holds `position` bytes in `version`, after
    // `startOvers` start-overs in this opening. The 500 asks for the newest format from byte 0, which
    // fits only bytes of an older format: for a file already in the newest format, or at byte 0 (a
    // start-over just made, or an empty file), the host is failing, and the bytes stay.
    static bool StartsOver(qint64 position, int version, int startOvers);
};
