#pragma once
#include <QString>

#include "core/Settings.h"

// The settings one item's playback reads, copied from the shared record on the GUI thread when the
// item is opened. The decoder, player and fetch threads read only this copy, never the shared record,
// which the GUI thread may write at any moment; a change reaches playback with the next item (aamp
// also with the next gain change, which carries it: Decoder::SetGain).
struct PlaybackSettings {
    bool vlow = false;  // the low-complexity variant when the item has one
    int pcache = 2;     // MiB the reader waits for beyond what is missing
    int vquality = 1;   // scaler quality of the raster surface
    int aamp = 0;       // the volume is (aamp + 1) x gain
    int arate = 0;      // audio output choice: sample rate, sample type, device, mono
    QString asample;
    QString adevice;
    int amono = 0;

    // GUI thread.
    static PlaybackSettings From(const Settings& s) {
        PlaybackSettings p;
        p.vlow = s.vlow;
        p.pcache = s.pcache;
        p.vquality = s.vquality;
        p.aamp = s.aamp;
        p.arate = s.arate;
        p.asample = s.asample;
        p.adevice = s.adevice;
        p.amono = s.amono;
        return p;
    }
};
