<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku">
<context>
    <name>WDialog</name>
    <message>
        <source>Close</source>
        <translation>داخستن</translation>
    </message>
</context>
<context>
    <name>WLoad</name>
    <message>
        <source>Progress</source>
        <translation>پێشکەوتن</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>Reset APP</source>
        <translation>ڕێکخستنەوەی بەرنامە</translation>
    </message>
    <message>
        <source>DB %1 Error.</source>
        <translation>هەڵەیەک (ژمارە %1) ڕوویدا لە کاتی دەستگەیشتن بە بنکەی زانیاری. باشترە بەرنامەکە ڕێکبخەیتەوە.</translation>
    </message>
</context>
</TS>
