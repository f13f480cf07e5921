#include "library/STranscript.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/BuildProfile.h"
#include "library/RowText.h"
#include "model/SearchFold.h"
#include "ui/BButton.h"
#include "ui/Theme.h"

namespace {
constexpr int kSideMargin = 15;
constexpr int kRowPadding = 3;   // above and below a cue's lines, inside its block's margins
const QChar kAfterTime(0x2003);  // an em space between a cue's time and its text

QTextCharFormat TimeFormat() {
    QTextCharFormat f;
    f.setForeground(QColor(QLatin1String(kBuild.softTextColor)));
    f.setProperty(QTextFormat::FontPixelSize, 12);
    return f;
}

QTextCharFormat TextFormat() {
    QTextCharFormat f;
    f.setForeground(QColor(QLatin1String(kBuild.strongTextColor)));
    f.setProperty(QTextFormat::FontPixelSize, 14);
    return f;
}

QTextCharFormat VoiceFormat() {
    QTextCharFormat f = TextFormat();
    f.setForeground(QColor(QLatin1String(kBuild.softTextColor)));
    f.setFontItalic(true);
    return f;
}

QTextCharFormat MarkFormat() {
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(QLatin1String(kBuild.linkColor)));
    return f;
}

QTextCharFormat SpanFormat(quint8 style) {
    QTextCharFormat f;
    if (style & CueSpan::Bold) f.setFontWeight(QFont::Bold);
    if (style & CueSpan::Italic) f.setFontItalic(true);
    if (style & CueSpan::Underline) f.setFontUnderline(true);
    return f;
}

void Merge(QTextDocument* document, int from, int length, const QTextCharFormat& format) {
    QTextCursor c(document);
    c.setPosition(from);
    c.setPosition(from + length, QTextCursor::KeepAnchor);
    c.mergeCharFormat(format);
}

// Every typed word is in the cue; the last one may be a word's start while it is being typed.
bool Holds(const QStringList& cueWords, const QStringList& wanted, bool prefix) {
    for (int k = 0; k < wanted.size(); ++k) {
        const bool last = prefix && k == wanted.size() - 1;
        const QString& w = wanted.at(k);
        const bool found = std::any_of(cueWords.begin(), cueWords.end(),
                                       [&](const QString& word) { return word == w || (last && word.startsWith(w)); });
        if (!found) return false;
    }
    return true;
}
}  // namespace

STranscript::STranscript(QWidget* parent) : WSPane(parent) {
    title_->setText(tr("Transcript"));
    backButton_->setToolTip(tr("Back to Course"));
    backButton_->setAccessibleName(tr("Back to Course"));

    // The view scrolls itself; the pane's touch scrolling would take a drag that selects text.
    QScroller::ungrabGesture(scroll_->viewport());
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->installEventFilter(this);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    name_ = new QLabel(page);
    name_->setObjectName(QStringLiteral("name"));
    name_->setContentsMargins(kSideMargin, 10, kSideMargin, 6);
    name_->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(name_);
    hint_ = new QLabel(page);
    hint_->setObjectName(QStringLiteral("desc"));
    hint_->setWordWrap(true);
    hint_->setContentsMargins(kSideMargin, 10, kSideMargin, 0);
    layout->addWidget(hint_);
    view_ = new QTextEdit(page);
    view_->setObjectName(QStringLiteral("transcript"));
    view_->setReadOnly(true);
    // Selecting by keyboard would take the arrows and the space bar that the player's keys use.
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    view_->setFocusPolicy(Qt::ClickFocus);
    view_->setFrameShape(QFrame::NoFrame);
    // Each cue sets its own direction. A right-to-left view would also mirror the blocks' margins
    // and indents in ways that differ between its left-to-right and right-to-left blocks.
    view_->setLayoutDirection(Qt::LeftToRight);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setStyleSheet(QStringLiteral("QTextEdit {border: 0; background: transparent; selection-background-color: ") +
                         QLatin1String(kBuild.accentColor) + QStringLiteral("; selection-color: #FFF}"));
    view_->document()->setDocumentMargin(0);
    view_->document()->setUndoRedoEnabled(false);
    view_->viewport()->setCursor(Qt::IBeamCursor);
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    layout->addWidget(view_, 1);
    scroll_->setWidget(page);

    resume_ = new QTimer(this);
    resume_->setSingleShot(true);
    resume_->setInterval(kFollowPauseMs);
    pendingSeek_ = new QTimer(this);
    pendingSeek_->setSingleShot(true);
    connect(pendingSeek_, &QTimer::timeout, this, &STranscript::SeekToClicked);
    connect(resume_, &QTimer::timeout, this, [this] { BringIntoView(BlockOf(heard_)); });
    // Actions are the learner's: the bar's arrows, its track, its handle dragged, the wheel over it or
    // over the text. Setting the value from here raises none.
    connect(view_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &STranscript::PauseFollowing);
    Clear();
}

