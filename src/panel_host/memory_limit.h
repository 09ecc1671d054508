#pragma once
// A leaking driver must not take the lab PC's memory with it: a watch on the
// host's own memory ends the host once it passes the limit, and the program
// sees a failed call and starts a new host.

#include <cstddef>

namespace velorin {

// Starts the watch on a thread of its own; past `limit_bytes` of memory in
// use the process says so on standard error and exits with `exit_status`.
void watch_memory(std::size_t limit_bytes, int exit_status);

}  // namespace velorin
