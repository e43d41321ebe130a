<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CorvaneMainWindow</name>
    <message>
        <source>CorvaneCast</source>
        <translation>CorvaneCast 投影</translation>
    </message>
</context>
</TS>
