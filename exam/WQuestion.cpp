#include "exam/WQuestion.h"

#include "exam/LImage.h"
#include "model/AnswerPlaces.h"
#include "model/CourseFiles.h"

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

namespace {
const QChar kRightToLeftMark(0x200F);
const char* const kButtonProperty = "vxButton";
}  // namespace

WQuestion::WQuestion(int number, const Question& question, const QDir& pictureFolder, QWidget* parent)
    : QWidget(parent), id(question.id), group(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("question"));
    group->setExclusive(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(15);

    text = new QLabel(QStringLiteral("<div>") + kRightToLeftMark + QString::number(number) + QStringLiteral(". ") +
                          question.desc + QStringLiteral("</div>"),
                      this);
    text->setWordWrap(true);
    column->addWidget(text);

    if (question.hasImg) {
        image = new LImage(this);
        image->setObjectName(QStringLiteral("image"));
        image->setScaledContents(true);
        image->setMinimumSize(1, 1);
        // Only a plain name inside the picture folder is ever read; any other leaves an empty frame.
        const QString path = CourseFiles::IsSafePictureName(question.img) ? pictureFolder.filePath(question.img)
                                                                          : QString();
        image->SetPicture(path.isEmpty() ? QPixmap() : QPixmap(path));
        column->addWidget(image, 0, Qt::AlignHCenter);
    }

    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("answers"));
    answers = new QGridLayout(block);
    answers->setContentsMargins(0, 0, 0, 0);
    answers->setHorizontalSpacing(10);
    answers->setVerticalSpacing(10);
    answers->setColumnStretch(0, 1);
    answers->setColumnStretch(1, 1);
    column->addWidget(block);

    places = AnswerPlaces::Shuffle(question.opts.size(), *QRandomGenerator::global());
    for (int i = 0; i < question.opts.size(); ++i) {
        auto* row = new QWidget(block);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        auto* button = new QRadioButton(row);
        button->setFixedWidth(20);
        group->addButton(button, i);
        line->addWidget(button);
        auto* label =
            new QLabel(QStringLiteral("<div>") + kRightToLeftMark + question.opts.at(i) + QStringLiteral("</div>"), row);
        label->setWordWrap(true);
        if (i == 0) label->setObjectName(QStringLiteral("answer"));
        // A click on an option's text chooses it, as a click on its button does.
        label->setProperty(kButtonProperty, QVariant::fromValue<QObject*>(button));
        label->installEventFilter(this);
        line->addWidget(label, 1);
        answers->addWidget(row, places.at(i) / 2, places.at(i) % 2);
    }
}

int WQuestion::Chosen() const {
    return group->checkedId();
}

void WQuestion::ClearChoice() {
    QAbstractButton* checked = group->checkedButton();
    if (!checked) return;
    group->setExclusive(false);
    checked->setChecked(false);
    group->setExclusive(true);
}

QPoint WQuestion::Cell(int option) const {
    if (option < 0 || option >= places.size()) return QPoint(-1, -1);
    return QPoint(places.at(option) / 2, places.at(option) % 2);
}

bool WQuestion::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (auto* button = qobject_cast<QRadioButton*>(watched->property(kButtonProperty).value<QObject*>())) {
            if (button->isEnabled()) button->setChecked(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}
