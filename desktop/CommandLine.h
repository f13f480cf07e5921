#pragma once
#include <QString>
#include <QStringList>

// The program's command line: --help, --version and an optional course folder, which is added to
// the library (and opened) as soon as the window is up.
namespace CommandLine {

struct Request {
    enum What { Run, Help, Version, Fault } what = Run;
    QString folder;  // absolute; empty when none was given
    QString error;   // the parser's message for Fault
};

// arguments: as the toolkit leaves them, the program first. A relative folder is made absolute
// against the working directory, since a running copy that gets it has another one.
Request Parse(const QStringList& arguments);

// Before the application object exists: --help and --version are answered on standard output
// without a display. Returns the exit code, or -1 when the program goes on.
int AnswerEarly(int argc, char** argv);

// After the application object: a fault is reported on standard error. Returns the exit code, or -1.
int Report(const Request& request);

}  // namespace CommandLine
