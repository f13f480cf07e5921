#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include "model/PlayingMoment.h"

class CourseSession;
class Decoder;
class ItemCaptions;
class PlaybackFlow;
class QTimer;
class QWidget;
class SSettings;
class WMain;
class WSide;

// Captions on screen: the open item's tracks (ItemCaptions) shown over the picture at the playing
// moment, the foot bar's caption menu and the key C, the transcript page that follows what is heard,
// the course page's spoken-word hits and caption entries, the settings page's text size, and the
// learner's own caption files.
//
// Owns the track choice's object, the moment followed and the tick that follows it while a track
// can be shown. GUI thread only.
class CaptionFlow : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CourseSession* session;
        Decoder* decoder;
        PlaybackFlow* playback;
        WMain* playerArea;
        WSide* sidePanel;
        SSettings* settingsPage;
    };
    CaptionFlow(const Parts& parts, QWidget* window);

    ItemCaptions* Tracks() const { return captions_; }
    // The playing moment the captions follow, in milliseconds; -1 before the item's first report.
    qint64 MomentMs();
    // Off, then each language of the open item, in turn (C); said over the picture.
    void Cycle();
    // "Load Captions…": a .vtt or .srt file of the learner's for an item of the open course.
    void LoadCaptions(const QByteArray& item);

private:
    void WireCoursePage();
    void ShowState();       // the foot bar's button and the tick follow the open item's tracks
    void ShowCaptionNow();  // the cue of the playing moment over the picture
    void ShowMenu();
    void ShowTranscript();  // the transcript page follows the open item and its track

    Parts parts_;
    QWidget* window_;
    ItemCaptions* captions_;
    QTimer* tick_;           // runs while a track is shown
    QString transcriptKey_;  // the item and track the transcript page lists; empty when none
    PlayingMoment moment_;
};
