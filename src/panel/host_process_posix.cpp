#ifndef _WIN32
#include "panel/host_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace velorin {

namespace {

std::string describe_status(int status) {
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    return "status " + std::to_string(status);
}

}  // namespace

struct HostProcess::Handles {
    pid_t pid = -1;
    int fd = -1;
    std::string ended;  // how it ended, once reaped
};

HostProcess::HostProcess(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

std::unique_ptr<HostProcess> HostProcess::start(const std::vector<std::string>& args, std::string& error) {
    // A socket rather than a pipe: writing to a helper that died must be an
    // error we read, not a SIGPIPE that ends the program.
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // Its own process group keeps the terminal's Ctrl+C away from the helper:
    // the program's shutdown still needs it to switch the lamps off. Signals
    // the program blocks or ignores are the helper's defaults again.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[1]);
    if (result != 0) {
        close(fds[0]);
        error = std::strerror(result);
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    handles->pid = pid;
    handles->fd = fds[0];
    return std::unique_ptr<HostProcess>(new HostProcess(std::move(handles)));
}

HostProcess::~HostProcess() { end(kEndGrace); }

HostProcess::Io HostProcess::write(const void* data, std::size_t size, Deadline deadline) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        pollfd p{handles_->fd, POLLOUT, 0};
        const int ready = poll(&p, 1, static_cast<int>(milliseconds_until(deadline)));
        if (ready < 0 && errno == EINTR) continue;  // a shutdown signal: keep to the deadline
        if (ready == 0) return Io::TimedOut;
        if (ready < 0) return Io::Closed;
        const ssize_t put = send(handles_->fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (put <= 0) return Io::Closed;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return Io::Done;
}

HostProcess::Io HostProcess::read(void* data, std::size_t size, Deadline deadline) {
    auto* bytes = static_cast<unsigned char*>(data);
    while (size > 0) {
        pollfd p{handles_->fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(milliseconds_until(deadline)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Io::TimedOut;
        if (ready < 0) return Io::Closed;
        const ssize_t got = recv(handles_->fd, bytes, size, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return Io::Closed;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return Io::Done;
}

std::string HostProcess::end(std::chrono::milliseconds grace) {
    if (handles_->pid <= 0) return handles_->ended;
    if (handles_->fd >= 0) {
        close(handles_->fd);
        handles_->fd = -1;
    }
    // Closing the pipe asks a healthy helper to end; one that crashed has
    // ended already. Only one that hangs needs the kill.
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + grace;
    pid_t reaped = 0;
    while ((reaped = waitpid(handles_->pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (reaped == 0) {
        kill(handles_->pid, SIGKILL);
        while ((reaped = waitpid(handles_->pid, &status, 0)) < 0 && errno == EINTR) {
        }
        handles_->ended = "killed";
    } else {
        handles_->ended = reaped > 0 ? describe_status(status) : std::string("ended");
    }
    handles_->pid = -1;
    return handles_->ended;
}

}  // namespace velorin
#endif
