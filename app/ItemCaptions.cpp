/*
 * Keeps the caption tracks of the open lecture and answers which cue shows at a given moment. Load
 * builds the track list from the store's rows, the course's listing and the files on disk, and
 * starts a fetch for what is absent; OnFetched later completes the waiting track. The track on
 * show is not remembered but worked out at each call from the learner's choice or, without one,
 * the course's language. SetCourse has to come before Open, because loading uses the ids and
 * folder it sets.
 */
#include "app/ItemCaptions.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>

#include "model/CaptionFiles.h"
#include "model/CaptionReader.h"
#include "model/CaptionStore.h"
#include "model/CaptionTracks.h"
#include "model/CueTimeline.h"

ItemCaptions::ItemCaptions(QObject* parent) : QObject(parent), fetch_(new CaptionFetch(this)) {
    // The report names its lecture and language because several fetches can be out at once and may
    // end after their lecture closed.
    connect(fetch_, &CaptionFetch::Done, this,
            [this](const QByteArray& item, const QString& lang, CaptionFetch::Outcome outcome, int fault,
                   const QString& path) { OnFetched(item, lang, outcome, fault, path); });
}

// Compared exactly, case included; any other name, an empty one too, becomes "en".
QString ItemCaptions::LanguageCode(const QString& languageName) {
    if (languageName == QLatin1String("Farsi")) return QStringLiteral("fa");
    if (languageName == QLatin1String("Arabic")) return QStringLiteral("ar");
    if (languageName == QLatin1String("Kurdi")) return QStringLiteral("ckb");
    return QStringLiteral("en");
}

QString ItemCaptions::LanguageLabel(const QString& lang) {
    // QLocale turns a code it does not know into the C locale; the code itself then serves as the
    // label.
    const QLocale locale(lang);
    const QString native = locale.language() == QLocale::C ? QString() : locale.nativeLanguageName();
    return native.isEmpty() ? lang : native;
}

// The number is a CaptionReader::Fault, and the state kept in a store row passes through here too,
// so renumbering that enum would change what kept rows say. An empty result means no fault; a
// number outside the enum reaches the last return.
QString ItemCaptions::FaultReason(int readerFault) {
    using F = CaptionReader::Fault;
    switch (static_cast<F>(readerFault)) {
    case F::None:
        return QString();
    case F::NotCaptions:
    case F::NotText:
        return tr("Not a caption file");
    case F::CutShort:
        return tr("The file is cut short");
    case F::BadTiming:
    case F::HoursBeyond99:
    case F::EndBeforeStart:
        return tr("A caption has a wrong time");
    case F::Unordered:
    case F::Overlapping:
        return tr("The captions are out of order");
    case F::LineTooLong:
    case F::TooLarge:
    case F::TooManyCues:
        return tr("The file is too large");
    case F::NoCues:
        return tr("The file has no captions");
    }
    return tr("Not a caption file");
}

void ItemCaptions::SetCourse(const QByteArray& lid, const QByteArray& cid, const QString& folder,
                             const QString& downloadBase, const QVector<CourseItem>& media, const QString& language) {
    // Goes first, so that Changed for the old lecture is sent while the old course's fields still
    // stand.
    Close();
    lid_ = lid;
    cid_ = cid;
    folder_ = folder;
    downloadBase_ = downloadBase;
    language_ = language;
    choice_ = CaptionStore::Choice(lid, cid, &chosen_);
    // Tracks that came with the course's folder (an import, a copied folder) are indexed here once, so
    // that the course search finds their words before their lectures are first opened.
    const QStringList known = CaptionStore::Files(lid, cid);
    const QSet<QString> indexed(known.begin(), known.end());
    for (const CourseItem& item : media)
        for (const CaptionTrackRef& ref : item.Captions()) {
            // A file name the store already has is passed over without touching the disk.
            if (indexed.contains(ref.file) || !CaptionFiles::IsLanguage(ref.lang)) continue;
            const QString path = CaptionFiles::TrackPath(folder, ref.file);
            if (!path.isEmpty() && QFileInfo(path).isFile())
                CaptionTracks::TakeStored({lid, cid, item.Id(), ref.lang, 0}, folder, ref.file);
        }
}

