<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>ExamTimes</name>
    <message>
        <source>%1 minutes</source>
        <translation>%1 دقيقة</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 ساعة</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 يوم</translation>
    </message>
</context>
<context>
    <name>NotesExport</name>
    <message>
        <source>No longer in the course</source>
        <translation>لم تعد في الدورة</translation>
    </message>
</context>
</TS>
