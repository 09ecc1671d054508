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
}

namespace velorin::gui {

class GuiHost;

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
// session manager, or the application quitting for any other reason. A
// second signal while a failure message still waits for its answer ends the
// program at once.
class ProgramShutdown : public QObject {
    Q_OBJECT
public:
    ProgramShutdown(QGuiApplication& app, ShutdownSignals& requests, Trainer& trainer, GuiHost& host);

    // What each source asks; connected by the constructor.
    void from_signal(int signal_number);
    // The session manager's commitDataRequest: the event loop ends after it.
    void from_session();
    void before_quit();

private:

    Trainer& trainer_;
    GuiHost& host_;
    bool ran_ = false;
};

}  // namespace velorin::gui
