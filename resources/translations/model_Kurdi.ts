<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku">
<context>
    <name>ExamTimes</name>
    <message>
        <source>%1 minutes</source>
        <translation>%1 خولەک</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 کاتژمێر</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 ڕۆژ</translation>
    </message>
</context>
<context>
    <name>NotesExport</name>
    <message>
        <source>No longer in the course</source>
        <translation>چیتر لە خولەکەدا نییە</translation>
    </message>
</context>
</TS>
