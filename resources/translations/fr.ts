<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CorvaneMainWindow</name>
    <message>
        <source>CorvaneCast</source>
        <translation>CorvaneCast - Partage d&apos;écran</translation>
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
        <translation>Capture d&apos;écran « 2022-10-25-08-12-23.png » enregistrée sur le bureau</translation>
    </message>
    <message>
        <source>Screenshot failed</source>
        <translation>Échec de la capture d&apos;écran</translation>
    </message>
    <message>
        <source>Screenshot &quot;%1&quot; successfully saved to desktop</source>
        <translation>Capture d&apos;écran « %1 » enregistrée sur le bureau</translation>
    </message>
</context>
</TS>