void STranscript::Show(const QVector<CaptionCue>& cues, const QString& itemName) {
    cues_ = cues;
    std::stable_sort(cues_.begin(), cues_.end(),
                     [](const CaptionCue& a, const CaptionCue& b) { return a.start < b.start; });
    reach_.resize(cues_.size());
    qint32 reach = 0;
    for (int i = 0; i < cues_.size(); ++i) reach_[i] = reach = std::max(reach, cues_.at(i).stop);
    words_.clear();
    typed_.clear();
    heard_ = -1;
    resume_->stop();
    pendingSeek_->stop();
    ResetSearch();
    name_->setText(RowText::DirectionMark(layoutDirection() == Qt::LeftToRight) + Theme::Elide(itemName));
    name_->setToolTip(itemName);
    name_->setVisible(!itemName.isEmpty());
    Fill();
    Highlight();
    view_->verticalScrollBar()->setValue(0);
}

void STranscript::Clear(const QString& hint) {
    Show({}, QString());
    hint_->setText(hint.isEmpty() ? tr("This lecture has no captions.") : hint);
}

void STranscript::Fill() {
    view_->ensurePolished();  // the style sheet's font, which the times are measured in
    QTextDocument* document = view_->document();
    document->clear();
    blockOf_ = QVector<int>(cues_.size(), -1);
    const QStringList wanted = SearchFold::Words(typed_);
    const bool prefix = !typed_.isEmpty() && !typed_.back().isSpace();
    if (!wanted.isEmpty() && words_.size() != cues_.size()) {
        words_.clear();
        words_.reserve(cues_.size());
        for (const CaptionCue& cue : cues_) words_.append(SearchFold::Words(cue.voice + QLatin1Char(' ') + cue.text));
    }

    const QTextCharFormat timeFormat = TimeFormat(), textFormat = TextFormat(), voiceFormat = VoiceFormat();
    const QTextCharFormat markFormat = MarkFormat();
    QFont timeFont = view_->document()->defaultFont();
    timeFont.setPixelSize(timeFormat.intProperty(QTextFormat::FontPixelSize));
    const QFontMetricsF timeMetrics(timeFont);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    int block = 0;
    for (int i = 0; i < cues_.size(); ++i) {
        if (!wanted.isEmpty() && !Holds(words_.at(i), wanted, prefix)) continue;
        const CaptionCue& cue = cues_.at(i);
        QTextBlockFormat format;
        // A cue reads in its own script's direction, whatever the interface's: its time then leads.
        const bool rightToLeft = cue.text.isRightToLeft();
        format.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // Lines after the first begin under the text, not under the time.
        const QString time = RowText::ClockText(cue.start / 1000) + kAfterTime;
        const qreal hang = timeMetrics.horizontalAdvance(time);
        format.setTextIndent(-hang);
        // The indent is on the side the block starts from; the margins (in a left-to-right view) are
        // the sides they are named after.
        format.setLeftMargin(kSideMargin + (rightToLeft ? 0 : hang));
        format.setRightMargin(kSideMargin + (rightToLeft ? hang : 0));
        format.setTopMargin(kRowPadding);
        format.setBottomMargin(kRowPadding);
        if (block == 0) cursor.setBlockFormat(format);
        else cursor.insertBlock(format);
        cursor.block().setUserState(i);
        cursor.insertText(time, timeFormat);
        if (!cue.voice.isEmpty()) cursor.insertText(cue.voice + QStringLiteral(": "), voiceFormat);
        const int at = cursor.position();
        // Lines of a cue stay in its block: a line separator breaks the line, not the block.
        QString text = cue.text;
        text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        cursor.insertText(text, textFormat);
        for (const CueSpan& span : cue.spans)
            if (span.style && span.from >= 0 && span.from + span.length <= text.size())
                Merge(document, at + span.from, span.length, SpanFormat(span.style));
        if (!wanted.isEmpty())
            for (const QPair<int, int>& mark : SearchFold::Marks(cue.text, typed_))
                Merge(document, at + mark.first, mark.second, markFormat);
        blockOf_[i] = block++;
    }
    cursor.endEditBlock();

    const bool none = block == 0;
    view_->setVisible(!none);
    hint_->setVisible(none);
    if (none && !cues_.isEmpty()) hint_->setText(tr("Nothing said in this lecture matches the search."));
}

