<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CourseAdder</name>
    <message>
        <source>Choose Course Folder</source>
        <translation>Choose Course Folder</translation>
    </message>
    <message>
        <source>Not Course %1</source>
        <translation>“%1” is not a course folder. A course folder holds package.json, course.json and content.json.</translation>
    </message>
    <message>
        <source>Course Fault %1</source>
        <translation>The course in “%1” cannot be added; nothing was changed:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SCourses</name>
    <message>
        <source>Add Course…</source>
        <translation>Add Course…</translation>
    </message>
    <message>
        <source>No Courses</source>
        <translation>No courses yet. Add a course folder from this computer, or drop one on this window.</translation>
    </message>
</context>
<context>
    <name>KeyOverview</name>
    <message>
        <source>Keyboard Keys</source>
        <translation>Keyboard Keys</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>Play or pause</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>Back 10 seconds</translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation>Forward 10 seconds</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>Volume up</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>Volume down</translation>
    </message>
    <message>
        <source>Slower by 0.1x</source>
        <translation>Slower by 0.1x</translation>
    </message>
    <message>
        <source>Faster by 0.1x</source>
        <translation>Faster by 0.1x</translation>
    </message>
    <message>
        <source>Full screen on or off</source>
        <translation>Full screen on or off</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>Leave full screen</translation>
    </message>
    <message>
        <source>Move between the buttons and bars; Space presses the button in focus</source>
        <translation>Move between the buttons and bars; Space presses the button in focus</translation>
    </message>
    <message>
        <source>Show this list</source>
        <translation>Show this list</translation>
    </message>
</context>
<context>
    <name>WHead</name>
    <message>
        <source>Keeps the window above other windows</source>
        <translation>Keeps the window above other windows</translation>
    </message>
    <message>
        <source>Hides the window in the task bar</source>
        <translation>Hides the window in the task bar</translation>
    </message>
    <message>
        <source>Lets the window fill the screen</source>
        <translation>Lets the window fill the screen</translation>
    </message>
    <message>
        <source>Returns the window to its size</source>
        <translation>Returns the window to its size</translation>
    </message>
    <message>
        <source>Shows the lesson on the whole screen (Enter)</source>
        <translation>Shows the lesson on the whole screen (Enter)</translation>
    </message>
    <message>
        <source>Closes the program</source>
        <translation>Closes the program</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Seek Bar</source>
        <translation>Seek Bar</translation>
    </message>
    <message>
        <source>Starts or pauses the lesson (Space)</source>
        <translation>Starts or pauses the lesson (Space)</translation>
    </message>
    <message>
        <source>Shows or hides the course panel</source>
        <translation>Shows or hides the course panel</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Turns the sound off or back on (Up and Down change the volume)</source>
        <translation>Turns the sound off or back on (Up and Down change the volume)</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback Speed</source>
        <translation>Playback Speed</translation>
    </message>
</context>
<context>
    <name>WLoad</name>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
</context>
</TS>
