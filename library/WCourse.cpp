#include "library/WCourse.h"
#include "core/HelpSite.h"

#include "core/Settings.h"
#include "ui/Theme.h"
#include "ui/WDialog.h"
#include "model/CourseInfo.h"
#include "model/Ids.h"
#include "model/Store.h"
#include "library/RowText.h"
#include "library/SCourses.h"
#include "library/WAction.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTapAndHoldGesture>
#include <QUrl>
#include <QVBoxLayout>

WCourse::WCourse(SCourses* page, const QByteArray& lid, const QByteArray& cid, const QString& path,
                 const CourseInfo& info, QWidget* parent)
    : QWidget(parent), page(page), lid(lid), cid(cid), path(path), searchName(info.name.toLower()),
      searchDesc(info.desc.toLower()) {
    const QString mark = RowText::DirectionMark(Settings::Shared().leftToRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);

    name = new QLabel(mark + Theme::Elide(info.name), this);
    name->setObjectName(QStringLiteral("name"));
    name->setCursor(Qt::PointingHandCursor);
    name->setToolTip(searchName);
    layout->addWidget(name);

    desc = new QLabel(QStringLiteral("<div style='line-height: 1.1;'>") + mark + info.desc + QStringLiteral("</div>"),
                      this);
    desc->setObjectName(QStringLiteral("desc"));
    desc->setTextFormat(Qt::RichText);
    desc->setWordWrap(true);
    desc->setTextInteractionFlags(Qt::NoTextInteraction);
    desc->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(desc);

    grabGesture(Qt::TapAndHoldGesture);
}

void WCourse::Search(const QString& text) {
    const bool visible = text.isEmpty() || searchName.contains(text) || searchDesc.contains(text);
    if (isHidden() == visible) setVisible(visible);
}

QMenu* WCourse::BuildMenu() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const struct {
        QString text;
        void (WCourse::*run)();
    } entries[] = {
        {tr("Support Page"), nullptr},
        {tr("Show Storage Location"), &WCourse::ShowStorageLocation},
        {tr("Change Storage Location"), &WCourse::ChooseStorageLocation},
        {tr("Delete Files"), &WCourse::AskDeleteFiles},
        {tr("Delete Course"), &WCourse::AskDeleteCourse},
    };
    for (const auto& entry : entries) {
        auto* action = new WAction(entry.text, menu);
        if (entry.run) connect(action, &QAction::triggered, this, entry.run);
        else connect(action, &QAction::triggered, this, [this] { QDesktopServices::openUrl(QUrl(SupportUrl())); });
        menu->addAction(action);
    }
    return menu;
}

void WCourse::ShowMenu(const QPoint& globalPos) {
    BuildMenu()->popup(globalPos);
}

QString WCourse::SupportUrl() const {
    return HelpSite::Url(QLatin1Char('/') + Ids::ToHex(lid) + QLatin1Char('/') + Ids::ToHex(cid));
}

void WCourse::ShowStorageLocation() {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
    // No file browser answered: show the path so that it can at least be copied.
    auto* dialog = new WDialog(window());
    const QString copy = path;
    dialog->AddButton(tr("Copy"), [copy] { QGuiApplication::clipboard()->setText(copy); });
    dialog->SetBody(path.toHtmlEscaped(), true);
}

void WCourse::ChooseStorageLocation() {
    ChangeStorageLocation(
        QFileDialog::getExistingDirectory(this, tr("Choose New Location"), path, QFileDialog::ShowDirsOnly));
}

void WCourse::ChangeStorageLocation(const QString& folder) {
    if (folder.isEmpty()) return;
    // Nothing is moved: the course simply looks for its files in the new place.
    path = folder;
    Store::SetCoursePath(lid, cid, path);
}

void WCourse::AskDeleteFiles() {
    QPointer<WCourse> self(this);
    auto* dialog = new WDialog(window());
    dialog->AddButton(tr("Cancel"));
    dialog->AddButton(tr("Delete Files"), [self] {
        if (self) self->DeleteFiles();
    });
    dialog->SetBody(tr("Delete %1 Files?").arg(searchName.toHtmlEscaped()), true);
}

void WCourse::AskDeleteCourse() {
    QPointer<WCourse> self(this);
    auto* dialog = new WDialog(window());
    dialog->AddButton(tr("Cancel"));
    dialog->AddButton(tr("Delete Course"), [self] {
        if (self) self->DeleteCourse();
    });
    dialog->SetBody(tr("Delete %1 Course?").arg(searchName.toHtmlEscaped()), true);
}

bool WCourse::DeleteFiles() {
    // A course without a folder (an empty or relative path) must not take the working folder with it.
    if (path.isEmpty() || QDir::isRelativePath(path) || QDir(path).isRoot()) return false;
    return QDir(path).removeRecursively();
}

void WCourse::DeleteCourse() {
    Store::DeleteCourse(lid, cid);
    if (page) page->CourseRemoved();
}

void WCourse::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    if (event->button() == Qt::LeftButton && page) page->RowClicked(this);
    else if (event->button() == Qt::RightButton) ShowMenu(event->globalPos());
}

bool WCourse::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gesture = static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture);
        if (gesture && gesture->state() == Qt::GestureStarted && isEnabled())
            ShowMenu(static_cast<QTapAndHoldGesture*>(gesture)->position().toPoint());
        return true;
    }
    return QWidget::event(event);
}