// The emptied fields are what stops late work: without lid_ a learner's file is neither added nor
// removed, and without folder_ a fetched file is dropped in OnFetched.
void ItemCaptions::CloseCourse() {
    Close();
    lid_.clear();
    cid_.clear();
    folder_.clear();
}

void ItemCaptions::Open(const CourseItem& item) {
    // Both fields are set before loading, which reads the listing from open_ and the rows by
    // item_.
    open_ = item;
    item_ = item.Id();
    Load(true);
}

void ItemCaptions::Close() {
    if (item_.isEmpty()) return;
    // Copied because item_ is emptied before the signal: a listener that asks for the shown track
    // meanwhile gets none.
    const QByteArray was = item_;
    item_.clear();
    tracks_.clear();
    emit Changed(was);
}

// Builds the whole list anew. The learner's rows become tracks at once, while the publisher's are
// only set aside by language: the course's listing decides which publisher tracks exist, so a row
// whose language is not listed gives no track.
void ItemCaptions::Load(bool opening) {
    tracks_.clear();
    QHash<QString, CaptionStore::Row> stored;  // the publisher's rows by language
    for (const CaptionStore::Row& row : CaptionStore::Tracks(lid_, cid_, item_)) {
        if (row.track.origin == 0) {
            stored.insert(row.track.lang, row);
            continue;
        }
        Track own;
        own.lang = row.track.lang;
        own.origin = 1;
        const CaptionReader::Result r = CaptionTracks::ReadFile(folder_, row.file);
        own.reason = FaultReason(int(r.fault));
        own.SetCues(r);
        // The larger count wins: with 3 cues skipped when the file was taken and 0 in this
        // reading, 3 is shown. A key not in the map counts as 0.
        own.skipped = std::max(own.skipped, skippedWhenTaken_.value(TrackKey(item_, own.lang, 1)));
        tracks_.append(own);
    }
    for (const CaptionTrackRef& ref : open_.Captions()) {
        // The first listed track of a language wins and a second is passed over. A learner's track
        // in that language does not block it, as only origin 0 is searched.
        if (!CaptionFiles::IsLanguage(ref.lang) || Find(ref.lang, 0)) continue;
        Track track;
        track.lang = ref.lang;
        const auto row = stored.constFind(ref.lang);
        const QString path = CaptionFiles::TrackPath(folder_, ref.file);
        if (path.isEmpty()) {
            track.reason = tr("Not a caption file");
        } else if (row != stored.constEnd() && row->file == ref.file && row->state != 0 &&
                   !(opening && open_.HasHosts() && !downloadBase_.isEmpty())) {
            // Refused when it was kept: asked again when the lecture opens again, since what was
            // refused may have been a portal's page or a cut reply rather than the publisher's file.
            track.reason = FaultReason(row->state);
        } else if (row != stored.constEnd() && row->file == ref.file && row->state != 0) {
            // Only an opening with hosts and a download base gets here with a refused row; a
            // reload shows the kept reason instead.
            track.fetching = true;
            fetch_->Fetch({downloadBase_, open_.Cdn(0), folder_, item_, ref});
        } else if (QFileInfo(path).isFile()) {
            // A file without a row, or whose row names another file, is taken into the store
            // before it is read.
            if (row == stored.constEnd() || row->file != ref.file)
                CaptionTracks::TakeStored({lid_, cid_, item_, ref.lang, 0}, folder_, ref.file);
            const CaptionReader::Result r = CaptionTracks::ReadFile(folder_, ref.file);
            track.reason = FaultReason(int(r.fault));
            track.SetCues(r);
            track.skipped = std::max(track.skipped, skippedWhenTaken_.value(TrackKey(item_, ref.lang, 0)));
        } else if (open_.HasHosts() && !downloadBase_.isEmpty()) {
            // The track joins the list without cues and marked as fetching; OnFetched finds it by
            // language and completes it.
            track.fetching = true;
            fetch_->Fetch({downloadBase_, open_.Cdn(0), folder_, item_, ref});
        } else {
            track.reason = tr("Not available offline");
        }
        tracks_.append(track);
    }
    // The publisher's tracks first, as the course lists them, then the learner's own.
    std::stable_sort(tracks_.begin(), tracks_.end(),
                     [](const Track& a, const Track& b) { return a.origin < b.origin; });
    emit Changed(item_);
}

