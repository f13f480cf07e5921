<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MExam</name>
    <message>
        <source>Start Exam</source>
        <translation>Start exam</translation>
    </message>
    <message>
        <source>End Exam</source>
        <translation>End exam</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Prerequisite for the next lessons</source>
        <translation>Required before the next lessons</translation>
    </message>
    <message>
        <source>Pass mark: %1%</source>
        <translation>Pass mark: %1%</translation>
    </message>
    <message>
        <source>Exam time: %1 minutes</source>
        <translation>Time allowed: %1 min</translation>
    </message>
    <message>
        <source>Retake after: %1</source>
        <translation>Retake after: %1</translation>
    </message>
    <message>
        <source>Could not reach the server.</source>
        <translation>Could not connect to the server.</translation>
    </message>
    <message>
        <source>The exam time is over.</source>
        <translation>The exam time is over.</translation>
    </message>
    <message>
        <source>Correct answers: %1 of %2; the pass mark was not reached.</source>
        <translation>Correct answers: %1 of %2. The pass mark was not reached.</translation>
    </message>
    <message>
        <source>Correct answers: %1 of %2; the pass mark was reached.</source>
        <translation>Correct answers: %1 of %2. The pass mark was reached.</translation>
    </message>
    <message>
        <source>Retake the exam in: %1</source>
        <translation>You can retake the exam in: %1</translation>
    </message>
</context>
</TS>
