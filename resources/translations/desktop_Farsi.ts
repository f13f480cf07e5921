<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>CourseAdder</name>
    <message>
        <source>Choose Course Folder</source>
        <translation>انتخاب پوشهٔ دوره</translation>
    </message>
    <message>
        <source>Not Course %1</source>
        <translation>«%1» پوشهٔ دوره نیست. پوشهٔ دوره فایل‌های package.json و course.json و content.json را دارد.</translation>
    </message>
    <message>
        <source>Course Fault %1</source>
        <translation>دورهٔ «%1» افزوده نشد و چیزی تغییر نکرد:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>بستن</translation>
    </message>
</context>
<context>
    <name>SCourses</name>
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
    <name>KeyOverview</name>
    <message>
        <source>Keyboard Keys</source>
        <translation>کلیدهای صفحه‌کلید</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>بستن</translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>پخش یا مکث</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>۱۰ ثانیه به عقب</translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation>۱۰ ثانیه به جلو</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>افزایش صدا</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>کاهش صدا</translation>
    </message>
    <message>
        <source>Slower by 0.1x</source>
        <translation>۰٫۱ برابر کندتر</translation>
    </message>
    <message>
        <source>Faster by 0.1x</source>
        <translation>۰٫۱ برابر تندتر</translation>
    </message>
    <message>
        <source>Full screen on or off</source>
        <translation>تمام‌صفحه روشن یا خاموش</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>خروج از تمام‌صفحه</translation>
    </message>
    <message>
        <source>Move between the buttons and bars; Space presses the button in focus</source>
        <translation>جابه‌جایی میان دکمه‌ها و نوارها؛ Space دکمهٔ انتخاب‌شده را می‌زند</translation>
    </message>
    <message>
        <source>Show this list</source>
        <translation>نمایش این فهرست</translation>
    </message>
</context>
<context>
    <name>WHead</name>
    <message>
        <source>Keeps the window above other windows</source>
        <translation>پنجره را بالای پنجره‌های دیگر نگه می‌دارد</translation>
    </message>
    <message>
        <source>Hides the window in the task bar</source>
        <translation>پنجره را در نوار وظیفه پنهان می‌کند</translation>
    </message>
    <message>
        <source>Lets the window fill the screen</source>
        <translation>پنجره را به اندازهٔ صفحه بزرگ می‌کند</translation>
    </message>
    <message>
        <source>Returns the window to its size</source>
        <translation>پنجره را به اندازهٔ خودش برمی‌گرداند</translation>
    </message>
    <message>
        <source>Shows the lesson on the whole screen (Enter)</source>
        <translation>درس را در تمام صفحه نشان می‌دهد (Enter)</translation>
    </message>
    <message>
        <source>Closes the program</source>
        <translation>برنامه را می‌بندد</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Seek Bar</source>
        <translation>نوار پیشرفت</translation>
    </message>
    <message>
        <source>Starts or pauses the lesson (Space)</source>
        <translation>درس را پخش یا متوقف می‌کند (Space)</translation>
    </message>
    <message>
        <source>Shows or hides the course panel</source>
        <translation>پنل دوره را نشان می‌دهد یا پنهان می‌کند</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Volume</source>
        <translation>صدا</translation>
    </message>
    <message>
        <source>Turns the sound off or back on (Up and Down change the volume)</source>
        <translation>صدا را قطع یا وصل می‌کند (کلیدهای بالا و پایین بلندی صدا را تغییر می‌دهند)</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback Speed</source>
        <translation>سرعت پخش</translation>
    </message>
</context>
<context>
    <name>WLoad</name>
    <message>
        <source>Progress</source>
        <translation>پیشرفت</translation>
    </message>
</context>
</TS>
