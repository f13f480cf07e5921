/*
 * Adds watch progress and a context menu to a course row. A right-button release and a
 * tap-and-hold both end in ShowMenu, which has BuildMenu put the entries together from the local
 * file's size, the stored captions and the watched flag as they are at that moment. A chosen entry
 * changes nothing itself: it emits a signal of the course page, after a question first where a
 * file is to be deleted. SetProgress is the way back in, storing the new state that paintEvent
 * then draws.
 */
#include "library/WMedia.h"

#include <QFileInfo>
#include <QGestureEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTapAndHoldGesture>
#include <algorithm>

#include "core/BuildProfile.h"
#include "core/Settings.h"
#include "library/SCourse.h"
#include "library/WAction.h"
#include "model/CaptionStore.h"
#include "model/CourseFiles.h"
#include "ui/WDialog.h"

WMedia::WMedia(const CourseItem& item, int number, WSegment* segment, WExam* gate, const QString& folder, SCourse* page,
               QWidget* parent)
    : WContent(item, number, segment, gate, page, parent), folder_(folder) {
    // Without this grab no gesture event reaches event(), and a tap-and-hold would open nothing.
    grabGesture(Qt::TapAndHoldGesture);
}

int WMedia::Variant() const {
    return item_.Variant(Settings::Shared().vlow);
}

// The file name depends on the variant, so the path changes with the user's setting; ask again
// rather than keep it.
QString WMedia::LocalFile() const {
    return folder_ + QLatin1Char('/') + CourseFiles::MediaFileName(item_, Variant() == 1);
}

QMenu* WMedia::BuildMenu() {
    // Fixed for the life of the menu, so the download request names the variant whose size was
    // compared here, even if the setting changes while the menu is open.
    const int variant = Variant();
    const QFileInfo local(LocalFile());
    // A missing file counts as 0 bytes. With 40 of 100 bytes on disk the menu offers both the
    // download and the deletion, with all 100 just the deletion.
    const qint64 have = local.exists() ? local.size() : 0;
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to delete itself on closing. A caller that builds
    // it without showing it must delete it, or it stays until the row goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (have < item_.Size(variant)) {
        auto* add = new WAction(tr("Add to Download List"), menu);
        connect(add, &QAction::triggered, this, [this, variant] {
            if (page_) emit page_->AddDownloadRequested(this, variant, item_.Size(variant));
        });
        menu->addAction(add);
    }
    if (local.exists()) {
        auto* remove = new WAction(tr("Delete File"), menu);
        connect(remove, &QAction::triggered, this, &WMedia::AskDeleteFile);
        menu->addAction(remove);
    }
    AddCaptionEntries(menu);
    auto* mark = new WAction(watched_ ? tr("Mark as Unwatched") : tr("Mark as Watched"), menu);
    connect(mark, &QAction::triggered, this, [this] {
        // This only asks: watched_ stays as it is until SetProgress brings the new state.
        if (page_) emit page_->MarkWatchedRequested(this, !watched_);
    });
    menu->addAction(mark);
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void WMedia::AddCaptionEntries(QMenu* menu) {
    // A learner's track is recorded under the course's keys: without them there is nowhere to keep one.
    if (!page_ || (page_->Lid().isEmpty() && page_->Cid().isEmpty())) return;
    auto* load = new WAction(tr("Load Captions…"), menu);
    connect(load, &QAction::triggered, this, [this] {
        if (page_) emit page_->LoadCaptionsRequested(this);
    });
    menu->addAction(load);
    for (const CaptionStore::Row& row : CaptionStore::Tracks(page_->Lid(), page_->Cid(), Id())) {
        if (row.track.origin != 1) continue;  // the publisher's tracks are not the learner's to remove
        // Captured by value below, since the list of tracks is gone by the time the entry is
        // chosen.
        const QString lang = row.track.lang;
        auto* remove = new WAction(tr("Remove My Captions (%1)").arg(lang), menu);
        connect(remove, &QAction::triggered, this, [this, lang] {
            if (page_) emit page_->RemoveCaptionsRequested(this, lang);
        });
        menu->addAction(remove);
    }
}

void WMedia::SetProgress(double fraction, bool watched) {
    // Clamping comes before the comparison, so 1.2 followed by 1.5 is 1.0 both times and the
    // second call returns without a repaint.
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == progress_ && watched == watched_) return;
    progress_ = fraction;
    watched_ = watched;
    if (watched && !watchedMark_ && time_) {
        watchedMark_ = new QLabel(QStringLiteral("\u2713"), time_->parentWidget());
        watchedMark_->setObjectName(QStringLiteral("time"));
        watchedMark_->setToolTip(tr("Watched"));
        watchedMark_->setAccessibleName(tr("Watched"));
        // The cast is unchecked: it relies on the parent of time_ being laid out by a QHBoxLayout.
        auto* row = static_cast<QHBoxLayout*>(time_->parentWidget()->layout());
        // Inserting at the index of time_ puts the mark before it: with time_ at 2, the mark takes
        // 2 and time_ moves to 3.
        row->insertWidget(row->indexOf(time_), watchedMark_);
    }
    // An item that goes back to unwatched keeps its mark, hidden, so the label is made once at
    // most.
    if (watchedMark_) watchedMark_->setVisible(watched);
    update();
}

void WMedia::paintEvent(QPaintEvent* event) {
    WContent::paintEvent(event);
    if (progress_ <= 0.0) return;
    QPainter painter(this);
    // Along the foot of the row, from the side the language reads from.
    const int inset = 15;
    const int span = std::max(width() - 2 * inset, 0);
    // In a row 350 wide the span is 320, so a progress of 0.25 gives a line of 80, from x 15 or,
    // right to left, from 350 - 15 - 80 = 255. A progress too small for one pixel still shows one.
    const int w = std::max(1, int(span * progress_));
    const int x = layoutDirection() == Qt::RightToLeft ? width() - inset - w : inset;
    painter.fillRect(inset, height() - 3, span, 2, QColor(255, 255, 255, 30));
    painter.fillRect(x, height() - 3, w, 2, QColor(QLatin1String(kBuild.accentColor)));
}

void WMedia::ShowMenu(const QPoint& globalPos) {
    if (QMenu* menu = BuildMenu()) menu->popup(globalPos);
}

void WMedia::AskDeleteFile() {
    auto* dialog = new WDialog(window());
    dialog->AddButton(tr("Cancel"));
    // The course may close while the dialog is open; its rows go with it.
    QPointer<WMedia> self(this);
    dialog->AddButton(tr("Delete File"), [self] {
        if (self && self->page_) emit self->page_->DeleteFileRequested(self);
    });
    // The name is escaped so that a < or & in it is not read as markup.
    dialog->SetBody(tr("Delete %1 File?").arg(item_.Name().toHtmlEscaped()), true);
}

void WMedia::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ShowMenu(event->globalPos());
        // Returning here keeps the right button from the base class's release handling.
        return;
    }
    WContent::mouseReleaseEvent(event);
}

bool WMedia::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gesture = static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture);
        // A hold reports further states after it has started; reacting to the start alone opens
        // one menu per hold.
        if (gesture && gesture->state() == Qt::GestureStarted && isEnabled())
            ShowMenu(static_cast<QTapAndHoldGesture*>(gesture)->position().toPoint());
        return true;
    }
    return WContent::event(event);
}

MediaRequest WMedia::Request() const {
    MediaRequest request;
    request.id = Id();
    // Both variants go in, whichever one the setting picks now; the index is the variant number.
    for (int v = 0; v < 2; ++v) {
        request.size[v] = Size(v);
        request.cdn[v] = Hosts(v);
    }
    return request;
}
