<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>MExam</name>
    <message>
        <source>Start Exam</source>
        <translation>بدء الاختبار</translation>
    </message>
    <message>
        <source>End Exam</source>
        <translation>إنهاء الاختبار</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>تم اجتيازه</translation>
    </message>
    <message>
        <source>Prerequisite for the next lessons</source>
        <translation>متطلب سابق للدروس التالية</translation>
    </message>
    <message>
        <source>Pass mark: %1%</source>
        <translation>الحد الأدنى للإجابات الصحيحة: %1%</translation>
    </message>
    <message>
        <source>Exam time: %1 minutes</source>
        <translation>مدة الاختبار: %1 دقيقة</translation>
    </message>
    <message>
        <source>Retake after: %1</source>
        <translation>إعادة الاختبار بعد: %1</translation>
    </message>
    <message>
        <source>Could not reach the server.</source>
        <translation>تعذّر الاتصال بالخادم.</translation>
    </message>
    <message>
        <source>The exam time is over.</source>
        <translation>انتهى وقت الاختبار.</translation>
    </message>
    <message>
        <source>Correct answers: %1 of %2; the pass mark was not reached.</source>
        <translation>الإجابات الصحيحة: %1 من %2، ولم يتحقق الحد الأدنى للنجاح.</translation>
    </message>
    <message>
        <source>Correct answers: %1 of %2; the pass mark was reached.</source>
        <translation>الإجابات الصحيحة: %1 من %2، وتحقق الحد الأدنى للنجاح.</translation>
    </message>
    <message>
        <source>Retake the exam in: %1</source>
        <translation>يمكنك إعادة الاختبار بعد: %1</translation>
    </message>
</context>
</TS>
