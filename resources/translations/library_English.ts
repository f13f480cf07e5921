<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SCourses</name>
    <message>
        <source>Courses List</source>
        <translation>Courses List</translation>
    </message>
    <message>
        <source>Scheduled Downloads</source>
        <translation>Scheduled Downloads</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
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
    <name>SDownloads</name>
    <message>
        <source>Download List</source>
        <translation>Download List</translation>
    </message>
    <message>
        <source>Reset Errors</source>
        <translation>Reset Errors</translation>
    </message>
    <message>
        <source>Pause/Download</source>
        <translation>Pause/Download</translation>
    </message>
    <message>
        <source>Downloads Help</source>
        <translation>Download Help</translation>
    </message>
    <message>
        <source>Downloads Empty.</source>
        <translation>&lt;p&gt;No file has been added to the download list yet.&lt;/p&gt;&lt;p&gt;To add one, right-click a lecture and choose “Add to Download List”.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Downloads Off.</source>
        <translation>&lt;p&gt;Scheduled download is disabled.&lt;/p&gt;&lt;p&gt;To enable it, set the start and end time in the settings.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>WCourse</name>
    <message>
        <source>Support Page</source>
        <translation>Package Support Page</translation>
    </message>
    <message>
        <source>Show Storage Location</source>
        <translation>Show Storage Location</translation>
    </message>
    <message>
        <source>Change Storage Location</source>
        <translation>Change Storage Location</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Delete Files</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>Delete Course</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>Choose New Location</translation>
    </message>
    <message>
        <source>Delete %1 Files?</source>
        <translation>Are you sure you want to delete %1 files?</translation>
    </message>
    <message>
        <source>Delete %1 Course?</source>
        <translation>Deleting the course will not delete its files. Are you sure you want to delete %1?</translation>
    </message>
    <message>
        <source>%1 % done</source>
        <translation>%1 % done</translation>
    </message>
    <message>
        <source>Your notes and progress in it are deleted too.</source>
        <translation>Your notes and progress in it are deleted too.</translation>
    </message>
</context>
<context>
    <name>WDownload</name>
    <message>
        <source>Download Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>File Space.</source>
        <translation>There was not enough disk space to save the file.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>Error %1 occurred while opening the file.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>Error %1 occurred while writing the file.</translation>
    </message>
</context>
<context>
    <name>WMedia</name>
    <message>
        <source>Add to Download List</source>
        <translation>Add to Download List</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>Delete File</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Delete %1 File?</source>
        <translation>Are you sure you want to delete %1 files?</translation>
    </message>
    <message>
        <source>Mark as Unwatched</source>
        <translation>Mark as Unwatched</translation>
    </message>
    <message>
        <source>Mark as Watched</source>
        <translation>Mark as Watched</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Watched</translation>
    </message>
    <message>
        <source>Load Captions…</source>
        <translation>Load Captions…</translation>
    </message>
    <message>
        <source>Remove My Captions (%1)</source>
        <translation>Remove My Captions (%1)</translation>
    </message>
</context>
<context>
    <name>WPane</name>
    <message>
        <source>Back to Courses</source>
        <translation>Back to Courses</translation>
    </message>
</context>
<context>
    <name>WSPane</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Close Search</source>
        <translation>Close Search</translation>
    </message>
</context>
<context>
    <name>WContent</name>
    <message>
        <source>Opens once the exam &quot;%1&quot; is passed</source>
        <translation>Opens once the exam &quot;%1&quot; is passed</translation>
    </message>
</context>
<context>
    <name>WNote</name>
    <message>
        <source>Go to This Moment</source>
        <translation>Go to This Moment</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>SNotes</name>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Back to Course</source>
        <translation>Back to Course</translation>
    </message>
    <message>
        <source>Export Notes…</source>
        <translation>Export Notes…</translation>
    </message>
    <message>
        <source>This Item</source>
        <translation>This Item</translation>
    </message>
    <message>
        <source>Whole Course</source>
        <translation>Whole Course</translation>
    </message>
    <message>
        <source>No notes in this course yet.</source>
        <translation>No notes in this course yet.</translation>
    </message>
    <message>
        <source>No notes here yet. Press N while a lesson plays to write one.</source>
        <translation>No notes here yet. Press N while a lesson plays to write one.</translation>
    </message>
</context>
<context>
    <name>WNoteHit</name>
    <message>
        <source>note</source>
        <translation>note</translation>
    </message>
</context>
<context>
    <name>SCourse</name>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Opens the lesson you were at, or the next one</source>
        <translation>Opens the lesson you were at, or the next one</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>Transcript</translation>
    </message>
</context>
<context>
    <name>STranscript</name>
    <message>
        <source>Transcript</source>
        <translation>Transcript</translation>
    </message>
    <message>
        <source>Back to Course</source>
        <translation>Back to Course</translation>
    </message>
    <message>
        <source>This lecture has no captions.</source>
        <translation>This lecture has no captions.</translation>
    </message>
    <message>
        <source>Nothing said in this lecture matches the search.</source>
        <translation>Nothing said in this lecture matches the search.</translation>
    </message>
</context>
<context>
    <name>WCueHit</name>
    <message>
        <source>said</source>
        <translation>said</translation>
    </message>
</context>
</TS>
