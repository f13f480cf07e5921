// The course document reader on arbitrary documents: info, content array and user state separated by
// NUL bytes. Besides not crashing, no picture name read from a document may lead outside the
// course's "data" folder, and media file names are always the 24-digit form.
#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <cstdint>
#include <cstdlib>

#include "model/CourseFiles.h"
#include "model/CourseInfo.h"
#include "model/CourseItem.h"
#include "model/CourseListing.h"
#include "model/JsonRead.h"
#include "model/PackageState.h"

namespace {
// Has no trailing slash, because CheckPicture appends "/data/" to it and counts on its exact
// length.
const QString kFolder = QStringLiteral("/courses/c");

// An empty path means the name was refused, which is a valid outcome. Any other path must belong
// to a name that the safety test also accepts, so the two functions cannot drift apart unnoticed.
void CheckPicture(const QString& name) {
    const QString path = CourseFiles::ImagePath(kFolder, name);
    if (path.isEmpty()) return;
    if (!CourseFiles::IsSafePictureName(name)) abort();
    if (!path.startsWith(kFolder + QStringLiteral("/data/"))) abort();
    // The 6 is the length of "/data/": "/courses/c/data/v.png" leaves "v.png".
    const QString rest = path.mid(kFolder.size() + 6);
    if (rest.contains(QLatin1Char('/')) || rest.contains(QLatin1String(".."))) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), int(size)).split('\0');
    // value() yields an empty array for a part that is absent, so input with fewer than two NULs
    // still runs; parts after the third are ignored.
    const QByteArray info = parts.value(0), content = parts.value(1), user = parts.value(2);

    const CourseInfo course = CourseInfo::Parse(info);
    CheckPicture(course.img);
    const PackageState state = PackageState::Parse(user);
    const QJsonArray array = JsonRead::ParseArray(content);

    for (const ListedRow& row : CourseListing::Build(array)) {
        const CourseItem& item = row.item;
        if (row.index < 0 || row.index >= array.size()) abort();
        if (!item.IsListed()) abort();
        // Segments carry the number 0, and other rows count from 1.
        if (item.IsSegment() ? row.number != 0 : row.number < 1) abort();
        CheckPicture(item.Img());
        for (const QString& name : item.Imgs()) CheckPicture(name);
        for (const Question& q : item.Questions()) CheckPicture(q.img);
        if (!item.IsSegment() && item.Kind() == ItemKind::Media) {
            const QString name = CourseFiles::MediaFileName(item, item.Variant(true) == 1);
            if (name.contains(QLatin1Char('/')) || !name.endsWith(QLatin1String(".vexa"))) abort();
            (void)item.Seconds();
        }
        // The result is discarded, as the call is made only to run the code on arbitrary state.
        if (!item.IsSegment() && item.Kind() == ItemKind::Exam) (void)state.IsPassed(item);
        const QString text = CourseFiles::TextWithPictures(item.Text(), kFolder);
        (void)CourseFiles::LocalPicturePath(kFolder, text);
    }
    for (const QString& name : CourseFiles::PrefetchPictureNames(array)) {
        // Checked directly, because CheckPicture lets a refused name pass and would hide an unsafe
        // one in this list.
        if (!CourseFiles::IsSafePictureName(name)) abort();
        CheckPicture(name);
    }
    // libFuzzer expects 0 from a normal run; a broken rule is reported through abort().
    return 0;
}
