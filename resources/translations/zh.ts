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
</TS>
