#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <optional>

#include "downloads/CaptionFetch.h"
#include "model/CaptionCue.h"
#include "model/CaptionReader.h"
#include "model/CourseItem.h"
#include "model/CueTimeline.h"

// The caption tracks of the open media item and the learner's choice among them. On opening it
// shows what is kept in the course folder and fetches the publisher's tracks that are not, each
// indexed for the course search as it is stored; it reads the learner's choice for the course (or
// takes the interface's language) and answers which cue belongs to a playing moment. A track that
// cannot be shown stays listed with the reason. Reports name the item they belong to.
//
// Thread: GUI thread only (the database connection and the fetcher's event loop).
class ItemCaptions : public QObject {
    Q_OBJECT
public:
    struct Track {
        QString lang;
        int origin = 0;  // 0 the publisher's, 1 the learner's own
        bool fetching = false;
        QString reason;            // why it cannot be shown; empty when it can (or while fetching)
        QVector<CaptionCue> cues;  // ordered by start; they may overlap
        QVector<qint32> reach;     // CueTimeline::Reach of the cues
        int skipped = 0;           // cues of the file that could not be read and were left out
        bool Usable() const { return !fetching && reason.isEmpty() && !cues.isEmpty(); }
        void SetCues(const CaptionReader::Result& read) {
            cues = read.cues;
            reach = CueTimeline::Reach(cues);
            skipped = read.skipped;
        }
    };

    explicit ItemCaptions(QObject* parent = nullptr);

    // A course opens: its keys, folder and download base, and `language` the interface's language
    // code. Tracks kept in its folder without an index (an imported course) are indexed now.
    void SetCourse(const QByteArray& lid, const QByteArray& cid, const QString& folder, const QString& downloadBase,
                   const QVector<CourseItem>& media, const QString& language);
    void CloseCourse();
    void Open(const CourseItem& item);
    void Close();

    const QByteArray& ItemId() const { return item_; }
    const QList<Track>& Tracks() const { return tracks_; }
    // The language shown; empty while captions are off or the chosen track cannot be shown.
    QString Shown() const;
    const Track* ShownTrack() const;
    // The learner's choice, kept for the course: a language, or empty for off.
    void Choose(const QString& lang);
    // Off, then each track that can be shown, in turn (the key C).
    void Cycle();
    // What the shown track shows at `ms` of playing time: one cue, or the cues showing at once
    // stacked into one; nothing between cues.
    std::optional<CaptionCue> CueAt(qint64 ms) const;

    // The learner's own file for an item of the course (shown at once when it is the open one).
    // Returns an empty text, or why it was not taken.
    QString AddLearnerFile(const QByteArray& mid, const QString& path, const QString& lang);
    bool RemoveLearnerTrack(const QByteArray& mid, const QString& lang);
    // The language a learner's file is in: its name's last part before the extension when that is a
    // language ("lecture.fa.srt"), else the interface's.
    QString FileLanguage(const QString& path) const;

    // The interface language's code for a stored language name ("Farsi" → "fa").
    static QString LanguageCode(const QString& languageName);
    // A track's language as the learner reads it, in that language ("فارسی").
    static QString LanguageLabel(const QString& lang);
    static QString FaultReason(int readerFault);

signals:
    // The open item's tracks or the choice changed.
    void Changed(const QByteArray& item);

private:
    void Load(bool opening = false);  // opening: the lecture opens (a refused track is asked again)
    void OnFetched(const QByteArray& item, const QString& lang, CaptionFetch::Outcome outcome, int readerFault,
                   const QString& path);
    Track* Find(const QString& lang, int origin);
    QString Wanted() const;  // the language the choice (or the default) asks for
    static QString TrackKey(const QByteArray& item, const QString& lang, int origin);

    CaptionFetch* fetch_;
    QByteArray lid_, cid_;
    QString folder_, downloadBase_, language_;
    bool chosen_ = false;  // the learner chose for this course
    QString choice_;
    CourseItem open_;
    QByteArray item_;  // empty while no media item is open
    QList<Track> tracks_;
    // Cues left out when a file was taken this run, by TrackKey: the kept file holds only the cues
    // read, so reading it again would no longer tell.
    QHash<QString, int> skippedWhenTaken_;
};
