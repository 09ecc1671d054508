// Scenario files of velorin-sim: any text is either a list of events in time
// order ending with the end line, or a ScenarioError naming a line of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "session/scenario.h"

using namespace velorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    try {
        const auto events = parse_scenario(text);
        if (events.empty() || events.back().verb != ScenarioEvent::Verb::End) std::abort();
        for (size_t i = 0; i < events.size(); ++i) {
            const ScenarioEvent& e = events[i];
            if (e.line < 1 || e.line > lines || e.t_ms < 0) std::abort();
            if (i > 0 && (e.t_ms < events[i - 1].t_ms || e.line <= events[i - 1].line)) std::abort();
            if (e.verb == ScenarioEvent::Verb::Panel && e.numbers.size() != 5) std::abort();
        }
    } catch (const ScenarioError& error) {
        if (error.line_number < 0 || error.line_number > lines) std::abort();
    }
    return 0;
}