void ItemCaptions::OnFetched(const QByteArray& item, const QString& lang, CaptionFetch::Outcome outcome,
                             int readerFault, const QString& path) {
    using O = CaptionFetch::Outcome;
    const bool kept = outcome == O::Stored || outcome == O::AlreadyStored;
    const QFileInfo file(path);
    // The fetch names the file it kept: one outside this course's folder is another course's, opened before.
    if (kept && (folder_.isEmpty() || file.absolutePath() != QDir(folder_).filePath(QStringLiteral("captions"))))
        return;
    // Indexed as it is kept, also for an item closed since, so that the course search finds its words
    // before the lecture opens again.
    CaptionTracks::Taken taken;
    if (kept) taken = CaptionTracks::TakeStored({lid_, cid_, item, lang, 0}, folder_, file.fileName());
    // A failed fetch for a lecture no longer open ends here, with nothing recorded.
    if (item != item_) return;
    Track* track = Find(lang, 0);
    if (!track) return;
    track->fetching = false;
    switch (outcome) {
    case O::Stored:
    case O::AlreadyStored: {
        // The file can fail twice, when taken and when read back. The cues come from the kept
        // file, so they are the ones a later Load will read.
        track->reason = FaultReason(int(taken.fault));
        if (taken.fault == CaptionReader::Fault::None) {
            const CaptionReader::Result r = CaptionTracks::ReadFile(folder_, file.fileName());
            track->reason = FaultReason(int(r.fault));
            track->SetCues(r);
            track->skipped = std::max(track->skipped, taken.skipped);
            skippedWhenTaken_.insert(TrackKey(item, lang, 0), taken.skipped);
        }
        break;
    }
    case O::BadName:
        track->reason = tr("Not a caption file");
        break;
    case O::NotFound:
        track->reason = tr("Not on the server");
        break;
    case O::NetworkFailed:
        track->reason = tr("Could not be fetched");
        break;
    case O::TooLarge:
        track->reason = tr("The file is too large");
        break;
    case O::Unreadable:
        // Kept as a row that says why, so that the same broken file is not fetched at every opening;
        // a host that could not be reached or lacked the file is asked again next time.
        for (const CaptionTrackRef& ref : open_.Captions())
            if (ref.lang == lang) CaptionStore::SetTrack({{lid_, cid_, item_, lang, 0}, ref.file, readerFault});
        // The same fault was just written as the row's state, so a reload gives the same text.
        track->reason = FaultReason(readerFault);
        break;
    case O::WriteFailed:
        track->reason = tr("Could not be stored");
        break;
    }
    emit Changed(item_);
}

// The pointer leads into tracks_ and is good only until the list is next changed.
ItemCaptions::Track* ItemCaptions::Find(const QString& lang, int origin) {
    for (Track& t : tracks_)
        if (t.lang == lang && t.origin == origin) return &t;
    return nullptr;
}

// An empty choice is still a choice: with chosen_ set it means captions off, while without it the
// course's language applies.
QString ItemCaptions::Wanted() const {
    return chosen_ ? choice_ : language_;
}

