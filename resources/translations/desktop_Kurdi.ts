<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ckb">
<context>
    <name>CourseAdder</name>
    <message>
        <source>Choose Course Folder</source>
        <translation>هەڵبژاردنی بوخچەی خول</translation>
    </message>
    <message>
        <source>Not Course %1</source>
        <translation>«%1» بوخچەی خول نییە. بوخچەی خول فایلەکانی package.json و course.json و content.json لەخۆدەگرێت.</translation>
    </message>
    <message>
        <source>Course Fault %1</source>
        <translation>خولی ناو «%1» زیاد ناکرێت و هیچ شتێک نەگۆڕدرا:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>داخستن</translation>
    </message>
</context>
<context>
    <name>SCourses</name>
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
    <name>KeyOverview</name>
    <message>
        <source>Keyboard Keys</source>
        <translation>دوگمەکانی تەختەکلیل</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>داخستن</translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>لێدان یان وەستاندن</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>١٠ چرکە بۆ دواوە</translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation>١٠ چرکە بۆ پێشەوە</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>بەرزکردنەوەی دەنگ</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>نزمکردنەوەی دەنگ</translation>
    </message>
    <message>
        <source>Slower by 0.1x</source>
        <translation>0.1x هێواشتر</translation>
    </message>
    <message>
        <source>Faster by 0.1x</source>
        <translation>0.1x خێراتر</translation>
    </message>
    <message>
        <source>Full screen on or off</source>
        <translation>پڕبەشاشە کردن یان لابردنی</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>دەرچوون لە پڕبەشاشە</translation>
    </message>
    <message>
        <source>Move between the buttons and bars; Space presses the button in focus</source>
        <translation>گواستنەوە لە نێوان دوگمە و شریتەکان؛ Space دوگمەی دیاریکراو دادەگرێت</translation>
    </message>
    <message>
        <source>Show this list</source>
        <translation>پیشاندانی ئەم لیستە</translation>
    </message>
</context>
<context>
    <name>WHead</name>
    <message>
        <source>Keeps the window above other windows</source>
        <translation>پەنجەرەکە لە سەرووی پەنجەرەکانی ترەوە دەهێڵێتەوە</translation>
    </message>
    <message>
        <source>Hides the window in the task bar</source>
        <translation>پەنجەرەکە لە شریتی ئەرکەکاندا دەشارێتەوە</translation>
    </message>
    <message>
        <source>Lets the window fill the screen</source>
        <translation>پەنجەرەکە بە قەبارەی شاشە گەورە دەکات</translation>
    </message>
    <message>
        <source>Returns the window to its size</source>
        <translation>پەنجەرەکە بۆ قەبارەی خۆی دەگەڕێنێتەوە</translation>
    </message>
    <message>
        <source>Shows the lesson on the whole screen (Enter)</source>
        <translation>وانەکە لە هەموو شاشەکەدا پیشان دەدات (Enter)</translation>
    </message>
    <message>
        <source>Closes the program</source>
        <translation>بەرنامەکە دادەخات</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Seek Bar</source>
        <translation>شریتی ڕۆیشتن</translation>
    </message>
    <message>
        <source>Starts or pauses the lesson (Space)</source>
        <translation>وانەکە لێدەدات یان دەیوەستێنێت (Space)</translation>
    </message>
    <message>
        <source>Shows or hides the course panel</source>
        <translation>پانێڵی خول پیشان دەدات یان دەیشارێتەوە</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Volume</source>
        <translation>دەنگ</translation>
    </message>
    <message>
        <source>Turns the sound off or back on (Up and Down change the volume)</source>
        <translation>دەنگ دەکوژێنێتەوە یان دەیگەڕێنێتەوە (سەرەوە و خوارەوە بەرزی دەنگ دەگۆڕن)</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback Speed</source>
        <translation>خێرایی لێدان</translation>
    </message>
</context>
<context>
    <name>WLoad</name>
    <message>
        <source>Progress</source>
        <translation>پێشکەوتن</translation>
    </message>
</context>
</TS>
