<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>ExamTimes</name>
    <message>
        <source>%1 minutes</source>
        <translation>%1 دقیقه</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 ساعت</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 روز</translation>
    </message>
</context>
<context>
    <name>NotesExport</name>
    <message>
        <source>No longer in the course</source>
        <translation>دیگر در دوره نیست</translation>
    </message>
</context>
</TS>
