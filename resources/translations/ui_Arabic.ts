<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>WDialog</name>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>WLoad</name>
    <message>
        <source>Progress</source>
        <translation>التقدّم</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>Reset APP</source>
        <translation>إعادة ضبط البرنامج</translation>
    </message>
    <message>
        <source>DB %1 Error.</source>
        <translation>حدث خطأ (رقم %1) أثناء الوصول إلى قاعدة البيانات. يُنصح بإعادة ضبط البرنامج.</translation>
    </message>
</context>
</TS>
