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
</TS>
