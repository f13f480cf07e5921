<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>CaptionFlow</name>
    <message>
        <source>Captions Off</source>
        <translation>الترجمة متوقفة</translation>
    </message>
    <message>
        <source>Captions: %1</source>
        <translation>الترجمة: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>%1 (yours)</source>
        <translation>%1 (الخاصة بك)</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>جارٍ الجلب…</translation>
    </message>
    <message>
        <source>Load Captions…</source>
        <translation>تحميل ترجمة…</translation>
    </message>
    <message>
        <source>Load Captions</source>
        <translation>تحميل ترجمة</translation>
    </message>
    <message>
        <source>Captions (*.vtt *.srt)</source>
        <translation>الترجمات (*.vtt *.srt)</translation>
    </message>
    <message>
        <source>Captions Loaded</source>
        <translation>تم تحميل الترجمة</translation>
    </message>
    <message>
        <source>1 cue skipped</source>
        <translation>تعذّرت قراءة ترجمة واحدة فتُركت</translation>
    </message>
    <message>
        <source>%1 cues skipped</source>
        <translation>تعذّرت قراءة %1 ترجمات فتُركت</translation>
    </message>
</context>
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
    <name>ItemCaptions</name>
    <message>
        <source>Not a caption file</source>
        <translation>ليس ملف ترجمة</translation>
    </message>
    <message>
        <source>The file is cut short</source>
        <translation>الملف ناقص</translation>
    </message>
    <message>
        <source>A caption has a wrong time</source>
        <translation>توقيت إحدى الترجمات غير صحيح</translation>
    </message>
    <message>
        <source>The captions are out of order</source>
        <translation>الترجمات ليست مرتبة</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>الملف كبير جدًا</translation>
    </message>
    <message>
        <source>The file has no captions</source>
        <translation>الملف لا يحتوي على ترجمات</translation>
    </message>
    <message>
        <source>Not available offline</source>
        <translation>غير متاح دون اتصال</translation>
    </message>
    <message>
        <source>Not on the server</source>
        <translation>غير موجود على الخادم</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>تعذّر جلبه</translation>
    </message>
    <message>
        <source>Could not be stored</source>
        <translation>تعذّر حفظه</translation>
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
        <source>Take a note at this moment</source>
        <translation>كتابة ملاحظة عند هذه اللحظة</translation>
    </message>
    <message>
        <source>Show this list</source>
        <translation>عرض هذه القائمة</translation>
    </message>
    <message>
        <source>Captions: off, or the next language</source>
        <translation>الترجمة: إيقاف، أو اللغة التالية</translation>
    </message>
</context>
<context>
    <name>NoteFlow</name>
    <message>
        <source>Export Notes</source>
        <translation>تصدير الملاحظات</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>ماركداون (*.md)</translation>
    </message>
    <message>
        <source>The notes could not be written to %1.</source>
        <translation>تعذّرت كتابة الملاحظات في %1.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Close APP</source>
        <translation>إغلاق البرنامج</translation>
    </message>
    <message>
        <source>DbErr.</source>
        <translation>تعذّر فتح قاعدة بيانات البرنامج. تأكّد من إمكانية الكتابة في مجلد البيانات ومن وجود مساحة فارغة على القرص، ثم شغّل البرنامج مرة أخرى.</translation>
    </message>
    <message>
        <source> Language</source>
        <translation> - اللغة</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>اختيار</translation>
    </message>
    <message>
        <source>direction</source>
        <translation>rtl</translation>
    </message>
</context>
<context>
    <name>SSettings</name>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Settings Help</source>
        <translation>مساعدة الإعدادات</translation>
    </message>
    <message>
        <source>Reset Database</source>
        <translation>إعادة ضبط قاعدة بيانات البرنامج</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>الإعدادات العامة</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Continue Playback</source>
        <translation>متابعة التشغيل من موضع التوقف عند بدء الفيديو</translation>
    </message>
    <message>
        <source>Pause on Focus Lost</source>
        <translation>الإيقاف المؤقت والاستئناف مع تركيز النافذة</translation>
    </message>
    <message>
        <source>Night Download</source>
        <translation>التنزيل الليلي</translation>
    </message>
    <message>
        <source>From</source>
        <translation>من الساعة</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>حتى الساعة</translation>
    </message>
    <message>
        <source>Dl Warn.</source>
        <translation>يجب أن يبقى البرنامج مفتوحًا خلال هذه الفترة.</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>إعدادات الشبكة</translation>
    </message>
    <message>
        <source>Download Low Complexity File</source>
        <translation>تنزيل النسخة الخفيفة من الملف</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>إعدادات الفيديو</translation>
    </message>
    <message>
        <source>Render Video Using GPU</source>
        <translation>عرض الفيديو بمعالج الرسومات (GPU)</translation>
    </message>
    <message>
        <source>High</source>
        <translation>عالية</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسطة</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>منخفضة</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>الجودة</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>إعدادات الصوت</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>المخرج</translation>
    </message>
    <message>
        <source>Sample Type</source>
        <translation>نوع العينة</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>معدل العينات</translation>
    </message>
    <message>
        <source>Mono Audio</source>
        <translation>صوت أحادي</translation>
    </message>
    <message>
        <source>Amplify Audio</source>
        <translation>تضخيم الصوت</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>لاحقًا</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>إعادة التشغيل</translation>
    </message>
    <message>
        <source>GPU Change Restart.</source>
        <translation>سيُعرض الفيديو باستخدام معالج الرسوميات بعد إعادة تشغيل البرنامج. هل تريد إعادة التشغيل الآن؟</translation>
    </message>
    <message>
        <source>Language Change Restart.</source>
        <translation>ستُستخدم اللغة الجديدة بعد إعادة تشغيل البرنامج. هل تريد إعادة التشغيل الآن؟</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>المخزن</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Reset Database?</source>
        <translation>تحذف إعادة الضبط جميع الدورات من البرنامج، لكن ملفاتها تبقى على القرص، وتُحفظ ملاحظاتك وتقدّمك واختياراتك للترجمة إلى أن تُضاف الدورة من جديد. هل تريد إعادة ضبط قاعدة البيانات؟</translation>
    </message>
    <message>
        <source>Pause While Writing a Note</source>
        <translation>الإيقاف المؤقت أثناء كتابة ملاحظة</translation>
    </message>
    <message>
        <source>Remember Speed per Course</source>
        <translation>تذكّر السرعة لكل دورة</translation>
    </message>
    <message>
        <source>Caption Text Size</source>
        <translation>حجم نص الترجمة</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>صغير</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>كبير</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Learner File Set Aside %1</source>
        <translation>تعذّرت قراءة ملاحظاتك وتقدّمك، فيبدأ البرنامج بها من جديد. الملف القديم محفوظ في %1.</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>Understand</source>
        <translation>فهمت</translation>
    </message>
    <message>
        <source>Rate Computation.</source>
        <translation>رفع سرعة التشغيل يرفع حمل المعالجة بالنسبة نفسها. على الأجهزة ذات المعالج الضعيف قد يتقطع التشغيل أو يتوقف.</translation>
    </message>
    <message>
        <source>Exam Active.</source>
        <translation>لم ينتهِ الاختبار بعد.</translation>
    </message>
</context>
</TS>
