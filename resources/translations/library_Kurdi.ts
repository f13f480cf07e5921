<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku">
<context>
    <name>SCourses</name>
    <message>
        <source>Courses List</source>
        <translation>لیستی خولەکان</translation>
    </message>
    <message>
        <source>Scheduled Downloads</source>
        <translation>داگرتنە خشتەکراوەکان</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>ڕێکخستنەکان</translation>
    </message>
    <message>
        <source>Add Course…</source>
        <translation>زیادکردنی خول…</translation>
    </message>
    <message>
        <source>No Courses</source>
        <translation>هێشتا هیچ خولێک نییە. بوخچەیەکی خول لەم کۆمپیوتەرە زیاد بکە، یان بیخەرە سەر ئەم پەنجەرەیە.</translation>
    </message>
</context>
<context>
    <name>SDownloads</name>
    <message>
        <source>Download List</source>
        <translation>لیستی داگرتن</translation>
    </message>
    <message>
        <source>Reset Errors</source>
        <translation>ڕێکخستنەوەی هەڵەکان</translation>
    </message>
    <message>
        <source>Pause/Download</source>
        <translation>ڕاگرتن/داگرتن</translation>
    </message>
    <message>
        <source>Downloads Help</source>
        <translation>یارمەتی داگرتن</translation>
    </message>
    <message>
        <source>Downloads Empty.</source>
        <translation>&lt;p&gt;هێشتا هیچ فایلێک بۆ لیستی داگرتن زیاد نەکراوە.&lt;/p&gt;&lt;p&gt;بۆ زیادکردنی فایلێک، کرتەی ڕاست لەسەر وانەیەک بکە و «زیادکردن بۆ لیستی داگرتن» هەڵبژێرە.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Downloads Off.</source>
        <translation>&lt;p&gt;داگرتنی خشتەکراو ناچالاکە.&lt;/p&gt;&lt;p&gt;بۆ چالاککردنی، کاتی دەستپێک و کۆتایی لە ڕێکخستنەکاندا دیاری بکە.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>WCourse</name>
    <message>
        <source>Support Page</source>
        <translation>پەڕەی پشتگیریی پاکێج</translation>
    </message>
    <message>
        <source>Show Storage Location</source>
        <translation>پیشاندانی شوێنی پاشەکەوت</translation>
    </message>
    <message>
        <source>Change Storage Location</source>
        <translation>گۆڕینی شوێنی پاشەکەوت</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>سڕینەوەی فایلەکان</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>سڕینەوەی خول</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>هەڵوەشاندنەوە</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>لەبەرگرتنەوە</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>شوێنێکی نوێ هەڵبژێرە</translation>
    </message>
    <message>
        <source>Delete %1 Files?</source>
        <translation>دڵنیایت دەتەوێت فایلەکانی %1 بسڕیتەوە؟</translation>
    </message>
    <message>
        <source>Delete %1 Course?</source>
        <translation>سڕینەوەی خولەکە فایلەکانی ناسڕێتەوە. دڵنیایت دەتەوێت %1 بسڕیتەوە؟</translation>
    </message>
    <message>
        <source>%1 % done</source>
        <translation>%1٪ تەواوبووە</translation>
    </message>
    <message>
        <source>Your notes and progress in it are deleted too.</source>
        <translation>تێبینی و پێشکەوتنەکانت تێیدا دەسڕێنەوە.</translation>
    </message>
</context>
<context>
    <name>WDownload</name>
    <message>
        <source>Download Delete</source>
        <translation>سڕینەوە</translation>
    </message>
    <message>
        <source>File Space.</source>
        <translation>بۆشایی پێویست لەسەر دیسک نەبوو بۆ پاشەکەوتکردنی فایلەکە.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>هەڵەی %1 لە کاتی کردنەوەی فایلەکەدا ڕوویدا.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>هەڵەی %1 لە کاتی نووسینی فایلەکەدا ڕوویدا.</translation>
    </message>
