<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku">
<context>
    <name>CaptionFlow</name>
    <message>
        <source>Captions Off</source>
        <translation>ژێرنووس کوژاوەتەوە</translation>
    </message>
    <message>
        <source>Captions: %1</source>
        <translation>ژێرنووس: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>کوژاوە</translation>
    </message>
    <message>
        <source>%1 (yours)</source>
        <translation>%1 (هی خۆت)</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>وەردەگیرێت…</translation>
    </message>
    <message>
        <source>Load Captions…</source>
        <translation>بارکردنی ژێرنووس…</translation>
    </message>
    <message>
        <source>Load Captions</source>
        <translation>بارکردنی ژێرنووس</translation>
    </message>
    <message>
        <source>Captions (*.vtt *.srt)</source>
        <translation>ژێرنووس (*.vtt *.srt)</translation>
    </message>
    <message>
        <source>Captions Loaded</source>
        <translation>ژێرنووس بارکرا</translation>
    </message>
    <message>
        <source>1 cue skipped</source>
        <translation>ژێرنووسێک نەخوێندرایەوە و لابرا</translation>
    </message>
    <message>
        <source>%1 cues skipped</source>
        <translation>%1 ژێرنووس نەخوێندرانەوە و لابران</translation>
    </message>
</context>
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
    <name>ItemCaptions</name>
    <message>
        <source>Not a caption file</source>
        <translation>فایلی ژێرنووس نییە</translation>
    </message>
    <message>
        <source>The file is cut short</source>
        <translation>فایلەکە ناتەواوە</translation>
    </message>
    <message>
        <source>A caption has a wrong time</source>
        <translation>کاتی یەکێک لە ژێرنووسەکان هەڵەیە</translation>
    </message>
    <message>
        <source>The captions are out of order</source>
        <translation>ڕیزبەندیی ژێرنووسەکان تێکچووە</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>فایلەکە زۆر گەورەیە</translation>
    </message>
    <message>
        <source>The file has no captions</source>
        <translation>فایلەکە هیچ ژێرنووسێکی تێدا نییە</translation>
    </message>
    <message>
        <source>Not available offline</source>
        <translation>بەبێ ئینتەرنێت بەردەست نییە</translation>
    </message>
    <message>
        <source>Not on the server</source>
        <translation>لەسەر ڕاژەکار نییە</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>وەرنەگیرا</translation>
    </message>
    <message>
        <source>Could not be stored</source>
        <translation>پاشەکەوت نەکرا</translation>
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
        <source>Take a note at this moment</source>
        <translation>نووسینی تێبینی لەم ساتەدا</translation>
    </message>
    <message>
        <source>Show this list</source>
        <translation>پیشاندانی ئەم لیستە</translation>
    </message>
    <message>
        <source>Captions: off, or the next language</source>
        <translation>ژێرنووس: کوژاوە، یان زمانی دواتر</translation>
    </message>
</context>
<context>
    <name>NoteFlow</name>
    <message>
        <source>Export Notes</source>
        <translation>هەناردنی تێبینییەکان</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>مارکداون (*.md)</translation>
    </message>
    <message>
        <source>The notes could not be written to %1.</source>
        <translation>تێبینییەکان نەنووسران لە %1.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>direction</source>
        <translation>rtl</translation>
    </message>
    <message>
        <source>Close APP</source>
        <translation>داخستنی بەرنامە</translation>
    </message>
    <message>
        <source>DbErr.</source>
        <translation>بنکەی زانیاریی بەرنامەکە نەکرایەوە. دڵنیابە کە دەتوانرێت لە بوخچەی زانیارییەکان بنووسرێت و دیسکەکە شوێنی بەتاڵی هەیە، پاشان بەرنامەکە دووبارە بکەرەوە.</translation>
    </message>
    <message>
        <source> Language</source>
        <translation> - زمان</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>هەڵبژاردن</translation>
    </message>
