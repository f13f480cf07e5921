<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CaptionFlow</name>
    <message>
        <source>Captions Off</source>
        <translation>Captions Off</translation>
    </message>
    <message>
        <source>Captions: %1</source>
        <translation>Captions: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>%1 (yours)</source>
        <translation>%1 (yours)</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>Fetching…</translation>
    </message>
    <message>
        <source>Load Captions…</source>
        <translation>Load Captions…</translation>
    </message>
    <message>
        <source>Load Captions</source>
        <translation>Load Captions</translation>
    </message>
    <message>
        <source>Captions (*.vtt *.srt)</source>
        <translation>Captions (*.vtt *.srt)</translation>
    </message>
    <message>
        <source>Captions Loaded</source>
        <translation>Captions Loaded</translation>
    </message>
    <message>
        <source>1 cue skipped</source>
        <translation>1 caption could not be read and is left out</translation>
    </message>
    <message>
        <source>%1 cues skipped</source>
        <translation>%1 captions could not be read and are left out</translation>
    </message>
</context>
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
    <name>ItemCaptions</name>
    <message>
        <source>Not a caption file</source>
        <translation>Not a caption file</translation>
    </message>
    <message>
        <source>The file is cut short</source>
        <translation>The file is cut short</translation>
    </message>
    <message>
        <source>A caption has a wrong time</source>
        <translation>A caption has a wrong time</translation>
    </message>
    <message>
        <source>The captions are out of order</source>
        <translation>The captions are out of order</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>The file has no captions</source>
        <translation>The file has no captions</translation>
    </message>
    <message>
        <source>Not available offline</source>
        <translation>Not available offline</translation>
    </message>
    <message>
        <source>Not on the server</source>
        <translation>Not on the server</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>Could not be fetched</translation>
    </message>
    <message>
        <source>Could not be stored</source>
        <translation>Could not be stored</translation>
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
        <source>Take a note at this moment</source>
        <translation>Take a note at this moment</translation>
    </message>
    <message>
        <source>Show this list</source>
        <translation>Show this list</translation>
    </message>
    <message>
        <source>Captions: off, or the next language</source>
        <translation>Captions: off, or the next language</translation>
    </message>
</context>
<context>
    <name>NoteFlow</name>
    <message>
        <source>Export Notes</source>
        <translation>Export Notes</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
    </message>
    <message>
        <source>The notes could not be written to %1.</source>
        <translation>The notes could not be written to %1.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>direction</source>
        <translation>ltr</translation>
    </message>
    <message>
        <source>Close APP</source>
        <translation>Close the Program</translation>
    </message>
    <message>
        <source>DbErr.</source>
        <translation>The program&apos;s database could not be opened. Make sure the data folder can be written to and the disk has free space, then start the program again.</translation>
    </message>
    <message>
        <source> Language</source>
        <translation> Language</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>SSettings</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Settings Help</source>
        <translation>Settings Help</translation>
    </message>
    <message>
        <source>Reset Database</source>
        <translation>Reset Application Database</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Continue Playback</source>
        <translation>Continue Playback On Video Start</translation>
    </message>
    <message>
        <source>Pause on Focus Lost</source>
        <translation>Pause and Resume on Window Focus</translation>
    </message>
    <message>
        <source>Night Download</source>
        <translation>Night Download</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>Till</translation>
    </message>
    <message>
        <source>Dl Warn.</source>
        <translation>Application must be open during this period.</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Network Settings</translation>
    </message>
    <message>
        <source>Download Low Complexity File</source>
        <translation>Download Low Complexity File</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Video Settings</translation>
    </message>
    <message>
        <source>Render Video Using GPU</source>
        <translation>Render Video Using GPU</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audio Settings</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Sample Type</source>
        <translation>Sample Type</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Sample Rate</translation>
    </message>
    <message>
        <source>Mono Audio</source>
        <translation>Mono Audio</translation>
    </message>
    <message>
        <source>Amplify Audio</source>
        <translation>Amplify Audio</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>GPU Change Restart.</source>
        <translation>The video is drawn with the GPU after the program restarts. Restart now?</translation>
    </message>
    <message>
        <source>Language Change Restart.</source>
        <translation>The new language is used after the program restarts. Restart now?</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Buffer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Reset Database?</source>
        <translation>Resetting removes all courses from the program, but their files stay on the disk, and your notes, progress and caption choices are kept for when a course is added again. Reset the database?</translation>
    </message>
    <message>
        <source>Pause While Writing a Note</source>
        <translation>Pause While Writing a Note</translation>
    </message>
    <message>
        <source>Remember Speed per Course</source>
        <translation>Remember Speed per Course</translation>
    </message>
    <message>
        <source>Caption Text Size</source>
        <translation>Caption Text Size</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Large</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Learner File Set Aside %1</source>
        <translation>Your notes and progress could not be read, so the player starts them afresh. The old file is kept at %1.</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>Understand</source>
        <translation>Understand</translation>
    </message>
    <message>
        <source>Rate Computation.</source>
        <translation>Raising the playback speed raises the processing load in proportion. On a device with a weak processor, playback may stutter or stop.</translation>
    </message>
    <message>
        <source>Exam Active.</source>
        <translation>The exam is not over.</translation>
    </message>
</context>
</TS>
