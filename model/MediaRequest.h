#pragma once
#include <QByteArray>

// What the decoder needs to know of a media item to open it: its identifier and, per variant
// (0 normal, 1 low-complexity), the payload size and the download host mask.
struct MediaRequest {
    QByteArray id;
    qint64 size[2] = {0, 0};
    int cdn[2] = {0, 0};
};
