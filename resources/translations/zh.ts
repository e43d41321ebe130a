<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CorvaneMainWindow</name>
    <message>
        <source>CorvaneCast</source>
        <translation>CorvaneCast 投屏</translation>
    </message>
</context>
<context>
    <name>ScreenShotToastWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Screenshot “2022-10-25-08-12-23.png” successfully saved to desktop</source>
        <translation>截图“2022-10-25-08-12-23.png”已成功保存到桌面</translation>
    </message>
    <message>
        <source>Screenshot failed</source>
        <translation>截图失败</translation>
    </message>
    <message>
        <source>Screenshot &quot;%1&quot; successfully saved to desktop</source>
        <translation>截图“%1”已成功保存到桌面</translation>
    </message>
</context>
</TS>
