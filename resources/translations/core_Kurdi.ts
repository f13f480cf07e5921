<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku">
<context>
    <name>MError</name>
    <message>
        <source>App UpNew.</source>
        <translation>وەشانێکی نوێی بەرنامەکە بەردەستە.</translation>
    </message>
    <message>
        <source>App Net %1.</source>
        <translation>هەڵەی تۆڕی %1 لە کاتی پەیوەندیکردن بە ڕاژەکارەوە ڕوویدا.</translation>
    </message>
    <message>
        <source>App Aduio %1.</source>
        <translation>هەڵەی %1 لە لێدانی دەنگدا.</translation>
    </message>
    <message>
        <source>App Exam.</source>
        <translation>تۆ تاقیکردنەوەی پێشمەرجی ئەم بەشەت تێنەپەڕاندووە.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>هەڵەی %1 لە کاتی کردنەوەی فایلەکەدا ڕوویدا.</translation>
    </message>
    <message>
        <source>File Read %1.</source>
        <translation>هەڵەی %1 لە کاتی خوێندنەوەی فایلەکەدا ڕوویدا.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>هەڵەی %1 لە کاتی نووسینی فایلەکەدا ڕوویدا.</translation>
    </message>
    <message>
        <source>File Space %1 &lt; %2.</source>
        <translation>لانیکەم %2 مێگابایت شوێن لە دیسکی %1 بەتاڵ بکەرەوە.</translation>
    </message>
    <message>
        <source>File Parse.</source>
        <translation>هەڵەیەک لە کاتی پرۆسێسکردنی فایلەکەدا ڕوویدا، ئەگەر دووبارە بووەوە، فایلەکە بسڕەوە و دووبارە دایبگرەوە.</translation>
    </message>
    <message>
        <source>App Refresh %1.</source>
        <translation>نوێکردنەوەی خولەکە سەرکەوتوو نەبوو (هەڵەی تۆڕی %1). زانیارییە هەڵگیراوەکانی خولەکە پیشان دەدرێن و لەوانەیە کۆن بن.</translation>
    </message>
    <message>
        <source>App UpReq.</source>
        <translation>ئەم وەشانەی بەرنامەکە چیتر پشتگیری ناکرێت، تکایە وەشانە نوێیەکە دابگرە و دایبمەزرێنە.</translation>
    </message>
    <message>
        <source>DL Unknown.</source>
        <translation>ئەم فایلە لەلایەن بڵاوکەرەوە بار نەکراوە یان لە ڕاژەکار سڕاوەتەوە.</translation>
    </message>
    <message>
        <source>DL UpReq.</source>
        <translation>لێدانی ئەم فایلە پێویستی بە وەشانێکی نوێتری بەرنامەکە هەیە.</translation>
    </message>
    <message>
        <source>DL Incomplete.</source>
        <translation>بارکردنی ئەم فایلە هێشتا تەواو نەبووە.</translation>
    </message>
    <message>
        <source>App Play %1.</source>
        <translation>هەڵەی %1 لە کاتی لێدانی فایلەکەدا ڕوویدا.</translation>
    </message>
    <message>
        <source>Unknown Error %1-%2.</source>
        <translation>هەڵەی نەناسراوی %1-%2 ڕوویدا.</translation>
    </message>
    <message>
        <source>Net Help</source>
        <translation>یارمەتی تۆڕ</translation>
    </message>
    <message>
        <source>Err Help</source>
        <translation>یارمەتی</translation>
    </message>
    <message>
        <source>App DL</source>
        <translation>داگرتنی وەشانی نوێ</translation>
    </message>
</context>
</TS>
