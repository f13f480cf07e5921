<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>SCourses</name>
    <message>
        <source>Courses List</source>
        <translation>فهرست دوره‌ها</translation>
    </message>
    <message>
        <source>Scheduled Downloads</source>
        <translation>دانلودهای زمان‌بندی‌شده</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <source>Add Course…</source>
        <translation>افزودن دوره…</translation>
    </message>
    <message>
        <source>No Courses</source>
        <translation>هنوز دوره‌ای نیست. یک پوشهٔ دوره را از این رایانه بیفزایید یا آن را روی این پنجره رها کنید.</translation>
    </message>
</context>
<context>
    <name>SDownloads</name>
    <message>
        <source>Download List</source>
        <translation>فهرست دانلود</translation>
    </message>
    <message>
        <source>Reset Errors</source>
        <translation>بازنشانی خطاها</translation>
    </message>
    <message>
        <source>Pause/Download</source>
        <translation>توقف/دانلود</translation>
    </message>
    <message>
        <source>Downloads Help</source>
        <translation>راهنمای دانلود</translation>
    </message>
    <message>
        <source>Downloads Empty.</source>
        <translation>&lt;p&gt;هنوز هیچ فایلی به فهرست دانلود افزوده نشده است.&lt;/p&gt;&lt;p&gt;برای افزودن فایل، روی یک درس راست‌کلیک کنید و «افزودن به فهرست دانلود» را برگزینید.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Downloads Off.</source>
        <translation>&lt;p&gt;دانلود زمان‌بندی‌شده غیرفعال است.&lt;/p&gt;&lt;p&gt;برای فعال کردن آن، زمان شروع و پایان را در تنظیمات تعیین کنید.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>WCourse</name>
    <message>
        <source>Support Page</source>
        <translation>صفحه پشتیبانی بسته</translation>
    </message>
    <message>
        <source>Show Storage Location</source>
        <translation>نمایش محل ذخیره</translation>
    </message>
    <message>
        <source>Change Storage Location</source>
        <translation>تغییر محل ذخیره</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>حذف فایل‌ها</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>حذف دوره</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>کپی</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>انتخاب محل جدید</translation>
    </message>
    <message>
        <source>Delete %1 Files?</source>
        <translation>آیا مطمئن هستید که می‌خواهید فایل‌های %1 را حذف کنید؟</translation>
    </message>
    <message>
        <source>Delete %1 Course?</source>
        <translation>حذف دوره فایل‌های آن را حذف نمی‌کند. آیا مطمئن هستید که می‌خواهید %1 را حذف کنید؟</translation>
    </message>
    <message>
        <source>%1 % done</source>
        <translation>%1٪ انجام شده</translation>
    </message>
    <message>
        <source>Your notes and progress in it are deleted too.</source>
        <translation>یادداشت‌ها و پیشرفت شما در آن نیز حذف می‌شوند.</translation>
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
        <translation>فضای کافی برای ذخیره فایل روی دیسک وجود نداشت.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>هنگام باز کردن فایل خطای %1 رخ داد.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>هنگام نوشتن فایل خطای %1 رخ داد.</translation>
    </message>
</context>
<context>
    <name>WMedia</name>
    <message>
        <source>Add to Download List</source>
        <translation>افزودن به فهرست دانلود</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>حذف فایل</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>Delete %1 File?</source>
        <translation>آیا مطمئن هستید که می‌خواهید فایل %1 را حذف کنید؟</translation>
    </message>
    <message>
        <source>Mark as Unwatched</source>
        <translation>علامت‌گذاری به‌عنوان دیده‌نشده</translation>
    </message>
    <message>
        <source>Mark as Watched</source>
        <translation>علامت‌گذاری به‌عنوان دیده‌شده</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>دیده‌شده</translation>
    </message>
    <message>
        <source>Load Captions…</source>
        <translation>بارگذاری زیرنویس…</translation>
    </message>
    <message>
        <source>Remove My Captions (%1)</source>
        <translation>حذف زیرنویس من (%1)</translation>
    </message>
</context>
<context>
    <name>WPane</name>
    <message>
        <source>Back to Courses</source>
        <translation>بازگشت به دوره‌ها</translation>
    </message>
</context>
<context>
    <name>WSPane</name>
    <message>
        <source>Search</source>
        <translation>جستجو</translation>
    </message>
    <message>
        <source>Close Search</source>
        <translation>بستن جستجو</translation>
    </message>
</context>
<context>
    <name>WContent</name>
    <message>
        <source>Opens once the exam &quot;%1&quot; is passed</source>
        <translation>پس از قبولی در آزمون «%1» باز می‌شود</translation>
    </message>
</context>
<context>
    <name>WNote</name>
    <message>
        <source>Go to This Moment</source>
        <translation>رفتن به این لحظه</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>ویرایش</translation>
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
        <translation>یادداشت‌ها</translation>
    </message>
    <message>
        <source>Back to Course</source>
        <translation>بازگشت به دوره</translation>
    </message>
    <message>
        <source>Export Notes…</source>
        <translation>صدور یادداشت‌ها…</translation>
    </message>
    <message>
        <source>This Item</source>
        <translation>همین درس</translation>
    </message>
    <message>
        <source>Whole Course</source>
        <translation>کل دوره</translation>
    </message>
    <message>
        <source>No notes in this course yet.</source>
        <translation>هنوز یادداشتی در این دوره نیست.</translation>
    </message>
    <message>
        <source>No notes here yet. Press N while a lesson plays to write one.</source>
        <translation>هنوز یادداشتی اینجا نیست. هنگام پخش درس کلید N را بزنید تا یادداشتی بنویسید.</translation>
    </message>
</context>
<context>
    <name>WNoteHit</name>
    <message>
        <source>note</source>
        <translation>یادداشت</translation>
    </message>
</context>
<context>
    <name>SCourse</name>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Opens the lesson you were at, or the next one</source>
        <translation>درسی را که در آن بودید، یا درس بعدی را باز می‌کند</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>یادداشت‌ها</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>متن گفتار</translation>
    </message>
</context>
<context>
    <name>STranscript</name>
    <message>
        <source>Transcript</source>
        <translation>متن گفتار</translation>
    </message>
    <message>
        <source>Back to Course</source>
        <translation>بازگشت به دوره</translation>
    </message>
    <message>
        <source>This lecture has no captions.</source>
        <translation>این درس زیرنویس ندارد.</translation>
    </message>
    <message>
        <source>Nothing said in this lecture matches the search.</source>
        <translation>هیچ بخشی از گفتار این درس با جستجو جور نیست.</translation>
    </message>
</context>
<context>
    <name>WCueHit</name>
    <message>
        <source>said</source>
        <translation>گفتار</translation>
    </message>
</context>
</TS>
