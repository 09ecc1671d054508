#include "gui/shutdown_signals.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <iostream>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "app/trainer.h"
#include "gui/gui_host.h"
#include "gui/qt_desktop.h"
#include "session/session_log.h"

namespace velorin::gui {

#ifdef _WIN32
namespace {

// Windows has none of these signals. Ctrl+C, Ctrl+Break and the closing of
// the console that started the program arrive at the console control
// handler, on a thread of its own; the end of the session arrives at the
// program as Qt's commitDataRequest (ProgramShutdown).
std::atomic<ShutdownSignals*> the_requests{nullptr};

// After the handler returns from a closing console, a log-off or a shutdown
// Windows ends the process; this leaves the event loop the time to save.
constexpr DWORD kCloseGraceMs = 3000;

BOOL WINAPI on_console_control(DWORD event) {
    ShutdownSignals* requests = the_requests.load();
    if (requests == nullptr) return FALSE;
    const int signal_number = event == CTRL_C_EVENT ? SIGINT : SIGTERM;
    QMetaObject::invokeMethod(
        requests, [requests, signal_number] { emit requests->requested(signal_number); }, Qt::QueuedConnection);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(kCloseGraceMs);
    return TRUE;
}

}  // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
    ShutdownSignals* none = nullptr;
    if (!the_requests.compare_exchange_strong(none, this) || !SetConsoleCtrlHandler(on_console_control, TRUE)) {
        std::cerr << "velorin: console shutdown requests are not handled\n";
    }
}

ShutdownSignals::~ShutdownSignals() {
    ShutdownSignals* self = this;
    if (the_requests.compare_exchange_strong(self, nullptr)) SetConsoleCtrlHandler(on_console_control, FALSE);
}
#else
namespace {

constexpr std::array<int, 3> kShutdownSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe of the one ShutdownSignals object: [0] read by the event loop,
// [1] written by the handler.
int signal_pipe[2] = {-1, -1};
// Which of kShutdownSignals have the handler.
std::array<bool, kShutdownSignals.size()> handled{};

extern "C" void on_shutdown_signal(int signal_number) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal_number);
    // A full pipe already holds a request: losing this byte loses nothing.
    [[maybe_unused]] const ssize_t written = write(signal_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
    if (signal_pipe[0] >= 0 || pipe(signal_pipe) != 0) {
        std::cerr << "velorin: shutdown signals are not handled (" << (signal_pipe[0] >= 0 ? "installed twice" : "no pipe")
                  << ")\n";
        return;
    }
    for (int fd : signal_pipe) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ShutdownSignals::drain);

    struct sigaction action {};
    action.sa_handler = on_shutdown_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kShutdownSignals.size(); ++i) {
        // A signal ignored by whoever started the program (nohup for the
        // terminal closing) stays ignored.
        struct sigaction inherited {};
        if (sigaction(kShutdownSignals[i], nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        handled[i] = sigaction(kShutdownSignals[i], &action, nullptr) == 0;
    }
}

ShutdownSignals::~ShutdownSignals() {
    if (!notifier_) return;
    for (size_t i = 0; i < kShutdownSignals.size(); ++i) {
        if (handled[i]) std::signal(kShutdownSignals[i], SIG_DFL);
        handled[i] = false;
    }
    delete notifier_;
    for (int& fd : signal_pipe) {
        close(fd);
        fd = -1;
    }
}

void ShutdownSignals::drain() {
    unsigned char bytes[16];
    for (ssize_t n; (n = read(signal_pipe[0], bytes, sizeof bytes)) > 0;)
        for (ssize_t i = 0; i < n; ++i) emit requested(bytes[i]);
}

#endif

ProgramShutdown::ProgramShutdown(QGuiApplication& app, ShutdownSignals& requests, Trainer& trainer, GuiHost& host,
                                 QtDesktop& desktop, SessionLogFile* log)
    : trainer_(trainer), host_(host), desktop_(desktop), log_(log) {
    connect(&requests, &ShutdownSignals::requested, this, &ProgramShutdown::from_signal);
    connect(&app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { from_session(); });
    connect(&app, &QCoreApplication::aboutToQuit, this, &ProgramShutdown::before_quit);
}

void ProgramShutdown::from_signal(int signal_number) {
    if (trainer_.finished()) return;
    if (ran_) {
        // The shutdown ran and its failure message waits for an answer that
        // nobody at a powering-off PC gives.
        std::cerr << "velorin: ended by signal " << signal_number << " before the levels file was saved\n";
        QCoreApplication::exit(1);
        return;
    }
    ran_ = true;
    desktop_.answer_unattended([this](const std::string& report) {
        std::cerr << "velorin: " << report << "\n";
        if (log_) log_->note(report);
        unattended_failure_ = true;
    });
    host_.shut_down_program();
    host_.after_event();  // ends the event loop once the program has finished
}

void ProgramShutdown::from_session() {
    if (ran_ || trainer_.finished()) return;
    ran_ = true;
    host_.shut_down_program();
    // The session manager decides when the program goes: the event loop
    // ends after this request has been answered, not within it.
    QMetaObject::invokeMethod(&host_, [this] { host_.after_event(); }, Qt::QueuedConnection);
}

void ProgramShutdown::before_quit() {
    if (ran_ || trainer_.finished()) return;
    ran_ = true;
    host_.shut_down_program();
}

}  // namespace velorin::gui
