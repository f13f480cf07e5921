<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>CourseAdder</name>
    <message>
        <source>Choose Course Folder</source>
        <translation>اختيار مجلد الدورة</translation>
    </message>
    <message>
        <source>Not Course %1</source>
        <translation>«%1» ليس مجلد دورة. يحتوي مجلد الدورة على الملفات package.json و course.json و content.json.</translation>
    </message>
    <message>
        <source>Course Fault %1</source>
        <translation>تعذّرت إضافة الدورة في «%1»، ولم يتغيّر شيء:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>SCourses</name>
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
    <name>KeyOverview</name>
    <message>
        <source>Keyboard Keys</source>
        <translation>مفاتيح لوحة المفاتيح</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>تشغيل أو إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>الرجوع 10 ثوانٍ</translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation>التقدّم 10 ثوانٍ</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>رفع الصوت</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>خفض الصوت</translation>
    </message>
    <message>
        <source>Slower by 0.1x</source>
        <translation>أبطأ بمقدار 0.1x</translation>
    </message>
    <message>
        <source>Faster by 0.1x</source>
        <translation>أسرع بمقدار 0.1x</translation>
    </message>
    <message>
        <source>Full screen on or off</source>
        <translation>ملء الشاشة أو الخروج منه</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>الخروج من ملء الشاشة</translation>
    </message>
    <message>
        <source>Move between the buttons and bars; Space presses the button in focus</source>
        <translation>التنقّل بين الأزرار والأشرطة؛ يضغط Space الزر المحدَّد</translation>
    </message>
    <message>
        <source>Show this list</source>
        <translation>عرض هذه القائمة</translation>
    </message>
</context>
<context>
    <name>WHead</name>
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
    <name>WFoot</name>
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
</context>
<context>
    <name>WGain</name>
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
    <name>WRate</name>
    <message>
        <source>Playback Speed</source>
        <translation>سرعة التشغيل</translation>
    </message>
</context>
<context>
    <name>WLoad</name>
    <message>
        <source>Progress</source>
        <translation>التقدّم</translation>
    </message>
</context>
</TS>
