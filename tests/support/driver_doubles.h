#pragma once
// The driver library's test doubles and the velorin-panel-host that loads
// them: the ones this build made, or another pair named in the environment.
// scripts/test-windows --host32 names the 32-bit host and stubs, so the same
// driver tests run through a 32-bit host beside the 64-bit program, under
// 32-bit Wine.

#include <cstdlib>
#include <string>

namespace velorin::testing {

inline std::string built_or_named(const char* variable, const char* built) {
    const char* named = std::getenv(variable);
    return named != nullptr && *named != '\0' ? named : built;
}

inline std::string panel_host() { return built_or_named("VELORIN_TEST_PANEL_HOST", VELORIN_PANEL_HOST_PATH); }
inline std::string stub_driver() { return built_or_named("VELORIN_TEST_STUB_DRIVER", VELORIN_STUB_DRIVER_PATH); }
inline std::string stub_driver_incomplete() {
    return built_or_named("VELORIN_TEST_STUB_DRIVER_INCOMPLETE", VELORIN_STUB_DRIVER_INCOMPLETE_PATH);
}

}  // namespace velorin::testing
