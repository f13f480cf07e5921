<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>MExam</name>
    <message>
        <source>Start Exam</source>
        <translation>شروع آزمون</translation>
    </message>
    <message>
        <source>End Exam</source>
        <translation>پایان آزمون</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>گذرانده شده</translation>
    </message>
    <message>
        <source>Prerequisite for the next lessons</source>
        <translation>پیش نیاز مطالب بعدی</translation>
    </message>
    <message>
        <source>Pass mark: %1%</source>
        <translation>حداقل درصد صحیح: %1</translation>
    </message>
    <message>
        <source>Exam time: %1 minutes</source>
        <translation>مدت آزمون: %1 دقیقه</translation>
    </message>
    <message>
        <source>Retake after: %1</source>
        <translation>شرکت مجدد: %1</translation>
    </message>
    <message>
        <source>Could not reach the server.</source>
        <translation>ارتباط با سرور برقرار نشد.</translation>
    </message>
    <message>
        <source>The exam time is over.</source>
        <translation>زمان آزمون پایان یافت.</translation>
    </message>
    <message>
        <source>Correct answers: %1 of %2; the pass mark was not reached.</source>
        <translation>پاسخ صحیح به %1 از %2 سوال، حداقل نمره کسب نشد.</translation>
    </message>
    <message>
        <source>Correct answers: %1 of %2; the pass mark was reached.</source>
        <translation>پاسخ صحیح به %1 از %2 سوال، حداقل نمره کسب شد.</translation>
    </message>
    <message>
        <source>Retake the exam in: %1</source>
        <translation>شرکت مجدد در آزمون پس از: %1</translation>
    </message>
</context>
</TS>
