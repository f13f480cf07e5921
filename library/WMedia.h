#pragma once
#include "library/WContent.h"
#include "model/MediaRequest.h"

class QMenu;

// A video or audio row. Besides opening, it offers a menu (right button or tap-and-hold) to queue
// the media file for download when the local file is short, to delete the local file, to load the
// learner's own captions or remove those loaded before, and to mark the item as watched or
// unwatched. GUI thread only.
class WMedia : public WContent {
    Q_OBJECT
public:
    WMedia(const CourseItem& item, int number, WSegment* segment, WExam* gate, const QString& folder, SCourse* page,
           QWidget* parent);

    bool IsAudio() const { return item_.IsAudio(); }
    const QString& Picture() const { return item_.Img(); }  // may be unsafe: use ImagePath
    const QString& DisplayName() const { return item_.Name(); }
    qint64 Size(int variant) const { return item_.Size(variant); }
    int Hosts(int variant) const { return item_.Cdn(variant); }
    MediaRequest Request() const;  // what the decoder needs to open this item
    const QList<Chapter>& Chapters() const { return item_.Chapters(); }
    const QString& Folder() const { return folder_; }

    int Variant() const;        // the variant the user's setting picks for this item
    QString LocalFile() const;  // that variant's file in the storage folder

    // The watched share, 0 to 1, shown as a thin line along the row's foot; `watched` (the 90 % rule)
    // adds a mark beside the duration.
    void SetProgress(double fraction, bool watched);
    double Progress() const { return progress_; }
    bool IsWatched() const { return watched_; }

    // The context menu's entries for the file's state now; null when there is none.
    QMenu* BuildMenu();
    void ShowMenu(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void AskDeleteFile();
    // "Load Captions…" and a removal per track of the learner's, once the page knows its course's keys.
    void AddCaptionEntries(QMenu* menu);

    QString folder_;
    double progress_ = 0.0;
    bool watched_ = false;
    QLabel* watchedMark_ = nullptr;  // made when the row is first watched
};
