/*
 * Lays out one exam question as a column: the numbered text, a picture if it has one, then the
 * options in two columns. The shuffle decides only where an option is shown; its button keeps the
 * option's own index as id, so the choice is read without knowing the places. Clicks on an
 * option's text reach its button through an event filter on the label.
 */
#include "exam/WQuestion.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "exam/LImage.h"
#include "model/AnswerPlaces.h"
#include "model/CourseFiles.h"

namespace {
// An invisible, strongly right-to-left character. Put first, it gives the paragraph its direction
// even when the text begins with a digit or a Latin word.
const QChar kRightToLeftMark(0x200F);
const char* const kButtonProperty = "vxButton";
}  // namespace

WQuestion::WQuestion(int number, const Question& question, const QDir& pictureFolder, QWidget* parent)
    : QWidget(parent), id_(question.id), group_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("question"));
    group_->setExclusive(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(15);

    text_ = new QLabel(QStringLiteral("<div>") + kRightToLeftMark + QString::number(number) + QStringLiteral(". ") +
                           question.desc + QStringLiteral("</div>"),
                       this);
    text_->setWordWrap(true);
    column->addWidget(text_);

    if (question.hasImg) {
        image_ = new LImage(this);
        image_->setObjectName(QStringLiteral("image"));
        image_->setScaledContents(true);
        // An explicit minimum overrides the one taken from the size hint, so the layout may shrink
        // the picture below its natural size.
        image_->setMinimumSize(1, 1);
        // Only a plain name inside the picture folder is ever read; any other leaves an empty frame.
        const QString path =
            CourseFiles::IsSafePictureName(question.img) ? pictureFolder.filePath(question.img) : QString();
        image_->SetPicture(path.isEmpty() ? QPixmap() : QPixmap(path));
        column->addWidget(image_, 0, Qt::AlignHCenter);
    }

    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("answers"));
    answers_ = new QGridLayout(block);
    answers_->setContentsMargins(0, 0, 0, 0);
    answers_->setHorizontalSpacing(10);
    answers_->setVerticalSpacing(10);
    answers_->setColumnStretch(0, 1);
    answers_->setColumnStretch(1, 1);
    column->addWidget(block);

    // One cell number per option, counted along rows of two: place 3 is row 3 / 2 = 1, column 3 %
    // 2 = 1.
    places_ = AnswerPlaces::Shuffle(question.opts.size(), *QRandomGenerator::global());
    for (int i = 0; i < question.opts.size(); ++i) {
        auto* row = new QWidget(block);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        auto* button = new QRadioButton(row);
        button->setFixedWidth(20);
        group_->addButton(button, i);
        line->addWidget(button);
        auto* label = new QLabel(
            QStringLiteral("<div>") + kRightToLeftMark + question.opts.at(i) + QStringLiteral("</div>"), row);
        label->setWordWrap(true);
        if (i == 0) label->setObjectName(QStringLiteral("answer"));
        // A click on an option's text chooses it, as a click on its button does.
        label->setProperty(kButtonProperty, QVariant::fromValue<QObject*>(button));
        label->installEventFilter(this);
        line->addWidget(label, 1);
        answers_->addWidget(row, places_.at(i) / 2, places_.at(i) % 2);
    }
}

int WQuestion::Chosen() const {
    return group_->checkedId();
}

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for that one
// step and then restored.
void WQuestion::ClearChoice() {
    QAbstractButton* checked = group_->checkedButton();
    if (!checked) return;
    group_->setExclusive(false);
    checked->setChecked(false);
    group_->setExclusive(true);
}

// The point's x is the row and its y the column; an index without an option gives (-1, -1).
QPoint WQuestion::Cell(int option) const {
    if (option < 0 || option >= places_.size()) return QPoint(-1, -1);
    return QPoint(places_.at(option) / 2, places_.at(option) % 2);
}

bool WQuestion::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (auto* button = qobject_cast<QRadioButton*>(watched->property(kButtonProperty).value<QObject*>())) {
            // setChecked works on a disabled button too, so the test keeps a click on the text
            // from changing a choice that the button itself would refuse.
            if (button->isEnabled()) button->setChecked(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}