void STranscript::Search(const QString& text) {
    typed_ = text;
    Fill();
    Highlight();
    if (heard_ >= 0 && typed_.isEmpty()) BringIntoView(BlockOf(heard_));
    else view_->verticalScrollBar()->setValue(0);
}

int STranscript::CueAt(const QVector<CaptionCue>& cues, const QVector<qint32>& reach, qint64 ms) {
    const auto after =
        std::upper_bound(cues.begin(), cues.end(), ms, [](qint64 at, const CaptionCue& c) { return at < c.start; });
    // Back from the last cue started by then, while a cue up to there still runs past the moment:
    // a step or two, unless a cue overlaps many (a title held through a scene) and is walked back to.
    for (int k = int(after - cues.begin()) - 1; k >= 0 && reach.at(k) > ms; --k)
        if (cues.at(k).stop > ms) return k;
    return -1;
}

void STranscript::SetMoment(qint64 ms) {
    const int cue = CueAt(cues_, reach_, ms);
    if (cue == heard_) return;
    heard_ = cue;
    Highlight();
    if (Following()) BringIntoView(BlockOf(cue));
}

bool STranscript::Following() const {
    return !resume_->isActive();
}

void STranscript::PauseFollowing() {
    resume_->start();
}

QTextBlock STranscript::BlockOf(int cue) const {
    if (cue < 0 || cue >= blockOf_.size() || blockOf_.at(cue) < 0) return QTextBlock();
    return view_->document()->findBlockByNumber(blockOf_.at(cue));
}

void STranscript::Highlight() {
    // The row's colour is painted under the text (see the viewport's paint event) and its text's
    // colour is a selection drawn over it, not a format of the document: marking the next cue moves
    // no line and lays out nothing again.
    QList<QTextEdit::ExtraSelection> selections;
    const QTextBlock block = BlockOf(heard_);
    if (block.isValid()) {
        QTextEdit::ExtraSelection heard;
        heard.cursor = QTextCursor(block);
        heard.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        heard.format.setForeground(QColor(QLatin1String(kBuild.currentRowTextColor)));
        selections << heard;
    }
    view_->setExtraSelections(selections);
    view_->viewport()->update();
}

QRect STranscript::RowRect(const QTextBlock& block) const {
    if (!block.isValid()) return QRect();
    const QRectF lines = view_->document()->documentLayout()->blockBoundingRect(block);
    // The whole width and the block's own margins, as a row of the course page.
    return QRect(0, int(lines.top()) - kRowPadding - view_->verticalScrollBar()->value(), view_->viewport()->width(),
                 int(lines.height()) + 2 * kRowPadding);
}

