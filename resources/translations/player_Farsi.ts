<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>MError</name>
    <message>
        <source>Redownload</source>
        <translation>دانلود دوباره</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>تلاش دوباره</translation>
    </message>
    <message>
        <source>Go to Exam</source>
        <translation>رفتن به آزمون</translation>
    </message>
</context>
<context>
    <name>MLoad</name>
    <message>
        <source>Network Help</source>
        <translation>راهنمای شبکه</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Play/Pause</source>
        <translation>پخش/توقف</translation>
    </message>
    <message>
        <source>Open Sidebar</source>
        <translation>باز کردن نوار کناری</translation>
    </message>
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
    <message>
        <source>Take a Note</source>
        <translation>نوشتن یادداشت</translation>
    </message>
    <message>
        <source>Writes a note at this moment of the lesson (N)</source>
        <translation>یادداشتی در همین لحظهٔ درس می‌نویسد (N)</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>زیرنویس</translation>
    </message>
    <message>
        <source>Chooses the captions&apos; language, or none (C)</source>
        <translation>زبان زیرنویس را انتخاب می‌کند، یا هیچ‌کدام (C)</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Mute/Unmute</source>
        <translation>بی‌صدا/باصدا</translation>
    </message>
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
    <name>WHead</name>
    <message>
        <source>Always on Top</source>
        <translation>همیشه در بالا</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>کوچک کردن</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>بزرگ کردن</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>اندازهٔ عادی</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>تمام صفحه</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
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
    <name>WLogo</name>
    <message>
        <source>Version </source>
        <translation>نسخهٔ </translation>
    </message>
</context>
<context>
    <name>WMain</name>
    <message>
        <source>Toggle Sidebar</source>
        <translation>نمایش یا پنهان کردن نوار کناری</translation>
    </message>
    <message>
        <source>No Sound Output.</source>
        <translation>هیچ خروجی صدایی در دسترس نیست؛ این درس بدون صدا پخش می‌شود.</translation>
    </message>
</context>
<context>
    <name>WNoteField</name>
    <message>
        <source>Write a note; Enter keeps it, Escape drops it</source>
        <translation>یادداشتی بنویسید؛ Enter نگه می‌دارد، Escape رها می‌کند</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>یادداشت</translation>
    </message>
    <message>
        <source>Not saved. Enter tries again.</source>
        <translation>ذخیره نشد. Enter دوباره امتحان می‌کند.</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback Speed</source>
        <translation>سرعت پخش</translation>
    </message>
</context>
</TS>