</context>
<context>
    <name>SSettings</name>
    <message>
        <source>Settings</source>
        <translation>ڕێکخستنەکان</translation>
    </message>
    <message>
        <source>Settings Help</source>
        <translation>یارمەتیی ڕێکخستنەکان</translation>
    </message>
    <message>
        <source>Reset Database</source>
        <translation>ڕێکخستنەوەی بنکەی زانیاریی بەرنامە</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>ڕێکخستنە گشتییەکان</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>زمان</translation>
    </message>
    <message>
        <source>Continue Playback</source>
        <translation>بەردەوامبوونی لێدان لە شوێنی پێشوو</translation>
    </message>
    <message>
        <source>Pause on Focus Lost</source>
        <translation>ڕاگرتن و بەردەوامبوون بە سەرنجی پەنجەرە</translation>
    </message>
    <message>
        <source>Night Download</source>
        <translation>داگرتنی شەوانە</translation>
    </message>
    <message>
        <source>From</source>
        <translation>لە کاتژمێر</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>تا کاتژمێر</translation>
    </message>
    <message>
        <source>Dl Warn.</source>
        <translation>لەم ماوەیەدا دەبێت بەرنامەکە کراوە بێت.</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>ڕێکخستنەکانی تۆڕ</translation>
    </message>
    <message>
        <source>Download Low Complexity File</source>
        <translation>داگرتنی وەشانی سووکی فایل</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>ڕێکخستنەکانی ڤیدیۆ</translation>
    </message>
    <message>
        <source>Render Video Using GPU</source>
        <translation>پیشاندانی ڤیدیۆ بە پرۆسێسەری گرافیک (GPU)</translation>
    </message>
    <message>
        <source>High</source>
        <translation>بەرز</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>مامناوەند</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>نزم</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>کوالیتی</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>ڕێکخستنەکانی دەنگ</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>دەرچوون</translation>
    </message>
    <message>
        <source>Sample Type</source>
        <translation>جۆری نموونە</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>ڕێژەی نموونە</translation>
    </message>
    <message>
        <source>Mono Audio</source>
        <translation>دەنگی مۆنۆ</translation>
    </message>
    <message>
        <source>Amplify Audio</source>
        <translation>بەهێزکردنی دەنگ</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>دواتر</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>دەستپێکردنەوە</translation>
    </message>
    <message>
        <source>GPU Change Restart.</source>
        <translation>ڤیدیۆکە دوای دەستپێکردنەوەی بەرنامەکە بە پرۆسێسەری گرافیک پیشان دەدرێت. ئێستا دەستپێبکرێتەوە؟</translation>
    </message>
    <message>
        <source>Language Change Restart.</source>
        <translation>زمانە نوێیەکە دوای دەستپێکردنەوەی بەرنامەکە بەکاردێت. ئێستا دەستپێبکرێتەوە؟</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>بافەر</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>هەڵوەشاندنەوە</translation>
    </message>
    <message>
        <source>Reset Database?</source>
        <translation>ڕێکخستنەوە هەموو خولەکان لە بەرنامەکە لادەبات، بەڵام فایلەکانیان لەسەر دیسک دەمێننەوە و تێبینی و پێشکەوتن و هەڵبژاردنی ژێرنووسەکانت هەڵدەگیرێن بۆ کاتێک خولەکە دووبارە زیاد دەکرێتەوە. بنکەی زانیاری ڕێکبخرێتەوە؟</translation>
    </message>
    <message>
        <source>Pause While Writing a Note</source>
        <translation>ڕاگرتن لە کاتی نووسینی تێبینیدا</translation>
    </message>
    <message>
        <source>Remember Speed per Course</source>
        <translation>لەبیرکردنی خێرایی بۆ هەر خولێک</translation>
    </message>
    <message>
        <source>Caption Text Size</source>
        <translation>قەبارەی دەقی ژێرنووس</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>بچووک</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>گەورە</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Learner File Set Aside %1</source>
        <translation>تێبینی و پێشکەوتنەکانت نەخوێندرانەوە، بۆیە بەرنامەکە لە سەرەتاوە دەستیان پێدەکاتەوە. فایلە کۆنەکە لە %1 هەڵگیراوە.</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>Understand</source>
        <translation>تێگەیشتم</translation>
    </message>
    <message>
        <source>Rate Computation.</source>
        <translation>زیادکردنی خێرایی لێدان باری پرۆسێسکردن بە هەمان ڕێژە زیاد دەکات. لە ئامێرێکی پرۆسێسەر لاوازدا لەوانەیە لێدان بپچڕێت.</translation>
    </message>
    <message>
        <source>Exam Active.</source>
        <translation>تاقیکردنەوەکە هێشتا تەواو نەبووە.</translation>
    </message>
</context>
</TS>
