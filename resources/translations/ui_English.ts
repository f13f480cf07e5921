<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>WDialog</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>WLoad</name>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>Reset APP</source>
        <translation>Reset the Program</translation>
    </message>
    <message>
        <source>DB %1 Error.</source>
        <translation>An error (number %1) occurred while accessing the database. Resetting the program is advised.</translation>
    </message>
</context>
</TS>
