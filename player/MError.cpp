/*
 * Shows an error as an icon, a wrapped message and a row of buttons in a centred box. ShowError
 * asks ErrorKinds for a view of the error, then sets the icon and the message; ShowUpdateOffer
 * sets only the message and its help button. The redownload, retry and exam buttons just pass
 * their clicks on as signals, while the help button opens the page for the anchor stored with the
 * message.
 */
#include "player/MError.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ErrorKinds.h"
#include "player/CentredBox.h"

namespace {
constexpr int kIconSide = 80;
}

MError::MError(QWidget* parent) : QFrame(parent) {
    QVBoxLayout* column = MakeCentredBox(this);
    // The widgets belong to the inner box, whose maximum size keeps them together in the middle of
    // the panel.
    QWidget* box = column->parentWidget();

    icon_ = new QLabel(box);
    icon_->setAlignment(Qt::AlignCenter);
    column->addWidget(icon_);

    message_ = new QLabel(box);
    message_->setStyleSheet(QStringLiteral("font-size: 14px"));
    message_->setWordWrap(true);
    // Messages can come from the server; they are shown as written, never as markup.
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    column->addWidget(message_);

    foot_ = new QFrame(box);
    foot_->setObjectName(QStringLiteral("Foot"));
    auto* footLayout = new QHBoxLayout(foot_);
    footLayout->setContentsMargins(5, 0, 5, 0);
    auto* strip = new QFrame(foot_);
    strip->setObjectName(QStringLiteral("Btns"));
    strip->setCursor(Qt::PointingHandCursor);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setSpacing(1);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    footLayout->addWidget(strip);
    column->addWidget(foot_);
    // Matches the stretch that MakeCentredBox put above, so that the content sits in the middle.
    column->addStretch();

    redownloadButton_ = new QPushButton(tr("Redownload"), strip);
    retryButton_ = new QPushButton(tr("Retry"), strip);
    examButton_ = new QPushButton(tr("Go to Exam"), strip);
    helpButton_ = new QPushButton(strip);
    for (QPushButton* button : {redownloadButton_, retryButton_, examButton_, helpButton_})
        stripLayout->addWidget(button);

    connect(redownloadButton_, &QPushButton::clicked, this, &MError::RedownloadClicked);
    connect(retryButton_, &QPushButton::clicked, this, &MError::RetryClicked);
    connect(examButton_, &QPushButton::clicked, this, &MError::ExamClicked);
    connect(helpButton_, &QPushButton::clicked, this, &MError::OpenHelp);

    hide();
}

void MError::ShowError(int32_t kind, int32_t code, const QString& text) {
    const ErrorView view = ErrorKinds::Describe(kind, code, text);
    // A hidden view closes the panel and leaves its contents as they were.
    if (view.hidden) {
        hide();
        return;
    }
    SetIcon(view.icon);
    if (view.helpCaption.isEmpty()) SetMessage(view.text, view.buttons);
    else SetMessageWithHelp(view.text, view.helpAnchor, view.buttons, view.helpCaption);
}

void MError::SetMessage(const QString& text, int buttons) {
    message_->setText(text);
    retryButton_->setVisible(buttons & ErrorView::Retry);
    redownloadButton_->setVisible(buttons & ErrorView::Redownload);
    examButton_->setVisible(buttons & ErrorView::GoToExam);
    // Hidden each time, so that the help of an earlier error does not stay; SetMessageWithHelp
    // shows it again afterwards.
    helpButton_->hide();
    foot_->setVisible(buttons != 0);
    show();
}

void MError::SetMessageWithHelp(const QString& text, const QString& anchor, int buttons, const QString& caption) {
    // FootOnly is added so that the foot stays visible even when help is the only button.
    // SetMessage has to come first, because it hides the help button.
    SetMessage(text, buttons | ErrorView::FootOnly);
    helpButton_->setText(caption);
    helpButton_->show();
    helpAnchor_ = anchor;
}

void MError::ShowUpdateOffer(const QString& text) {
    SetMessageWithHelp(text, ErrorKinds::UpdateAnchor(), 0, ErrorKinds::UpdateCaption());
}

void MError::SetIcon(const QString& source) {
    if (source == iconSource_) return;
    iconSource_ = source;
    // Drawn at the screen's pixel ratio, so that the sign stays sharp on a 2x screen.
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(QSize(kIconSide, kIconSide) * ratio);
    picture.fill(Qt::transparent);
    // A picture that is not in the resources leaves the place empty.
    QSvgRenderer renderer;
    if (QFile::exists(source) && renderer.load(source)) {
        QPainter painter(&picture);
        renderer.render(&painter);
    }
    // Set after painting: at a ratio of 2 the picture has 160 pixels a side and shows at 80.
    picture.setDevicePixelRatio(ratio);
    icon_->setPixmap(picture);
}

void MError::OpenHelp() {
    QDesktopServices::openUrl(QUrl(ErrorKinds::HelpUrl(helpAnchor_)));
}
