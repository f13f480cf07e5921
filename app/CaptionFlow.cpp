/*
 * Keeps the caption over the picture and the marked transcript line in step with what is heard.
 * Session and seek signals feed a moment, which a short tick reads between the decoder's
 * whole-second reports; the cue for that moment then goes to the player area. Changes in the set
 * of tracks come back through one signal, which refreshes the button, the tick, the transcript and
 * the caption together. The menu and the course page only pass choices on to the track object.
 */
#include "app/CaptionFlow.h"

#include <QActionGroup>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>

#include "app/CourseSession.h"
#include "app/ItemCaptions.h"
#include "app/PlaybackFlow.h"
#include "app/SSettings.h"
#include "core/Settings.h"
#include "library/SCourse.h"
#include "library/STranscript.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "player/MCaption.h"
#include "player/MNotice.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "ui/BButton.h"

namespace {
// Often enough that a cue appears within a frame or two of its time at every rate.
constexpr int kCaptionTickMs = 40;

// A steady clock, so that a change of the system time cannot make the captions jump.
qint64 SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

CaptionFlow::CaptionFlow(const Parts& parts, QWidget* window)
    : QObject(window), parts_(parts), window_(window), captions_(new ItemCaptions(this)), tick_(new QTimer(this)) {
    CourseSession* session = parts_.session;
    tick_->setInterval(kCaptionTickMs);
    connect(tick_, &QTimer::timeout, this, &CaptionFlow::ShowCaptionNow);

    // The course page's search lists spoken words too; tracks kept in the folder are indexed for it.
    connect(session, &CourseSession::CourseReady, this, [this, session] {
        parts_.sidePanel->CoursePage()->SetCourseKeys(session->PackageId(), session->CourseId());
        // Only media rows go to the caption index; the listing holds other kinds too.
        QVector<CourseItem> media;
        for (const ListedRow& row : session->Record().Listing())
            if (row.item.Kind() == ItemKind::Media) media.append(row.item);
        captions_->SetCourse(session->PackageId(), session->CourseId(), session->StorageFolder().absolutePath(),
                             session->DownloadBase(), media, ItemCaptions::LanguageCode(Settings::Shared().plang));
    });
    connect(session, &CourseSession::CourseClosed, this, [this] { captions_->CloseCourse(); });
    connect(session, &CourseSession::MediaStarted, this, [this](const CourseItem& item) {
        // Started before the tracks are opened, so that a change reported during Open is judged by
        // this item's moment and not the last one's.
        moment_.Started(SteadyMs());
        captions_->Open(item);
    });
    connect(session, &CourseSession::ItemClosed, this, [this] {
        captions_->Close();
        moment_.Reset();
    });
    connect(session, &CourseSession::SecondPlayed, this, [this](int second, bool) {
        // Negative values are not places in the item. Second 12 is reported as 12000 ms, and the
        // caption is renewed at once instead of at the next tick.
        if (second < 0) return;
        moment_.Reported(qint64(second) * 1000, SteadyMs());
        ShowCaptionNow();
    });
    connect(parts_.playback, &PlaybackFlow::SeekRequested, this, [this](int seconds) {
        // The target is taken as the moment straight away, so the caption changes without waiting
        // for a report from the new place.
        moment_.Sought(qint64(seconds) * 1000, SteadyMs());
        ShowCaptionNow();
    });
    connect(captions_, &ItemCaptions::Changed, this, &CaptionFlow::ShowState);
    connect(parts_.playerArea->Foot()->CaptionButton(), &QPushButton::clicked, this, &CaptionFlow::ShowMenu);
    connect(parts_.settingsPage, &SSettings::CaptionSizeChanged, this,
            [this](int size) { parts_.playerArea->Captions()->SetTextSize(size); });
    WireCoursePage();
}

void CaptionFlow::WireCoursePage() {
    CourseSession* session = parts_.session;
    WSide* side = parts_.sidePanel;
    // The course page: a spoken word's hit, and the caption entries of a row's menu.
    SCourse* page = side->CoursePage();
    connect(page, &SCourse::CueActivated, parts_.playback, &PlaybackFlow::GoTo);
    connect(page, &SCourse::LoadCaptionsRequested, this, [this, side](WMedia* row) {
        // A null row, or one that belongs to another page, is ignored.
        if (row && row->Page() == side->CoursePage()) LoadCaptions(row->Id());
    });
    connect(page, &SCourse::RemoveCaptionsRequested, this, [this, side](WMedia* row, const QString& lang) {
        if (row && row->Page() == side->CoursePage()) captions_->RemoveLearnerTrack(row->Id(), lang);
    });
    // The transcript page: the open lecture's cues, the one heard marked; a click goes there.
    connect(side, &WSide::TranscriptShown, this, [this] {
        // Forgetting the key makes ShowTranscript fill the page again even when item and track are
        // the same as before.
        transcriptKey_.clear();
        ShowTranscript();
    });
    connect(side->TranscriptPage(), &STranscript::SeekRequested, this, [this, session](qint64 ms) {
        // Seeking works in whole seconds and the division rounds down: a cue at 12900 ms seeks to
        // 12, so its start is not cut off.
        if (session->HasOpenItem() && session->Owns(session->OpenSerial())) parts_.playback->Seek(int(ms / 1000), 1);
    });
}

qint64 CaptionFlow::MomentMs() {
    // The decoder counts in microseconds, so 2500000 becomes 2500 ms below. Its "no timestamp"
    // value has to be caught before the division, or it would pass for a huge negative time.
    const int64_t heard = parts_.decoder->PlayedUs();
    const double rate = parts_.decoder->Rate();
    return moment_.At(SteadyMs(), parts_.playback->Playing(), rate,
                      heard == AV_NOPTS_VALUE ? PlayingMoment::kUnknown : heard / 1000);
}

void CaptionFlow::ShowCaptionNow() {
    const qint64 ms = MomentMs();
    // Before the first report the moment is negative; no cue is looked up then, and the picture is
    // left without a caption.
    parts_.playerArea->SetCaption(ms < 0 ? std::nullopt : captions_->CueAt(ms));
    STranscript* transcript = parts_.sidePanel->TranscriptPage();
    // A hidden or unfilled page is not marked; ShowTranscript sets the moment itself when it fills
    // the page.
    if (!transcriptKey_.isEmpty() && transcript->isVisible()) transcript->SetMoment(ms);
}

void CaptionFlow::ShowState() {
    const bool open = parts_.session->HasOpenItem();
    // Two separate facts for the button: whether the open item has tracks at all, and whether one
    // is chosen.
    const bool any = open && !captions_->Tracks().isEmpty();
    const bool on = !captions_->Shown().isEmpty();
    parts_.playerArea->Foot()->SetCaptionState(any, on);
    // Looks at every track, not just the chosen one: with captions off the transcript may still
    // list a readable track, and its marked line needs the tick.
    bool usable = false;
    for (const ItemCaptions::Track& track : captions_->Tracks()) usable = usable || track.Usable();
    // The moment is followed while there is a caption or a transcript line to mark.
    if (usable && open) tick_->start();
    else tick_->stop();
    if (parts_.sidePanel->TranscriptPage()->isVisible()) ShowTranscript();
    // Called directly because the tick may just have been stopped, and the picture must still
    // follow the change.
    ShowCaptionNow();
}

void CaptionFlow::ShowTranscript() {
    STranscript* page = parts_.sidePanel->TranscriptPage();
    const CourseSession* session = parts_.session;
    // The track shown over the picture; with captions off, the first one that can be read.
    const ItemCaptions::Track* track = captions_->ShownTrack();
    // The first usable track wins, since a track once set is not replaced.
    for (const ItemCaptions::Track& t : captions_->Tracks())
        if (!track && t.Usable()) track = &t;
    const CourseItem* item = session->HasOpenItem() ? session->Item(session->OpenItemId()) : nullptr;
    if (!track || !item) {
        if (!transcriptKey_.isEmpty() || page->Cues().isEmpty()) page->Clear();
        transcriptKey_.clear();
        return;
    }
    // Filled again only for another item or track: a new filling would undo the learner's search.
    const QString key = QString::fromLatin1(item->Id().toHex()) + QLatin1Char('/') + track->lang + QLatin1Char('/') +
                        QString::number(track->origin);
    // The key joins item, language and origin: id bytes 0a 1b, language en and origin 1 give
    // "0a1b/en/1". A learner's track thus differs from another one in the same language.
    if (key == transcriptKey_) return;
    transcriptKey_ = key;
    page->Show(track->cues, item->Name());
    // Marks the current line at once, even if no tick is running.
    page->SetMoment(MomentMs());
}

void CaptionFlow::Cycle() {
    if (!parts_.session->HasOpenItem() || captions_->Tracks().isEmpty()) return;
    captions_->Cycle();
    // Read after the step, so the notice names the new choice; an empty language means off.
    const QString shown = captions_->Shown();
    parts_.playerArea->Notice()->Say(shown.isEmpty() ? tr("Captions Off")
                                                     : tr("Captions: %1").arg(ItemCaptions::LanguageLabel(shown)));
}

// Builds a new menu on each click, so that its entries show the tracks as they are now, and lets
// it delete itself on closing.
void CaptionFlow::ShowMenu() {
    auto* menu = new QMenu(window_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An action group is exclusive by default, which keeps a single entry checked.
    auto* group = new QActionGroup(menu);
    const QString shown = captions_->Shown();
    QAction* off = menu->addAction(tr("Off"));
    off->setCheckable(true);
    off->setChecked(shown.isEmpty());
    group->addAction(off);
    connect(off, &QAction::triggered, this, [this] { captions_->Choose(QString()); });
    for (const ItemCaptions::Track& track : captions_->Tracks()) {
        QString text = ItemCaptions::LanguageLabel(track.lang);
        if (track.origin == 1) text = tr("%1 (yours)").arg(text);
        // One remark at most: fetching comes before a failure reason, and that before skipped
        // cues. A readable track with 3 bad cues ends in "3 cues skipped".
        if (track.fetching) text += QStringLiteral(" — ") + tr("Fetching…");
        else if (!track.reason.isEmpty()) text += QStringLiteral(" — ") + track.reason;
        else if (track.skipped == 1) text += QStringLiteral(" — ") + tr("1 cue skipped");
        else if (track.skipped > 1) text += QStringLiteral(" — ") + tr("%1 cues skipped").arg(track.skipped);
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setEnabled(track.Usable());
        // Compares addresses, not languages, so that of two tracks in one language only the one
        // shown is checked.
        action->setChecked(track.Usable() && captions_->ShownTrack() == &track);
        group->addAction(action);
        // The handler keeps a copy of the language, because the track list may change while the
        // menu is open.
        const QString lang = track.lang;
        connect(action, &QAction::triggered, this, [this, lang] { captions_->Choose(lang); });
    }
    menu->addSeparator();
    // The item is asked for when the entry is chosen, not when the menu is built; with nothing
    // open the id is empty and LoadCaptions returns.
    connect(menu->addAction(tr("Load Captions…")), &QAction::triggered, this,
            [this] { LoadCaptions(parts_.session->OpenItemId()); });
    BButton* button = parts_.playerArea->Foot()->CaptionButton();
    // Placed upwards from the button's top left corner: a menu 180 high starts at y = -180, so its
    // lower edge meets the button.
    menu->popup(button->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
}

void CaptionFlow::LoadCaptions(const QByteArray& item) {
    if (item.isEmpty()) return;
    const QString path = QFileDialog::getOpenFileName(window_, tr("Load Captions"),
                                                      QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
                                                      tr("Captions (*.vtt *.srt)"));
    if (path.isEmpty()) return;
    // An empty reason means success; otherwise the reason itself is what the learner reads.
    const QString reason = captions_->AddLearnerFile(item, path, captions_->FileLanguage(path));
    parts_.playerArea->Notice()->Say(reason.isEmpty() ? tr("Captions Loaded") : reason);
}
