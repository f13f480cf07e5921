<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ExamTimes</name>
    <message>
        <source>%1 minutes</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 d</translation>
    </message>
</context>
<context>
    <name>NotesExport</name>
    <message>
        <source>No longer in the course</source>
        <translation>No longer in the course</translation>
    </message>
</context>
</TS>