</context>
<context>
    <name>WMedia</name>
    <message>
        <source>Add to Download List</source>
        <translation>زیادکردن بۆ لیستی داگرتن</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>سڕینەوەی فایل</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>هەڵوەشاندنەوە</translation>
    </message>
    <message>
        <source>Delete %1 File?</source>
        <translation>دڵنیایت دەتەوێت فایلی %1 بسڕیتەوە؟</translation>
    </message>
    <message>
        <source>Mark as Unwatched</source>
        <translation>وەک نەبینراو نیشان بکە</translation>
    </message>
    <message>
        <source>Mark as Watched</source>
        <translation>وەک بینراو نیشان بکە</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>بینراو</translation>
    </message>
    <message>
        <source>Load Captions…</source>
        <translation>بارکردنی ژێرنووس…</translation>
    </message>
    <message>
        <source>Remove My Captions (%1)</source>
        <translation>لابردنی ژێرنووسەکەم (%1)</translation>
    </message>
</context>
<context>
    <name>WPane</name>
    <message>
        <source>Back to Courses</source>
        <translation>گەڕانەوە بۆ خولەکان</translation>
    </message>
</context>
<context>
    <name>WSPane</name>
    <message>
        <source>Search</source>
        <translation>گەڕان</translation>
    </message>
    <message>
        <source>Close Search</source>
        <translation>داخستنی گەڕان</translation>
    </message>
</context>
<context>
    <name>WContent</name>
    <message>
        <source>Opens once the exam &quot;%1&quot; is passed</source>
        <translation>دوای دەرچوون لە تاقیکردنەوەی «%1» دەکرێتەوە</translation>
    </message>
</context>
<context>
    <name>WNote</name>
    <message>
        <source>Go to This Moment</source>
        <translation>بڕۆ بۆ ئەم ساتە</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>دەستکاری</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>سڕینەوە</translation>
    </message>
</context>
<context>
    <name>SNotes</name>
    <message>
        <source>Notes</source>
        <translation>تێبینییەکان</translation>
    </message>
    <message>
        <source>Back to Course</source>
        <translation>گەڕانەوە بۆ خول</translation>
    </message>
    <message>
        <source>Export Notes…</source>
        <translation>هەناردنی تێبینییەکان…</translation>
    </message>
    <message>
        <source>This Item</source>
        <translation>ئەم وانەیە</translation>
    </message>
    <message>
        <source>Whole Course</source>
        <translation>هەموو خولەکە</translation>
    </message>
    <message>
        <source>No notes in this course yet.</source>
        <translation>هێشتا هیچ تێبینییەک لەم خولەدا نییە.</translation>
    </message>
    <message>
        <source>No notes here yet. Press N while a lesson plays to write one.</source>
        <translation>هێشتا هیچ تێبینییەک لێرە نییە. لە کاتی لێدانی وانەدا N دابگرە بۆ نووسینی تێبینییەک.</translation>
    </message>
</context>
<context>
    <name>WNoteHit</name>
    <message>
        <source>note</source>
        <translation>تێبینی</translation>
    </message>
</context>
<context>
    <name>SCourse</name>
    <message>
        <source>Continue</source>
        <translation>بەردەوامبوون</translation>
    </message>
    <message>
        <source>Opens the lesson you were at, or the next one</source>
        <translation>ئەو وانەیەی لێی بوویت، یان وانەی دواتر دەکاتەوە</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>تێبینییەکان</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>دەقی قسەکان</translation>
    </message>
</context>
<context>
    <name>STranscript</name>
    <message>
        <source>Transcript</source>
        <translation>دەقی قسەکان</translation>
    </message>
    <message>
        <source>Back to Course</source>
        <translation>گەڕانەوە بۆ خول</translation>
    </message>
    <message>
        <source>This lecture has no captions.</source>
        <translation>ئەم وانەیە ژێرنووسی نییە.</translation>
    </message>
    <message>
        <source>Nothing said in this lecture matches the search.</source>
        <translation>هیچ شتێک لەم وانەیەدا نەوتراوە کە لەگەڵ گەڕانەکە بگونجێت.</translation>
    </message>
</context>
<context>
    <name>WCueHit</name>
    <message>
        <source>said</source>
        <translation>وتراو</translation>
    </message>
</context>
</TS>
