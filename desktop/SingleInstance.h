#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// One running program per desktop session. The first start takes the program's identifier as its
// name on the session bus and publishes the object "/instance" with one method, Open(folder); a later
// start hands its course folder (or an empty text) to that method and ends with exit code 0. The
// running program raises its window and adds the folder. Without a session bus, or when the running
// copy does not answer, every start runs on its own.
// GUI thread only; the bus delivers calls to this thread.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "test.veldmark.Instance")
public:
    static constexpr const char* kObjectPath = "/instance";
    static constexpr const char* kInterface = "test.veldmark.Instance";
    static QString ServiceName();

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Publishes the object and takes the name; false without a bus or when another copy holds it.
    bool Claim();
    // Gives the name back early (a restart starts a fresh process that must be able to claim it).
    void Release();
    // Hands the folder to the running copy; true when it took it (this start should end).
    static bool HandOver(const QString& folder);

    // Requests that came before anyone listened (the window is built after the name is taken); the
    // caller takes them once it is connected.
    QStringList TakePending();

public slots:
    // Called over the bus by a later start.
    void Open(const QString& folder);

signals:
    void OpenRequested(const QString& folder);

private:
    bool claimed_ = false;
    QStringList pending_;
};
