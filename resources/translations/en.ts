<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CorvaneMainWindow</name>
    <message>
        <source>CorvaneCast</source>
        <translation>CorvaneCast</translation>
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
        <translation>Screenshot “2022-10-25-08-12-23.png” successfully saved to desktop</translation>
    </message>
    <message>
        <source>Screenshot failed</source>
        <translation>Screenshot failed</translation>
    </message>
    <message>
        <source>Screenshot &quot;%1&quot; successfully saved to desktop</source>
        <translation>Screenshot &quot;%1&quot; successfully saved to desktop</translation>
    </message>
</context>
</TS>
