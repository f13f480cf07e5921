#pragma once
#include <QString>
#include <cstdint>

// The one error value of the player and of server exchanges. Raised by value inside a stage and
// caught at the stage's boundary; kind 0 is the silent end that follows a stop request.
struct EX {
    // The kinds, by the numbers the error panel shows and the help pages list. `kind` stays a plain
    // number: a server status is passed on as a kind of its own (a status of 250 and above from a
    // server exchange, one above 500 from a download host).
    enum Kind : int32_t {
        Stopped = 0,               // a stop was requested: nothing is shown
        NewVersion = 1,            // server exchange: a newer build exists
        Network = 3,               // server exchange failed below status 250 or without one; code: transport error
        Audio = 4,                 // the audio output failed; code: its error number
        ExamNotPassed = 5,         // the item's prerequisite exam is not passed
        FileOpen = 11,             // the media file; code: the file error number
        FileRead = 12,             // code: the file error number, kShortHeader for a header cut short
        FileWrite = 13,            // writing or truncating; code: the file error number
        FileSpace = 14,            // code: MiB to free; message: the drive's root followed by U+200E
        FileParse = 15,            // the header does not parse or names another item
        RefreshFailed = 18,        // the course refresh failed on the network; code: transport error
        VersionRejected = 550,     // server exchange: this build is no longer accepted
        DownloadUnknown = 580,     // download host answered 580, or no download host is left; code 0
        DownloadNewer = 581,       // download host answered 581, or the local file's format is newer; code 0
        DownloadIncomplete = 582,  // download host answered 582; code 0

        // From here on the media library failed; code: its (negative) error number, 0 where an
        // allocation failed.
        MediaFirst = 600,
        DemuxerAlloc = 600,  // opening the container
        IoAlloc = 601,
        DemuxerOpen = 602,
        StreamInfo = 603,
        VideoDecoderMissing = 610,  // video decoding and its filter graph
        VideoContextAlloc = 611,
        VideoParameters = 612,
        VideoCodecOpen = 613,
        VideoGraphAlloc = 614,
        VideoInAlloc = 615,
        VideoInInit = 616,
        VideoTurnAlloc = 617,  // the filters that turn or convert a picture for the surface
        VideoTurnInit = 618,
        VideoLinkTurn = 619,
        VideoOutAlloc = 623,
        VideoOutInit = 624,
        VideoScaleInit = 626,
        VideoFormatInit = 627,
        VideoLinkInScale = 628,
        VideoLinkScaleFormat = 629,
        VideoLinkFormatOut = 630,
        VideoLinkInOut = 631,
        VideoGraphConfig = 632,
        VideoFormatAlloc = 716,
        AudioDecoderMissing = 640,  // audio decoding and its filter graph; 640 also: no stream at all
        AudioContextAlloc = 641,
        AudioParameters = 642,
        AudioCodecOpen = 643,
        AudioGraphAlloc = 644,
        AudioInAlloc = 645,
        AudioInInit = 646,
        TempoAlloc = 647,
        TempoInit = 648,
        VolumeAlloc = 649,
        VolumeInit = 650,
        AudioFormatAlloc = 651,
        AudioFormatInit = 652,
        AudioOutAlloc = 653,
        AudioOutInit = 654,
        AudioLinkInTempo = 655,
        AudioLinkTempoVolume = 656,
        AudioLinkVolumeFormat = 657,
        AudioLinkFormatOut = 658,
        AudioGraphConfig = 659,
        PictureWidth = 702,  // during playback: the new picture width sent to the scaler
        PictureHeight = 703,
        NewRate = 704,
        NewGain = 705,
        ReadPacket = 706,
        FeedPicture = 713,
    };
    // The code of FileRead when fewer bytes than the shortest header could be read.
    static constexpr int32_t kShortHeader = 99;

    int32_t kind = Stopped;
    int32_t code = 0;
    QString message;

    EX() = default;
    EX(int32_t k, int32_t c = 0, QString m = QString()) : kind(k), code(c), message(std::move(m)) {}
};
