#include "panel_host/memory_limit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>
#else
#include <unistd.h>
#endif

namespace velorin {

namespace {

// A driver leaking a gigabyte a second passes the limit by a few megabytes
// at most before the watch sees it.
constexpr std::chrono::milliseconds kWatchInterval{5};

// The memory the process holds: its resident pages, and on Windows what it
// has committed if that is more (Windows may page a leak out of the
// resident set; Wine reports only the resident pages).
std::size_t memory_in_use() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    return counters.PrivateUsage > counters.WorkingSetSize ? counters.PrivateUsage : counters.WorkingSetSize;
#else
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    unsigned long total = 0, resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &total, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
#endif
}

}  // namespace

void watch_memory(std::size_t limit_bytes, int exit_status) {
    std::thread([limit_bytes, exit_status] {
        for (;;) {
            if (memory_in_use() > limit_bytes) {
                std::fprintf(stderr, "velorin-panel-host: the driver uses more than %zu MB; ending\n",
                             limit_bytes >> 20);
                std::_Exit(exit_status);
            }
            std::this_thread::sleep_for(kWatchInterval);
        }
    }).detach();
}

}  // namespace velorin
