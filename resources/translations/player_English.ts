<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MError</name>
    <message>
        <source>Redownload</source>
        <translation>Download Again</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Go to Exam</source>
        <translation>Go to Exam</translation>
    </message>
</context>
<context>
    <name>MLoad</name>
    <message>
        <source>Network Help</source>
        <translation>Network Help</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Play/Pause</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>Open Sidebar</source>
        <translation>Open Sidebar</translation>
    </message>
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
    <message>
        <source>Take a Note</source>
        <translation>Take a Note</translation>
    </message>
    <message>
        <source>Writes a note at this moment of the lesson (N)</source>
        <translation>Writes a note at this moment of the lesson (N)</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Captions</translation>
    </message>
    <message>
        <source>Chooses the captions&apos; language, or none (C)</source>
        <translation>Chooses the captions&apos; language, or none (C)</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Mute/Unmute</source>
        <translation>Mute/Unmute</translation>
    </message>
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
    <name>WHead</name>
    <message>
        <source>Always on Top</source>
        <translation>Always on Top</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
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
    <name>WLogo</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>WMain</name>
    <message>
        <source>Toggle Sidebar</source>
        <translation>Show or Hide the Sidebar</translation>
    </message>
    <message>
        <source>No Sound Output.</source>
        <translation>There is no sound output, so this lecture plays without sound.</translation>
    </message>
</context>
<context>
    <name>WNoteField</name>
    <message>
        <source>Write a note; Enter keeps it, Escape drops it</source>
        <translation>Write a note; Enter keeps it, Escape drops it</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Not saved. Enter tries again.</source>
        <translation>Not saved. Enter tries again.</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback Speed</source>
        <translation>Playback Speed</translation>
    </message>
</context>
</TS>
