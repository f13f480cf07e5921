<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>MError</name>
    <message>
        <source>Redownload</source>
        <translation>إعادة التنزيل</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>Go to Exam</source>
        <translation>الذهاب إلى الاختبار</translation>
    </message>
</context>
<context>
    <name>MLoad</name>
    <message>
        <source>Network Help</source>
        <translation>مساعدة الشبكة</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Play/Pause</source>
        <translation>تشغيل/إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Open Sidebar</source>
        <translation>فتح الشريط الجانبي</translation>
    </message>
    <message>
        <source>Seek Bar</source>
        <translation>شريط التقدّم</translation>
    </message>
    <message>
        <source>Starts or pauses the lesson (Space)</source>
        <translation>يشغّل الدرس أو يوقفه مؤقتًا (Space)</translation>
    </message>
    <message>
        <source>Shows or hides the course panel</source>
        <translation>يُظهر لوحة الدورة أو يخفيها</translation>
    </message>
    <message>
        <source>Take a Note</source>
        <translation>كتابة ملاحظة</translation>
    </message>
    <message>
        <source>Writes a note at this moment of the lesson (N)</source>
        <translation>يكتب ملاحظة عند هذه اللحظة من الدرس (N)</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>الترجمة</translation>
    </message>
    <message>
        <source>Chooses the captions&apos; language, or none (C)</source>
        <translation>يختار لغة الترجمة، أو بلا ترجمة (C)</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Mute/Unmute</source>
        <translation>كتم/إلغاء الكتم</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>مستوى الصوت</translation>
    </message>
    <message>
        <source>Turns the sound off or back on (Up and Down change the volume)</source>
        <translation>يكتم الصوت أو يعيده (يغيّر السهمان للأعلى وللأسفل مستوى الصوت)</translation>
    </message>
</context>
<context>
    <name>WHead</name>
    <message>
        <source>Always on Top</source>
        <translation>دائمًا في الأعلى</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>تكبير</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>استعادة الحجم</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>ملء الشاشة</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Keeps the window above other windows</source>
        <translation>يُبقي النافذة فوق النوافذ الأخرى</translation>
    </message>
    <message>
        <source>Hides the window in the task bar</source>
        <translation>يُخفي النافذة في شريط المهام</translation>
    </message>
    <message>
        <source>Lets the window fill the screen</source>
        <translation>يجعل النافذة تملأ الشاشة</translation>
    </message>
    <message>
        <source>Returns the window to its size</source>
        <translation>يُعيد النافذة إلى حجمها</translation>
    </message>
    <message>
        <source>Shows the lesson on the whole screen (Enter)</source>
        <translation>يعرض الدرس على الشاشة كاملة (Enter)</translation>
    </message>
    <message>
        <source>Closes the program</source>
        <translation>يُغلق البرنامج</translation>
    </message>
</context>
<context>
    <name>WLogo</name>
    <message>
        <source>Version </source>
        <translation>الإصدار </translation>
    </message>
</context>
<context>
    <name>WMain</name>
    <message>
        <source>Toggle Sidebar</source>
        <translation>إظهار الشريط الجانبي أو إخفاؤه</translation>
    </message>
    <message>
        <source>No Sound Output.</source>
        <translation>لا يوجد مخرج للصوت، لذلك يُعرض هذا الدرس بلا صوت.</translation>
    </message>
</context>
<context>
    <name>WNoteField</name>
    <message>
        <source>Write a note; Enter keeps it, Escape drops it</source>
        <translation>اكتب ملاحظة؛ Enter يحفظها، Escape يلغيها</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Not saved. Enter tries again.</source>
        <translation>لم تُحفظ. يحاول Enter مرة أخرى.</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback Speed</source>
        <translation>سرعة التشغيل</translation>
    </message>
</context>
</TS>
