<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku">
<context>
    <name>QObject</name>
    <message>
        <source>Error %1 while downloading from %2</source>
        <translation>هەڵەی %1 لە کاتی داگرتن لە %2</translation>
    </message>
</context>
<context>
    <name>SDownloads</name>
    <message>
        <source>Download List</source>
        <translation>لیستی داگرتن</translation>
    </message>
    <message>
        <source>Reset Errors</source>
        <translation>ڕێکخستنەوەی هەڵەکان</translation>
    </message>
    <message>
        <source>Pause/Download</source>
        <translation>ڕاگرتن/داگرتن</translation>
    </message>
    <message>
        <source>Downloads Help</source>
        <translation>یارمەتی داگرتن</translation>
    </message>
    <message>
        <source>Downloads Empty.</source>
        <translation>&lt;p&gt;هێشتا هیچ فایلێک بۆ لیستی داگرتن زیاد نەکراوە.&lt;/p&gt;&lt;p&gt;بۆ زیادکردنی فایلێک، کرتەی ڕاست لەسەر وانەیەک بکە و «زیادکردن بۆ لیستی داگرتن» هەڵبژێرە.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Downloads Off.</source>
        <translation>&lt;p&gt;داگرتنی خشتەکراو ناچالاکە.&lt;/p&gt;&lt;p&gt;بۆ چالاککردنی، کاتی دەستپێک و کۆتایی لە ڕێکخستنەکاندا دیاری بکە.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>WDownload</name>
    <message>
        <source>Download Delete</source>
        <translation>سڕینەوە</translation>
    </message>
    <message>
        <source>File Space.</source>
        <translation>بۆشایی پێویست لەسەر دیسک نەبوو بۆ پاشەکەوتکردنی فایلەکە.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>هەڵەی %1 لە کاتی کردنەوەی فایلەکەدا ڕوویدا.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>هەڵەی %1 لە کاتی نووسینی فایلەکەدا ڕوویدا.</translation>
    </message>
</context>
</TS>
