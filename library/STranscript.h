#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include "library/WSPane.h"
#include "model/CaptionCue.h"

class QLabel;
class QTextBlock;
class QTextEdit;
class QTimer;

// The transcript page of the side panel: the open lecture's cues with their times, in one read-only
// text view, so that a track of thousands of cues lays out lazily and its text can be selected and
// copied like any text. Each cue is one block of the view; its number among the cues is the block's
// user state. The cue being heard is painted with the course page's current-row colours and kept in
// view, except for a while after the learner scrolled. A click on a cue's time asks at once to seek
// to its start, a click on its words once no double click followed; a drag or a double click only
// selects. The pane's search shows only the cues holding the typed words, marked.
// The page is told what to show; the window passes the seek on to the player. GUI thread only.
class STranscript : public WSPane {
    Q_OBJECT
public:
    // How long following the heard cue waits after the learner scrolled the page.
    static constexpr int kFollowPauseMs = 4000;

    explicit STranscript(QWidget* parent = nullptr);

    // Shows only the cues holding every word of `text`, the words marked; empty shows them all.
    void Search(const QString& text) override;

    // Lists `cues` (in the order of their start) under the item's name; the search is reset.
    void Show(const QVector<CaptionCue>& cues, const QString& itemName);
    // No cues: the hint says why (a default when empty).
    void Clear(const QString& hint = QString());
    // The playing moment: marks the cue heard then and, while following, scrolls it into view.
    void SetMoment(qint64 ms);

    const QVector<CaptionCue>& Cues() const { return cues_; }
    int HeardCue() const { return heard_; }  // index in Cues(), -1 for none
    bool Following() const;
    QTextEdit* View() const { return view_; }
    QLabel* Hint() const { return hint_; }
    // The cues the view lists now (all, or those the search kept), by index in Cues().
    QVector<int> ShownCues() const;

signals:
    void SeekRequested(qint64 ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cue heard at `ms` among cues ordered by start: the last one with start <= ms < stop, or -1.
    // `reach` holds, per cue, the latest stop of it and every cue before it.
    static int CueAt(const QVector<CaptionCue>& cues, const QVector<qint32>& reach, qint64 ms);
    void Fill();
    void PauseFollowing();
    void SeekToClicked();
    void Highlight();
    void BringIntoView(const QTextBlock& block);
    QTextBlock BlockOf(int cue) const;
    QRect RowRect(const QTextBlock& block) const;  // in the viewport, the full width; empty for none
    // The cue whose block holds the viewport's point, or -1; `onTime` says whether it is on the time.
    int CueUnder(const QPoint& pos, bool* onTime) const;

    QVector<CaptionCue> cues_;
    QVector<qint32> reach_;       // per cue: the latest stop up to it, for CueAt
    QVector<QStringList> words_;  // per cue: its folded words, made at the first search
    QVector<int> blockOf_;        // per cue: its block number in the view, -1 while the search hides it
    QString typed_;               // the search text, empty for every cue
    int heard_ = -1;
    QLabel* name_;
    QLabel* hint_;
    QTextEdit* view_;
    QTimer* resume_;       // running while following waits for the learner
    QTimer* pendingSeek_;  // running while a click on a cue's words may become a double click
    int clickedCue_ = -1;
    QPoint pressedAt_;
};
