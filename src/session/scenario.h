#pragma once
// Scenario files of velorin-sim: one event a line, "<t_ms> <verb> <args...>".

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velorin {

struct ScenarioEvent {
    enum class Verb { Panel, Click, Scroll, Text, Check, Key, Mouse, Select, Close, Dialog, Answer, Device, End };
    int line = 0;
    int64_t t_ms = 0;
    Verb verb = Verb::End;
    std::string target;       // Window.Control, the window of a close, the dialog path, or the answer
    std::string text;         // the text of a text event
    std::vector<double> numbers;  // panel voltages and io, scroll value, check state, key code, mouse x y,
                                  // selected row and column,
                                  // device error code
};

struct ScenarioError : std::runtime_error {
    ScenarioError(int line, const std::string& reason)
        : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_number(line) {}
    int line_number;
};

// Checks the form of every line, the order of the times and the end line.
// Targets are checked against the window models by the runner.
std::vector<ScenarioEvent> parse_scenario(const std::string& text);

// The line of one event, as parse_scenario reads it back (numbers in their
// shortest exact form, with a period), without the line break.
std::string scenario_line(const ScenarioEvent& event);

}  // namespace velorin
