<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>CaptionFlow</name>
    <message>
        <source>Captions Off</source>
        <translation>زیرنویس خاموش</translation>
    </message>
    <message>
        <source>Captions: %1</source>
        <translation>زیرنویس: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>خاموش</translation>
    </message>
    <message>
        <source>%1 (yours)</source>
        <translation>%1 (مال شما)</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>در حال دریافت…</translation>
    </message>
    <message>
        <source>Load Captions…</source>
        <translation>بارگذاری زیرنویس…</translation>
    </message>
    <message>
        <source>Load Captions</source>
        <translation>بارگذاری زیرنویس</translation>
    </message>
    <message>
        <source>Captions (*.vtt *.srt)</source>
        <translation>زیرنویس (*.vtt *.srt)</translation>
    </message>
    <message>
        <source>Captions Loaded</source>
        <translation>زیرنویس بارگذاری شد</translation>
    </message>
    <message>
        <source>1 cue skipped</source>
        <translation>یک زیرنویس خوانده نشد و کنار گذاشته شد</translation>
    </message>
    <message>
        <source>%1 cues skipped</source>
        <translation>%1 زیرنویس خوانده نشد و کنار گذاشته شد</translation>
    </message>
</context>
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
    <name>ItemCaptions</name>
    <message>
        <source>Not a caption file</source>
        <translation>فایل زیرنویس نیست</translation>
    </message>
    <message>
        <source>The file is cut short</source>
        <translation>فایل ناقص است</translation>
    </message>
    <message>
        <source>A caption has a wrong time</source>
        <translation>زمان یکی از زیرنویس‌ها نادرست است</translation>
    </message>
    <message>
        <source>The captions are out of order</source>
        <translation>ترتیب زیرنویس‌ها به هم ریخته است</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>فایل بیش از حد بزرگ است</translation>
    </message>
    <message>
        <source>The file has no captions</source>
        <translation>فایل هیچ زیرنویسی ندارد</translation>
    </message>
    <message>
        <source>Not available offline</source>
        <translation>بدون اینترنت در دسترس نیست</translation>
    </message>
    <message>
        <source>Not on the server</source>
        <translation>روی سرور نیست</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>دریافت نشد</translation>
    </message>
    <message>
        <source>Could not be stored</source>
        <translation>ذخیره نشد</translation>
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
        <source>Take a note at this moment</source>
        <translation>نوشتن یادداشت در همین لحظه</translation>
    </message>
    <message>
        <source>Show this list</source>
        <translation>نمایش این فهرست</translation>
    </message>
    <message>
        <source>Captions: off, or the next language</source>
        <translation>زیرنویس: خاموش، یا زبان بعدی</translation>
    </message>
</context>
<context>
    <name>NoteFlow</name>
    <message>
        <source>Export Notes</source>
        <translation>صدور یادداشت‌ها</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>مارک‌داون (*.md)</translation>
    </message>
    <message>
        <source>The notes could not be written to %1.</source>
        <translation>یادداشت‌ها در %1 نوشته نشد.</translation>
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
        <translation>بستن برنامه</translation>
    </message>
    <message>
        <source>DbErr.</source>
        <translation>پایگاه داده برنامه باز نشد. مطمئن شوید که در پوشه داده‌ها می‌توان نوشت و دیسک فضای خالی دارد، سپس برنامه را دوباره اجرا کنید.</translation>
    </message>
    <message>
        <source> Language</source>
        <translation> - زبان</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>انتخاب</translation>
    </message>
</context>
<context>
    <name>SSettings</name>
    <message>
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <source>Settings Help</source>
        <translation>راهنمای تنظیمات</translation>
    </message>
    <message>
        <source>Reset Database</source>
        <translation>بازنشانی پایگاه داده برنامه</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>تنظیمات عمومی</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>زبان</translation>
    </message>
    <message>
        <source>Continue Playback</source>
        <translation>ادامه پخش از جای قبلی هنگام شروع ویدیو</translation>
    </message>
    <message>
        <source>Pause on Focus Lost</source>
        <translation>توقف و ادامه پخش با تغییر تمرکز پنجره</translation>
    </message>
    <message>
        <source>Night Download</source>
        <translation>دانلود شبانه</translation>
    </message>
    <message>
        <source>From</source>
        <translation>از ساعت</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>تا ساعت</translation>
    </message>
    <message>
        <source>Dl Warn.</source>
        <translation>در این بازه زمانی برنامه باید باز باشد.</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>تنظیمات شبکه</translation>
    </message>
    <message>
        <source>Download Low Complexity File</source>
        <translation>دانلود نسخه سبک فایل</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>تنظیمات ویدیو</translation>
    </message>
    <message>
        <source>Render Video Using GPU</source>
        <translation>نمایش ویدیو با پردازنده گرافیکی (GPU)</translation>
    </message>
    <message>
        <source>High</source>
        <translation>بالا</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>پایین</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>کیفیت</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>تنظیمات صدا</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>خروجی</translation>
    </message>
    <message>
        <source>Sample Type</source>
        <translation>نوع نمونه</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>نرخ نمونه‌برداری</translation>
    </message>
    <message>
        <source>Mono Audio</source>
        <translation>صدای تک‌کاناله</translation>
    </message>
    <message>
        <source>Amplify Audio</source>
        <translation>تقویت صدا</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>بعداً</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>راه‌اندازی مجدد</translation>
    </message>
    <message>
        <source>GPU Change Restart.</source>
        <translation>ویدئو پس از راه‌اندازی مجدد برنامه با پردازنده گرافیکی نمایش داده می‌شود. برنامه اکنون دوباره راه‌اندازی شود؟</translation>
    </message>
    <message>
        <source>Language Change Restart.</source>
        <translation>زبان جدید پس از راه‌اندازی مجدد برنامه به کار می‌رود. برنامه اکنون دوباره راه‌اندازی شود؟</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>بافر</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>Reset Database?</source>
        <translation>بازنشانی همه دوره‌ها را از برنامه حذف می‌کند، اما فایل‌های آن‌ها روی دیسک می‌مانند و یادداشت‌ها، پیشرفت و زیرنویس‌های انتخابی شما برای وقتی که دوره دوباره افزوده شود نگه داشته می‌شوند. پایگاه داده بازنشانی شود؟</translation>
    </message>
    <message>
        <source>Pause While Writing a Note</source>
        <translation>توقف هنگام نوشتن یادداشت</translation>
    </message>
    <message>
        <source>Remember Speed per Course</source>
        <translation>به خاطر سپردن سرعت برای هر دوره</translation>
    </message>
    <message>
        <source>Caption Text Size</source>
        <translation>اندازه متن زیرنویس</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>کوچک</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>بزرگ</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Learner File Set Aside %1</source>
        <translation>یادداشت‌ها و پیشرفت شما خوانده نشد، پس برنامه آن‌ها را از نو آغاز می‌کند. فایل قبلی در %1 نگه داشته شده است.</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>Understand</source>
        <translation>متوجه شدم</translation>
    </message>
    <message>
        <source>Rate Computation.</source>
        <translation>افزایش سرعت پخش، بار پردازشی را به همان نسبت بالا می‌برد. در دستگاه‌هایی با پردازندهٔ ضعیف ممکن است پخش دچار وقفه شود.</translation>
    </message>
    <message>
        <source>Exam Active.</source>
        <translation>آزمون هنوز تمام نشده است.</translation>
    </message>
</context>
</TS>
