#pragma once
#include <QtGlobal>

// What the download manager does after each request, as a table of pure decisions; the worker
// carries them out (waiting, truncating, ending the download). Any thread.
class ProtocolManager {
public:
    static constexpr int kTimeoutMs = 30000;  // inactivity time-out of every request
    static constexpr int kRetrySteps = 150;   // a retry waits 150 x 100 ms, checking the stop flag each step
    static constexpr int kRetryStepMs = 100;
    static constexpr int kStartOverFailed = 400;  // the state when the truncation of a start-over fails
    // Start-overs one download makes at most; a host that asks for more is failing.
    static constexpr int kMaxStartOvers = 2;
    // Failing answers in a row without a byte of the file (a 400 that is no start-over, a host switch)
    // after which the download ends: with the 400 itself, or with kNoHostLeft for switches. Each waits
    // the retry pause, the first host switch excepted.
    static constexpr int kFailingAnswers = 10;
    static constexpr int kNoHostLeft = 580;  // the end state when the hosts only send the client on

    struct Request {
        int version = 0;  // `f`
        int host = 0;     // N of "dlN"
        int attempt = 0;  // `r`: retries on this host, 0 after a host change or a start-over
        bool operator==(const Request& o) const {
            return version == o.version && host == o.host && attempt == o.attempt;
        }
    };

    enum class Next {
        Finish,      // the transfer ended without a failure: the download ends with its current state
        SwitchHost,  // new request at once on the host the server named
        RetryLater,  // wait kRetrySteps x kRetryStepMs, then the same host again with attempt + 1
        StartOver,   // truncate the file to 0; on success request, else end with kStartOverFailed
        End,         // the download ends with `state`
    };

    struct Step {
        Next next = Next::Finish;
        Request request;  // the next request for SwitchHost, RetryLater and StartOver
        int state = 0;    // for End: the server's status
    };

    // The first request of a download: the file's format version, host 0, attempt 0.
    static Request First(int version) { return Request{version, 0, 0}; }

    // failed: the HTTP layer reported the transfer as failed (transport or TLS failure, time-out,
    // status 400 and above); status: the HTTP status, 0 when there is none.
    static Step AfterReply(bool failed, int status, const Request& sent);

    // Whether a StartOver is carried out for a file that holds `position` bytes in `version`, after
    // `startOvers` start-overs in this download. The 400 asks for the file from byte 0, which fits
    // only bytes of an older format: for a file already in the newest format, or at byte 0 (a
    // start-over just made, or an empty file), the host is failing, and the bytes stay.
    static bool StartsOver(qint64 position, int version, int startOvers);
};
