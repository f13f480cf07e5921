<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>SCourses</name>
    <message>
        <source>Courses List</source>
        <translation>قائمة الدورات</translation>
    </message>
    <message>
        <source>Scheduled Downloads</source>
        <translation>التنزيلات المجدولة</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Add Course…</source>
        <translation>إضافة دورة…</translation>
    </message>
    <message>
        <source>No Courses</source>
        <translation>لا توجد دورات بعد. أضف مجلد دورة من هذا الحاسوب، أو أفلته على هذه النافذة.</translation>
    </message>
</context>
<context>
    <name>SDownloads</name>
    <message>
        <source>Download List</source>
        <translation>قائمة التنزيل</translation>
    </message>
    <message>
        <source>Reset Errors</source>
        <translation>إعادة تعيين الأخطاء</translation>
    </message>
    <message>
        <source>Pause/Download</source>
        <translation>إيقاف مؤقت/تنزيل</translation>
    </message>
    <message>
        <source>Downloads Help</source>
        <translation>مساعدة التنزيل</translation>
    </message>
    <message>
        <source>Downloads Empty.</source>
        <translation>&lt;p&gt;لم تتم إضافة أي ملف إلى قائمة التنزيل بعد.&lt;/p&gt;&lt;p&gt;لإضافة ملف، انقر بزر الفأرة الأيمن على درس واختر «إضافة إلى قائمة التنزيل».&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Downloads Off.</source>
        <translation>&lt;p&gt;التنزيل المجدول معطّل.&lt;/p&gt;&lt;p&gt;لتفعيله، حدّد وقت البدء ووقت الانتهاء في الإعدادات.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>WCourse</name>
    <message>
        <source>Support Page</source>
        <translation>صفحة دعم الحزمة</translation>
    </message>
    <message>
        <source>Show Storage Location</source>
        <translation>عرض مكان التخزين</translation>
    </message>
    <message>
        <source>Change Storage Location</source>
        <translation>تغيير مكان التخزين</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>حذف الملفات</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>حذف الدورة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>اختر مكانًا جديدًا</translation>
    </message>
    <message>
        <source>Delete %1 Files?</source>
        <translation>هل أنت متأكد أنك تريد حذف ملفات %1؟</translation>
    </message>
    <message>
        <source>Delete %1 Course?</source>
        <translation>حذف الدورة لا يحذف ملفاتها. هل أنت متأكد أنك تريد حذف %1؟</translation>
    </message>
    <message>
        <source>%1 % done</source>
        <translation>%1٪ مكتمل</translation>
    </message>
    <message>
        <source>Your notes and progress in it are deleted too.</source>
        <translation>ستُحذف ملاحظاتك وتقدّمك فيها أيضًا.</translation>
    </message>
</context>
<context>
    <name>WDownload</name>
    <message>
        <source>Download Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>File Space.</source>
        <translation>لم تكن هناك مساحة كافية على القرص لحفظ الملف.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>حدث الخطأ %1 أثناء فتح الملف.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>حدث الخطأ %1 أثناء كتابة الملف.</translation>
    </message>
</context>
<context>
    <name>WMedia</name>
    <message>
        <source>Add to Download List</source>
        <translation>إضافة إلى قائمة التنزيل</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>حذف الملف</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Delete %1 File?</source>
        <translation>هل أنت متأكد أنك تريد حذف ملف %1؟</translation>
    </message>
    <message>
        <source>Mark as Unwatched</source>
        <translation>تعليم كغير مُشاهَد</translation>
    </message>
    <message>
        <source>Mark as Watched</source>
        <translation>تعليم كمُشاهَد</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>مُشاهَد</translation>
    </message>
    <message>
        <source>Load Captions…</source>
        <translation>تحميل ترجمة نصية…</translation>
    </message>
    <message>
        <source>Remove My Captions (%1)</source>
        <translation>إزالة ترجمتي النصية (%1)</translation>
    </message>
</context>
<context>
    <name>WPane</name>
    <message>
        <source>Back to Courses</source>
        <translation>العودة إلى الدورات</translation>
    </message>
</context>
<context>
    <name>WSPane</name>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Close Search</source>
        <translation>إغلاق البحث</translation>
    </message>
</context>
<context>
    <name>WContent</name>
    <message>
        <source>Opens once the exam &quot;%1&quot; is passed</source>
        <translation>يُفتح بعد النجاح في الاختبار «%1»</translation>
    </message>
</context>
<context>
    <name>WNote</name>
    <message>
        <source>Go to This Moment</source>
        <translation>الانتقال إلى هذه اللحظة</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>SNotes</name>
    <message>
        <source>Notes</source>
        <translation>الملاحظات</translation>
    </message>
    <message>
        <source>Back to Course</source>
        <translation>العودة إلى الدورة</translation>
    </message>
    <message>
        <source>Export Notes…</source>
        <translation>تصدير الملاحظات…</translation>
    </message>
    <message>
        <source>This Item</source>
        <translation>هذا الدرس</translation>
    </message>
    <message>
        <source>Whole Course</source>
        <translation>الدورة كاملة</translation>
    </message>
    <message>
        <source>No notes in this course yet.</source>
        <translation>لا توجد ملاحظات في هذه الدورة بعد.</translation>
    </message>
    <message>
        <source>No notes here yet. Press N while a lesson plays to write one.</source>
        <translation>لا توجد ملاحظات هنا بعد. اضغط N أثناء تشغيل الدرس لكتابة ملاحظة.</translation>
    </message>
</context>
<context>
    <name>WNoteHit</name>
    <message>
        <source>note</source>
        <translation>ملاحظة</translation>
    </message>
</context>
<context>
    <name>SCourse</name>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Opens the lesson you were at, or the next one</source>
        <translation>يفتح الدرس الذي توقفت عنده، أو الدرس التالي</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>الملاحظات</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>نص الكلام</translation>
    </message>
</context>
<context>
    <name>STranscript</name>
    <message>
        <source>Transcript</source>
        <translation>نص الكلام</translation>
    </message>
    <message>
        <source>Back to Course</source>
        <translation>العودة إلى الدورة</translation>
    </message>
    <message>
        <source>This lecture has no captions.</source>
        <translation>لا توجد ترجمة نصية لهذا الدرس.</translation>
    </message>
    <message>
        <source>Nothing said in this lecture matches the search.</source>
        <translation>لا شيء مما قيل في هذا الدرس يطابق البحث.</translation>
    </message>
</context>
<context>
    <name>WCueHit</name>
    <message>
        <source>said</source>
        <translation>كلام</translation>
    </message>
</context>
</TS>
