#pragma once
// The lab PC shutting down, a Ctrl+C in the terminal that started the
// program, the terminal closing (SIGTERM, SIGINT, SIGHUP) and the desktop
// session ending all end the program through its normal shutdown: lamps
// off, analog outputs to the zero level, levels written.

#include <QObject>

class QGuiApplication;
class QSocketNotifier;

namespace velorin {
class Trainer;
class SessionLogFile;
}

namespace velorin::gui {

class GuiHost;
class QtDesktop;

// The three signals as one Qt signal in the main thread. The handler only
// writes the signal number into a pipe (nothing else is safe in a signal
// handler); a QSocketNotifier reads it in the event loop. A signal that
// arrives before the event loop runs waits in the pipe. One object per
// process; its destruction restores the default handlers. On Windows the
// console's Ctrl+C, Ctrl+Break and closing come the same way.
class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

signals:
    void requested(int signal_number);

private:
    void drain();

    QSocketNotifier* notifier_ = nullptr;
};

// Runs the trainer's shutdown once, whichever asks first: a signal, the
// session manager, or the application quitting for any other reason. After
// a signal nobody answers a message box: a failure (levels not saved) goes
// to standard error and the session log, and the program ends with status
// 1. A second signal while a failure message of another shutdown still
// waits for its answer ends the program at once.
class ProgramShutdown : public QObject {
    Q_OBJECT
public:
    // `log` may be null (no session log).
    ProgramShutdown(QGuiApplication& app, ShutdownSignals& requests, Trainer& trainer, GuiHost& host,
                    QtDesktop& desktop, SessionLogFile* log);
    // 1 when a shutdown by a signal reported a failure, else 0.
    int exit_status() const { return unattended_failure_ ? 1 : 0; }

    // What each source asks; connected by the constructor.
    void from_signal(int signal_number);
    // The session manager's commitDataRequest: the event loop ends after it.
    void from_session();
    void before_quit();

private:
    Trainer& trainer_;
    GuiHost& host_;
    QtDesktop& desktop_;
    SessionLogFile* log_;
    bool ran_ = false;
    bool unattended_failure_ = false;
};

}  // namespace velorin::gui
