#pragma once
// Runs a program with an argument list (no shell): to its end, or started
// and left running for a test to signal and wait for.

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velorin::testing {

// A path as a program of the build machine reads it: under Wine, which runs
// the Windows build's tests, the Unix name of a Windows path; elsewhere the
// path itself.
std::string build_machine_path(const std::filesystem::path& path);

// Standard error goes to `stderr_file` when it is not empty.
int run_process(const std::vector<std::string>& args, const std::string& stderr_file = {});

// A program running beside the test, with `environment` entries
// ("NAME=value") over the test's own. Killed and reaped on destruction if
// it is still running.
class Process {
public:
    Process(const std::vector<std::string>& args, const std::vector<std::string>& environment = {},
            const std::string& stderr_file = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

#ifdef _WIN32
    bool started() const { return process_ != nullptr; }
#else
    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    void signal(int signal_number) const;
#endif
    // The exit status (128 + N for signal N) once it has ended, or nothing
    // if it still runs after `timeout`.
    std::optional<int> wait_for(std::chrono::milliseconds timeout);

private:
#ifdef _WIN32
    void* process_ = nullptr;  // the process's HANDLE
#else
    pid_t pid_ = -1;
#endif
    std::optional<int> status_;
};

}  // namespace velorin::testing
