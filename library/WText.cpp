/*
 * Builds a text row, resolving its picture paths against the folder once, at construction.
 */
#include "library/WText.h"

#include "model/CourseFiles.h"

WText::WText(const CourseItem& item, int number, WSegment* segment, WExam* gate, const QString& folder, SCourse* page,
             QWidget* parent)
    : WContent(item, number, segment, gate, page, parent), text_(CourseFiles::TextWithPictures(item.Text(), folder)) {}
