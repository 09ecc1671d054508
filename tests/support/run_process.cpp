/*
 * Starts programs through posix_spawn and turns what waitpid reports into a single exit number.
 * run_process blocks until its program ends, while Process keeps the pid so that a test can signal
 * the program and poll for its end. Once wait_for has reaped the child, status_ is set and the pid
 * is no longer used, since the system may give that number to another process.
 */
#ifndef _WIN32
#include "support/run_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace velorin::testing {

namespace {

// A program killed by SIGKILL, signal 9, gives 137; one that exits by itself gives its own code.
int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Returns -1 when posix_spawn reports an error. The first argument must be a path, as posix_spawn
// does not search PATH.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const std::string& stderr_file) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The test's environment, each entry of `environment` replacing the one
    // of its name.
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const auto& entry : environment) {
            // The length includes the '=', so an entry PATH=/x replaces PATH=/bin but leaves
            // PATHS=/y alone.
            const size_t name = entry.find('=') + 1;
            replaced = replaced || std::strncmp(*e, entry.c_str(), name) == 0;
        }
        if (!replaced) envp.push_back(*e);
    }
    for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stderr_file.empty())
        posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The program starts with the default signal handling, whatever the
    // test runner was started with (a background job ignores SIGINT).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, s);
    // The signal mask is inherited too, so a signal blocked in the test runner would stay blocked
    // in the program without this empty one.
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

}  // namespace

std::string build_machine_path(const std::filesystem::path& path) { return path.string(); }

int run_process(const std::vector<std::string>& args, const std::string& stderr_file) {
    const pid_t pid = spawn(args, {}, stderr_file);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return exit_status(status);
}

Process::Process(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                 const std::string& stderr_file)
    : pid_(spawn(args, environment, stderr_file)) {}

Process::~Process() {
    if (pid_ <= 0 || status_) return;
    // SIGKILL cannot be caught or ignored, so the blocking wait below comes to an end; that wait
    // also keeps a zombie from staying behind.
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
}

void Process::signal(int signal_number) const {
    if (pid_ > 0 && !status_) kill(pid_, signal_number);
}

std::optional<int> Process::wait_for(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so later calls return the kept status. A program that never
    // started gives nothing, without waiting.
    if (status_ || pid_ <= 0) return status_;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = exit_status(status);
            return status_;
        }
        // The deadline is checked after waitpid, so a timeout of 0 still looks at the program
        // once.
        if (done < 0 || std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace velorin::testing
#endif
