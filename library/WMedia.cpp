#include "library/WMedia.h"

#include <QFileInfo>
#include <QGestureEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTapAndHoldGesture>

#include "core/Settings.h"
#include "library/SCourse.h"
#include "library/WAction.h"
#include "model/CourseFiles.h"
#include "ui/WDialog.h"

WMedia::WMedia(const CourseItem& item, int number, WSegment* segment, WExam* gate, const QString& folder, SCourse* page,
               QWidget* parent)
    : WContent(item, number, segment, gate, page, parent), folder_(folder) {
    grabGesture(Qt::TapAndHoldGesture);
}

int WMedia::Variant() const {
    return item_.Variant(Settings::Shared().vlow);
}

QString WMedia::LocalFile() const {
    return folder_ + QLatin1Char('/') + CourseFiles::MediaFileName(item_, Variant() == 1);
}

QMenu* WMedia::BuildMenu() {
    const int variant = Variant();
    const QFileInfo local(LocalFile());
    const qint64 have = local.exists() ? local.size() : 0;
    auto* menu = new QMenu(this);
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
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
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
    dialog->SetBody(tr("Delete %1 File?").arg(item_.Name().toHtmlEscaped()), true);
}

void WMedia::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ShowMenu(event->globalPos());
        return;
    }
    WContent::mouseReleaseEvent(event);
}

bool WMedia::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gesture = static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture);
        if (gesture && gesture->state() == Qt::GestureStarted && isEnabled())
            ShowMenu(static_cast<QTapAndHoldGesture*>(gesture)->position().toPoint());
        return true;
    }
    return WContent::event(event);
}

MediaRequest WMedia::Request() const {
    MediaRequest request;
    request.id = Id();
    for (int v = 0; v < 2; ++v) {
        request.size[v] = Size(v);
        request.cdn[v] = Hosts(v);
    }
    return request;
}
