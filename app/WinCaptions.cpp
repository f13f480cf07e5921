// Captions on screen: the open item's tracks (ItemCaptions) shown over the picture at the playing
// moment, the foot bar's caption menu and the key C, the text size of the settings page, and the
// learner's own caption files.
#include <QActionGroup>
#include <QFileDialog>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "app/CourseSession.h"
#include "app/ItemCaptions.h"
#include "app/SSettings.h"
#include "app/Win.h"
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
// After a seek or a start, the heard moment is taken over from the reports once it is this close to
// them (they run ahead of it by the queue), and not before the sound of the old place has drained.
constexpr qint64 kSettledMs = 2500;
constexpr qint64 kDrainMs = 250;

qint64 SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Win::SetUpCaptions() {
    captions_ = new ItemCaptions(this);
    captionTick_ = new QTimer(this);
    captionTick_->setInterval(kCaptionTickMs);
    connect(captionTick_, &QTimer::timeout, this, &Win::ShowCaptionNow);

    // The course page's search lists spoken words too; tracks kept in the folder are indexed for it.
    connect(session_, &CourseSession::CourseReady, this, [this] {
        sidePanel_->CoursePage()->SetCourseKeys(session_->PackageId(), session_->CourseId());
        QVector<CourseItem> media;
        for (const ListedRow& row : session_->Listing())
            if (row.item.Kind() == ItemKind::Media) media.append(row.item);
        captions_->SetCourse(session_->PackageId(), session_->CourseId(), session_->StorageFolder().absolutePath(),
                             session_->DownloadBase(), media, ItemCaptions::LanguageCode(Settings::Shared().plang));
    });
    connect(session_, &CourseSession::CourseClosed, this, [this] { captions_->CloseCourse(); });
    connect(session_, &CourseSession::MediaStarted, this, [this](const CourseItem& item) {
        moment_ = PlayingMoment{};
        moment_.settling = true;
        moment_.since = SteadyMs();
        captions_->Open(item);
    });
    connect(session_, &CourseSession::ItemClosed, this, [this] {
        captions_->Close();
        moment_ = PlayingMoment{};
    });
    connect(session_, &CourseSession::SecondPlayed, this, [this](int second, bool) {
        if (second < 0) return;
        // A report comes as decoding reaches a second; between reports the moment runs on with the
        // clock at the playing rate, never past the next report's second.
        moment_.ms = qint64(second) * 1000;
        moment_.at = SteadyMs();
        moment_.valid = true;
        ShowCaptionNow();
    });
    connect(captions_, &ItemCaptions::Changed, this, &Win::ShowCaptionState);
    connect(this, &Win::SeekRequested, this, [this](int seconds, int) {
        moment_.ms = qint64(seconds) * 1000;
        moment_.at = SteadyMs();
        moment_.valid = true;
        moment_.settling = true;
        moment_.since = moment_.at;
        ShowCaptionNow();
    });
    connect(playerArea_->Foot()->CaptionButton(), &QPushButton::clicked, this, &Win::ShowCaptionMenu);

    // The course page: a spoken word's hit, and the caption entries of a row's menu.
    SCourse* page = sidePanel_->CoursePage();
    connect(page, &SCourse::CueActivated, this, &Win::GoToNote);
    connect(page, &SCourse::LoadCaptionsRequested, this, [this](WMedia* row) {
        if (row && row->Page() == sidePanel_->CoursePage()) LoadCaptions(row->Id());
    });
    connect(page, &SCourse::RemoveCaptionsRequested, this, [this](WMedia* row, const QString& lang) {
        if (row && row->Page() == sidePanel_->CoursePage()) captions_->RemoveLearnerTrack(row->Id(), lang);
    });
    // The transcript page: the open lecture's cues, the one heard marked; a click goes there.
    connect(sidePanel_, &WSide::TranscriptShown, this, [this] {
        transcriptKey_.clear();
        ShowTranscript();
    });
    connect(sidePanel_->TranscriptPage(), &STranscript::SeekRequested, this, [this](qint64 ms) {
        if (session_->HasOpenItem() && session_->Owns(session_->OpenSerial())) Seek(int(ms / 1000), 1);
    });
    connect(settingsPage_, &SSettings::CaptionSizeChanged, this,
            [this](int size) { playerArea_->Captions()->SetTextSize(size); });
}

