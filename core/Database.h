#pragma once
#include <QByteArray>
#include <QString>

// The local database "vx5.db" on the default connection, opened once on the GUI thread and used
// only there. ResetDatabase is the only place that closes it.

// Whether an open also attaches the learner's own file (the player), or leaves it alone (the tools).
enum class LearnerFile { Attach, Leave };

// Opens, creates or upgrades the database and imports the previous generation's "vx.db" once.
// False only when the file cannot be opened.
bool OpenDatabase(LearnerFile learner = LearnerFile::Attach);

// Where the last open moved a learner's file that was not a database; empty when it moved none.
QString LearnerFileSetAside();

// The folder that holds "vx5.db" (the per-user local application data folder).
QString DatabaseFolder();

// One value of the settings table read straight from "vx5.db", read-only, for the choices that must
// be made before the application object exists (no Qt database driver can be loaded then). Empty when
// the file, the table or the key is missing. The application name must be set (it names the folder).
QByteArray StoredValueBeforeStart(const char* key);

// True while the default connection is open (a reset closes it).
bool DatabaseIsOpen();

// True when the open file answered the version query with an error other than a missing table:
// it is not a database we can use (a corrupt or foreign file). Start-up offers the reset then.
bool DatabaseUnreadable();

// Closes the connection and deletes "vx5.db" and nothing else. Part of ResetDatabase, kept apart so
// that it can be exercised without ending the process.
void RemoveDatabaseFile();

// Closes the program as quitting does, deletes "vx5.db", starts a fresh instance of our own executable
// without arguments and quits; nothing happens while an exam runs.
void ResetDatabase();