const ItemCaptions::Track* ItemCaptions::ShownTrack() const {
    const QString wanted = Wanted();
    if (wanted.isEmpty() || item_.isEmpty()) return nullptr;
    // The learner's own track of a language before the publisher's: they added it for a reason.
    const Track* found = nullptr;
    for (const Track& t : tracks_) {
        // Wanted "en" takes "en" and "en-GB" but not "eng", since the prefix must end at a hyphen.
        const bool language = t.lang == wanted || t.lang.startsWith(wanted + QLatin1Char('-'));
        // The strict comparison keeps the earliest track among those of equal origin.
        if (language && t.Usable() && (!found || t.origin > found->origin)) found = &t;
    }
    return found;
}

QString ItemCaptions::Shown() const {
    const Track* track = ShownTrack();
    return track ? track->lang : QString();
}

void ItemCaptions::Choose(const QString& lang) {
    chosen_ = true;
    choice_ = lang;
    // Without an open course the choice holds in memory only.
    if (!lid_.isEmpty()) CaptionStore::SetChoice(lid_, cid_, lang);
    emit Changed(item_);
}

void ItemCaptions::Cycle() {
    QStringList order;
    for (const Track& t : tracks_)
        if (t.Usable() && !order.contains(t.lang)) order << t.lang;
    if (order.isEmpty()) return;
    const int at = order.indexOf(Shown());  // -1 while off: the first language comes next
    // With "fa" and "en" usable, the steps are off, "fa", "en", off: after "en" the next index 2
    // is not below the size 2, so the empty choice is made.
    Choose(at + 1 < order.size() ? order.at(at + 1) : QString());
}

QString ItemCaptions::TrackKey(const QByteArray& item, const QString& lang, int origin) {
    // Hex keeps identifier bytes of any value apart from the separators: bytes 01 AB, "fa" and
    // origin 1 give "01ab/fa/1".
    return QString::fromLatin1(item.toHex()) + QLatin1Char('/') + lang + QLatin1Char('/') + QString::number(origin);
}

std::optional<CaptionCue> ItemCaptions::CueAt(qint64 ms) const {
    const Track* track = ShownTrack();
    if (!track) return std::nullopt;
    // Cues may overlap (two speakers, rolling captions): every cue showing now, stacked as one.
    const QVector<int> showing = CueTimeline::Showing(track->cues, track->reach, ms);
    if (showing.isEmpty()) return std::nullopt;
    return CueTimeline::Stacked(track->cues, showing);
}

// Returns an empty string on success, else the reason to show. A lecture that is not open only has
// its file stored; for the open one the list is rebuilt first, so that Shown already counts the
// new track and the choice changes only when another language, or none, was showing.
QString ItemCaptions::AddLearnerFile(const QByteArray& mid, const QString& path, const QString& lang) {
    if (lid_.isEmpty() || !CaptionFiles::IsLanguage(lang)) return tr("Not a caption file");
    const CaptionTracks::Taken taken = CaptionTracks::AddLearnerFile(lid_, cid_, mid, lang, folder_, path);
    if (taken.fault != CaptionReader::Fault::None) return FaultReason(int(taken.fault));
    if (taken.path.isEmpty()) return tr("Could not be stored");
    skippedWhenTaken_.insert(TrackKey(mid, lang, 1), taken.skipped);
    if (mid == item_) {
        Load();
        if (Shown() != lang) Choose(lang);
    }
    return QString();
}

bool ItemCaptions::RemoveLearnerTrack(const QByteArray& mid, const QString& lang) {
    if (lid_.isEmpty()) return false;
    const bool removed = CaptionTracks::RemoveLearnerTrack(lid_, cid_, mid, lang, folder_);
    // The choice is left alone, so a usable publisher's track of the same language takes over.
    if (mid == item_) Load();
    return removed;
}

QString ItemCaptions::FileLanguage(const QString& path) const {
    // "lecture.fa.srt" gives "fa"; a plain "fa.srt" has a single part, so it falls back to the
    // course's language, as does an unknown last part.
    const QStringList parts = QFileInfo(path).completeBaseName().split(QLatin1Char('.'));
    if (parts.size() > 1 && CaptionFiles::IsKnownLanguage(parts.last())) return parts.last();
    return language_;
}
