#pragma once
#include <QtGlobal>

// The playing moment that the captions and the transcript follow, in milliseconds.
//
// The decoder reports each second as decoding reaches it, and a seek names its target at once; the
// player publishes the moment heard, which trails the reports by the queue and, right after a start
// or a seek, still tells of the old place (or the item before). So the reports and seeks stand in,
// running on with the clock at the rate, until the moment heard has come from the new place; from
// then on the moment heard is the moment.
//
// Times are passed in (steady-clock milliseconds), so that it is tested without waiting.
// Not shared between threads: its owner's thread only.
class PlayingMoment {
public:
    static constexpr qint64 kUnknown = -1;
    // After a seek or a start, the heard moment is taken over once it is this close to the reports
    // (they run ahead of it by the queue), and not before the sound of the old place has drained.
    static constexpr qint64 kSettledMs = 2500;
    static constexpr qint64 kDrainMs = 250;

    void Reset() { *this = PlayingMoment(); }  // no item: no moment
    void Started(qint64 now);                  // an item started: no moment until its first report
    void Reported(qint64 ms, qint64 now);      // a second the decoder reached
    void Sought(qint64 ms, qint64 now);        // a seek asked for

    // The moment now, or kUnknown before the item's first report. `heardMs` is the player's moment
    // heard (or shown, without sound), kUnknown when it has none. Not const: reading it is what
    // notices that the moment heard has caught up.
    qint64 At(qint64 now, bool playing, double rate, qint64 heardMs);

private:
    qint64 ms_ = 0;  // the moment last reported or sought
    qint64 at_ = 0;  // when
    bool valid_ = false;
    bool settling_ = false;
    qint64 since_ = 0;  // the seek or start that began the settling
};
