#include "downloads/ProtocolManager.h"

#include "downloads/Protocol.h"

bool ProtocolManager::StartsOver(qint64 position, int version, int startOvers) {
    return position > 0 && version != Protocol::kNewestFormat && startOvers < kMaxStartOvers;
}

ProtocolManager::Step ProtocolManager::AfterReply(bool failed, int status, const Request& sent) {
    Step step;
    // A host switch counts even when the HTTP layer delivers the 3xx as a success: otherwise the
    // download would end "without a failure", start again on host 0, and be sent back forever.
    if (status >= 300 && status <= 399) {
        step.next = Next::SwitchHost;
        step.request = Request{sent.version, status - 300, 0};
    } else if (!failed) {
        step.next = Next::Finish;
    } else if (status < 300) {
        step.next = Next::RetryLater;
        step.request = Request{sent.version, sent.host, sent.attempt + 1};
    } else if (status == 400) {
        step.next = Next::StartOver;
        step.request = Request{0, 0, 0};
    } else {
        step.next = Next::End;
        step.state = status;
    }
    return step;
}