void STranscript::BringIntoView(const QTextBlock& block) {
    if (!block.isValid()) return;
    const QRectF at = view_->document()->documentLayout()->blockBoundingRect(block);
    QScrollBar* bar = view_->verticalScrollBar();
    const int height = view_->viewport()->height();
    if (at.top() >= bar->value() && at.bottom() <= bar->value() + height) return;
    // A third down the page: what was just said stays above it.
    bar->setValue(int(at.top()) - height / 3);
}

void STranscript::SeekToClicked() {
    pendingSeek_->stop();
    if (clickedCue_ >= 0 && clickedCue_ < cues_.size()) emit SeekRequested(cues_.at(clickedCue_).start);
}

int STranscript::CueUnder(const QPoint& pos, bool* onTime) const {
    const QTextCursor at = view_->cursorForPosition(pos);
    const QTextBlock block = at.block();
    if (!block.isValid() || block.userState() < 0 || block.userState() >= cues_.size()) return -1;
    // The nearest block answers for a point below the last one or in the gap between two.
    const QRectF rect = view_->document()->documentLayout()->blockBoundingRect(block);
    const int y = pos.y() + view_->verticalScrollBar()->value();
    if (y < rect.top() || y > rect.bottom()) return -1;
    if (onTime) *onTime = at.positionInBlock() <= block.text().indexOf(kAfterTime);
    return block.userState();
}

QVector<int> STranscript::ShownCues() const {
    QVector<int> out;
    for (QTextBlock b = view_->document()->begin(); b.isValid(); b = b.next())
        if (b.userState() >= 0) out << b.userState();
    return out;
}

bool STranscript::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) return false;
        const std::pair<int, QAbstractSlider::SliderAction> moves[] = {
            {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
            {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
            {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
            {Qt::Key_End, QAbstractSlider::SliderToMaximum}};
        for (const auto& [k, action] : moves)
            if (key->key() == k) {
                view_->verticalScrollBar()->triggerAction(action);
                return true;
            }
        // Every other key is the window's (play, seek, volume, a note): ignored here, it goes on to
        // the parents.
        key->ignore();
        return true;
    }
    if (watched == scroll_ && event->type() == QEvent::KeyPress) {
        // The pane's own scroll area would take the arrows on their way to the window; nothing in it
        // scrolls but the view.
        event->ignore();
        return true;
    }
    if (watched != view_->viewport()) return WSPane::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        // Under the text, which the view paints next on its transparent ground.
        const QRect row = RowRect(BlockOf(heard_));
        if (row.isValid()) QPainter(view_->viewport()).fillRect(row, QColor(QLatin1String(kBuild.currentRowColor)));
        break;
    }
    case QEvent::MouseButtonPress:
        // A second press soon after a click on the words starts a selection or a double click.
        pendingSeek_->stop();
        pressedAt_ = static_cast<QMouseEvent*>(event)->pos();
        break;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            // Selecting: the page must not run away from the learner's hand.
            if ((mouse->pos() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) PauseFollowing();
            break;
        }
        bool onTime = false;
        CueUnder(mouse->pos(), &onTime);
        view_->viewport()->setCursor(onTime ? Qt::PointingHandCursor : Qt::IBeamCursor);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press and release that selected text (a drag, a double click) copy, they do not seek.
        if (mouse->button() != Qt::LeftButton || view_->textCursor().hasSelection() ||
            (mouse->pos() - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
            break;
        bool onTime = false;
        const int cue = CueUnder(mouse->pos(), &onTime);
        if (cue < 0) break;
        // The time is a link and goes at once. A click on the words may be the first of a double
        // click that selects one: it goes once no second click followed.
        clickedCue_ = cue;
        if (onTime) SeekToClicked();
        else pendingSeek_->start(QApplication::doubleClickInterval());
        break;
    }
    case QEvent::MouseButtonDblClick:
        pendingSeek_->stop();
        break;
    default:
        break;
    }
    return WSPane::eventFilter(watched, event);
}
