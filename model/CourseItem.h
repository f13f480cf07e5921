#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What kind of row an item makes; the numbers are part of the interface (the window dispatches on them).
enum class ItemKind { Media = 0, Text = 1, Exam = 2 };

// A chapter mark of a media item: its title and where it starts, in seconds of playing time.
struct Chapter {
    QString name;
    int time = 0;
};

// A caption track a media item names (`captions`): its language and its WebVTT file, both checked
// (CaptionFiles::IsLanguage, CaptionFiles::IsSafeName) when the document is read.
struct CaptionTrackRef {
    QString lang;
    QString file;
};

// One question of an exam; the first option is the correct answer.
struct Question {
    QByteArray id;
    QString desc;         // HTML
    QString img;          // picture name as the document gives it; pass it through ImagePath before use
    bool hasImg = false;  // the question names a picture (its frame shows even when the picture cannot)
    QStringList opts;
};

// The `exam` object of an exam item. All values are whole numbers; anything else reads as 0.
struct ExamRules {
    static constexpr int kLongestMinutes = 7 * 24 * 60;
    int mark = 0;    // least percentage of right answers; 0: every result passes
    int time = 0;    // minutes, 0 to kLongestMinutes; 0: untimed
    int wait = 0;    // minutes before a failed exam may be retaken
    int preq = 0;    // non-zero: the exam gates every later item until passed
    int online = 0;  // non-zero: the server allows each attempt and receives each result
};

// One element of a course's content array, read once with the document reading rules.
// Segments are items too: IsSegment() is true for them and Kind() has no meaning.
class CourseItem {
public:
    CourseItem() = default;
    static CourseItem Read(const QJsonObject& object);

    const QString& Type() const { return type_; }
    bool IsKnown() const;    // one of the type codes the player shows
    bool IsSegment() const;  // "seg"
    ItemKind Kind() const;   // meaningful for known, non-segment items
    bool IsListed() const;   // the listing rule: known type, stat not 0, media with hosts

    const QByteArray& Id() const { return id_; }
    QString HexId() const;
    const QString& Name() const { return name_; }
    const QString& Desc() const { return desc_; }
    int Stat() const { return stat_; }
    int Time() const { return time_; }  // as written; its unit depends on the kind
    qint64 Seconds() const;             // the duration shown on the row
    const QString& Img() const { return img_; }
    const QStringList& Imgs() const { return imgs_; }

    // Media.
    bool IsAudio() const { return type_ == QLatin1String("aud"); }
    qint64 Size(int variant) const { return variant == 1 ? size_[1] : size_[0]; }
    int Cdn(int variant) const { return variant == 1 ? cdn_[1] : cdn_[0]; }
    bool HasHosts() const { return cdnCount_ > 0; }
    // 1 (low-complexity file) when the user prefers it and the item has one; 0 otherwise.
    int Variant(bool preferLow) const { return preferLow && size_[1] != 0 ? 1 : 0; }
    const QList<Chapter>& Chapters() const { return chapters_; }
    // In document order, a language once; elements that are no object, have no language code or a
    // file name that is not safe are left out.
    const QList<CaptionTrackRef>& Captions() const { return captions_; }

    // Text.
    const QString& Text() const { return text_; }

    // Exam.
    const ExamRules& Exam() const { return exam_; }
    const QList<Question>& Questions() const { return questions_; }

    const QJsonObject& Json() const { return json_; }

private:
    QJsonObject json_;
    QString type_;
    QByteArray id_;
    QString name_, desc_, img_, text_;
    QStringList imgs_;
    int stat_ = 0;
    int time_ = 0;
    qint64 size_[2] = {0, 0};
    int cdn_[2] = {0, 0};
    int cdnCount_ = 0;
    QList<Chapter> chapters_;
    QList<CaptionTrackRef> captions_;
    ExamRules exam_;
    QList<Question> questions_;
};
