<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku">
<context>
    <name>MError</name>
    <message>
        <source>Redownload</source>
        <translation>دووبارە داگرتنەوە</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>دووبارە هەوڵدانەوە</translation>
    </message>
    <message>
        <source>Go to Exam</source>
        <translation>چوون بۆ تاقیکردنەوە</translation>
    </message>
</context>
<context>
    <name>MLoad</name>
    <message>
        <source>Network Help</source>
        <translation>یارمەتی تۆڕ</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Play/Pause</source>
        <translation>لێدان/وەستان</translation>
    </message>
    <message>
        <source>Open Sidebar</source>
        <translation>کردنەوەی شریتی لاتەنیشت</translation>
    </message>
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
    <message>
        <source>Take a Note</source>
        <translation>نووسینی تێبینی</translation>
    </message>
    <message>
        <source>Writes a note at this moment of the lesson (N)</source>
        <translation>تێبینییەک لەم ساتەی وانەکەدا دەنووسێت (N)</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>ژێرنووس</translation>
    </message>
    <message>
        <source>Chooses the captions&apos; language, or none (C)</source>
        <translation>زمانی ژێرنووس هەڵدەبژێرێت، یان هیچ (C)</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Mute/Unmute</source>
        <translation>بێدەنگ/بەدەنگ</translation>
    </message>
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
    <name>WHead</name>
    <message>
        <source>Always on Top</source>
        <translation>هەمیشە لە سەرەوە</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>بچووککردنەوە</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>گەورەکردن</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>قەبارەی ئاسایی</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>پڕ بە شاشە</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>دەرچوون</translation>
    </message>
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
    <name>WLogo</name>
    <message>
        <source>Version </source>
        <translation>وەشانی </translation>
    </message>
</context>
<context>
    <name>WMain</name>
    <message>
        <source>Toggle Sidebar</source>
        <translation>پیشاندان یان شاردنەوەی لاتەنیشت</translation>
    </message>
    <message>
        <source>No Sound Output.</source>
        <translation>هیچ دەرچەیەکی دەنگ نییە، بۆیە ئەم وانەیە بێ دەنگ پیشان دەدرێت.</translation>
    </message>
</context>
<context>
    <name>WNoteField</name>
    <message>
        <source>Write a note; Enter keeps it, Escape drops it</source>
        <translation>تێبینییەک بنووسە؛ Enter هەڵیدەگرێت، Escape وازی لێدەهێنێت</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>تێبینی</translation>
    </message>
    <message>
        <source>Not saved. Enter tries again.</source>
        <translation>پاشەکەوت نەکرا. Enter دووبارە هەوڵ دەداتەوە.</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback Speed</source>
        <translation>خێرایی لێدان</translation>
    </message>
</context>
</TS>