qint64 Win::PlayingMomentMs() const {
    if (!moment_.valid) return -1;
    // From the reports and seeks: the second last reported or sought, running on at the rate, never
    // past the next report's second.
    qint64 reported = moment_.ms;
    if (playing_) {
        const double rate = decoder_ ? decoder_->Rate() : 1.0;
        reported += std::min<qint64>(qint64((SteadyMs() - moment_.at) * (rate > 0 ? rate : 1.0)), 999);
    }
    // What the player hears (or shows) now is the moment itself, once it has come from the place
    // reported: until then it still tells of the place before a seek, or of the item before.
    const int64_t played = decoder_ ? decoder_->PlayedUs() : AV_NOPTS_VALUE;
    if (played == AV_NOPTS_VALUE) return reported;
    if (moment_.settling) {
        if (SteadyMs() - moment_.since < kDrainMs || std::abs(played / 1000 - reported) > kSettledMs) return reported;
        moment_.settling = false;
    }
    return played / 1000;
}

void Win::ShowCaptionNow() {
    const qint64 ms = PlayingMomentMs();
    playerArea_->SetCaption(ms < 0 ? std::nullopt : captions_->CueAt(ms));
    STranscript* transcript = sidePanel_->TranscriptPage();
    if (!transcriptKey_.isEmpty() && transcript->isVisible()) transcript->SetMoment(ms);
}

void Win::ShowCaptionState() {
    const bool any = session_->HasOpenItem() && !captions_->Tracks().isEmpty();
    const bool on = !captions_->Shown().isEmpty();
    playerArea_->Foot()->SetCaptionState(any, on);
    bool usable = false;
    for (const ItemCaptions::Track& track : captions_->Tracks()) usable = usable || track.Usable();
    // The moment is followed while there is a caption or a transcript line to mark.
    if (usable && session_->HasOpenItem()) captionTick_->start();
    else captionTick_->stop();
    if (sidePanel_->TranscriptPage()->isVisible()) ShowTranscript();
    ShowCaptionNow();
}

void Win::ShowTranscript() {
    STranscript* page = sidePanel_->TranscriptPage();
    // The track shown over the picture; with captions off, the first one that can be read.
    const ItemCaptions::Track* track = captions_->ShownTrack();
    for (const ItemCaptions::Track& t : captions_->Tracks())
        if (!track && t.Usable()) track = &t;
    const CourseItem* item = session_->HasOpenItem() ? session_->Item(session_->OpenItemId()) : nullptr;
    if (!track || !item) {
        if (!transcriptKey_.isEmpty() || page->Cues().isEmpty()) page->Clear();
        transcriptKey_.clear();
        return;
    }
    // Filled again only for another item or track: a new filling would undo the learner's search.
    const QString key = QString::fromLatin1(item->Id().toHex()) + QLatin1Char('/') + track->lang + QLatin1Char('/') +
                        QString::number(track->origin);
    if (key == transcriptKey_) return;
    transcriptKey_ = key;
    page->Show(track->cues, item->Name());
    page->SetMoment(PlayingMomentMs());
}

void Win::CycleCaptions() {
    if (!session_->HasOpenItem() || captions_->Tracks().isEmpty()) return;
    captions_->Cycle();
    const QString shown = captions_->Shown();
    playerArea_->Notice()->Say(shown.isEmpty() ? tr("Captions Off")
                                               : tr("Captions: %1").arg(ItemCaptions::LanguageLabel(shown)));
}

void Win::ShowCaptionMenu() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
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
        if (track.fetching) text += QStringLiteral(" — ") + tr("Fetching…");
        else if (!track.reason.isEmpty()) text += QStringLiteral(" — ") + track.reason;
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setEnabled(track.Usable());
        action->setChecked(track.Usable() && captions_->ShownTrack() == &track);
        group->addAction(action);
        const QString lang = track.lang;
        connect(action, &QAction::triggered, this, [this, lang] { captions_->Choose(lang); });
    }
    menu->addSeparator();
    connect(menu->addAction(tr("Load Captions…")), &QAction::triggered, this,
            [this] { LoadCaptions(session_->OpenItemId()); });
    BButton* button = playerArea_->Foot()->CaptionButton();
    menu->popup(button->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
}

void Win::LoadCaptions(const QByteArray& item) {
    if (item.isEmpty()) return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Load Captions"),
                                                      QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
                                                      tr("Captions (*.vtt *.srt)"));
    if (path.isEmpty()) return;
    const QString reason = captions_->AddLearnerFile(item, path, captions_->FileLanguage(path));
    playerArea_->Notice()->Say(reason.isEmpty() ? tr("Captions Loaded") : reason);
}
