<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku">
<context>
    <name>MExam</name>
    <message>
        <source>Start Exam</source>
        <translation>دەستپێکردنی تاقیکردنەوە</translation>
    </message>
    <message>
        <source>End Exam</source>
        <translation>کۆتایی تاقیکردنەوە</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>تێپەڕێنراوە</translation>
    </message>
    <message>
        <source>Prerequisite for the next lessons</source>
        <translation>پێشمەرجی وانەکانی دواتر</translation>
    </message>
    <message>
        <source>Pass mark: %1%</source>
        <translation>کەمترین ڕێژەی وەڵامی دروست: %1%</translation>
    </message>
    <message>
        <source>Exam time: %1 minutes</source>
        <translation>ماوەی تاقیکردنەوە: %1 خولەک</translation>
    </message>
    <message>
        <source>Retake after: %1</source>
        <translation>دووبارە بەشداریکردن دوای: %1</translation>
    </message>
    <message>
        <source>Could not reach the server.</source>
        <translation>نەتوانرا پەیوەندی بە ڕاژەکارەوە بکرێت.</translation>
    </message>
    <message>
        <source>The exam time is over.</source>
        <translation>کاتی تاقیکردنەوە تەواو بوو.</translation>
    </message>
    <message>
        <source>Correct answers: %1 of %2; the pass mark was not reached.</source>
        <translation>وەڵامی دروست: %1 لە %2، کەمترین نمرە بەدەست نەهات.</translation>
    </message>
    <message>
        <source>Correct answers: %1 of %2; the pass mark was reached.</source>
        <translation>وەڵامی دروست: %1 لە %2، کەمترین نمرە بەدەست هات.</translation>
    </message>
    <message>
        <source>Retake the exam in: %1</source>
        <translation>دەتوانیت دووبارە بەشداری تاقیکردنەوە بکەیت دوای: %1</translation>
    </message>
</context>
</TS>
