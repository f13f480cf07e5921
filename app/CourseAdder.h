#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QFileDialog;
class Win;
class WDialog;

// Brings a course folder into the program from the desktop: the courses list's "Add Course…" (a
// folder chooser), a folder dropped on the window, and a folder named on the command line or handed
// over by a second start. The import is CourseImport's, the same as `vxtool import`. A folder that is
// not a course, or one with a fault, gets a message dialog that names what is wrong; the database
// then stays as it was. A course that came in is listed and opened.
// GUI thread only.
class CourseAdder : public QObject {
    Q_OBJECT
public:
    explicit CourseAdder(Win* window);

    // Opens the folder chooser; the chosen folder goes through Add.
    void ChooseFolder();
    // Imports the folder; false (with the dialog shown) when nothing was imported.
    bool Add(const QString& folder);
    // A folder from the command line or from a later start (empty: none): the window comes to the
    // front, then the folder is added.
    void Receive(const QString& folder);

    QFileDialog* Chooser() const;  // the open folder chooser, or null
    WDialog* LastMessage() const;  // the last fault message while it exists, or null

signals:
    void Added(const QByteArray& lid, const QByteArray& cid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFault(const QString& text);

    Win* window_;
    QPointer<QFileDialog> chooser_;
    QPointer<WDialog> message_;
};
