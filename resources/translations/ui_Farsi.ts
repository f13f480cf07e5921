<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>WDialog</name>
    <message>
        <source>Close</source>
        <translation>بستن</translation>
    </message>
</context>
<context>
    <name>WLoad</name>
    <message>
        <source>Progress</source>
        <translation>پیشرفت</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>Reset APP</source>
        <translation>بازنشانی برنامه</translation>
    </message>
    <message>
        <source>DB %1 Error.</source>
        <translation>هنگام دسترسی به پایگاه داده خطایی (شماره %1) رخ داد. پیشنهاد می‌شود برنامه را بازنشانی کنید.</translation>
    </message>
</context>
</TS>
