#pragma once
// Runs a program with an argument list (no shell) and returns its exit status.

#include <string>
#include <vector>

namespace velorin::testing {

// Standard error goes to `stderr_file` when it is not empty.
int run_process(const std::vector<std::string>& args, const std::string& stderr_file = {});

}  // namespace velorin::testing
