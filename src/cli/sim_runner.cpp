#include "cli/sim_runner.h"

#include <QLocale>
#include <QString>

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "app/virtual_clock.h"
#include "cli/scenario.h"
#include "cli/trace.h"
#include "cli/view_trace.h"
#include "panel/scripted_device.h"
#include "routes/route_editor.h"
#include "sim/invariants.h"

namespace velorin {

namespace {

constexpr const char* kUsage =
    "usage: velorin-sim --data-dir DIR --scenario FILE (--trace FILE | --no-trace)\n"
    "                   [--view-trace FILE] [--messages FILE] [--locale NAME] [--ai7 VOLTS]\n"
    "                   [--check-invariants]\n";

Regional regional_settings(const std::optional<std::string>& name) {
    const QLocale locale = name ? QLocale(QString::fromStdString(*name)) : QLocale::system();
    Regional r;
    r.language_name = QLocale::languageToString(locale.language()).toStdString();
    const QString point = locale.decimalPoint();
    r.decimal_separator = point.isEmpty() ? '.' : point.at(0).toLatin1();
    if (r.decimal_separator == 0) r.decimal_separator = '.';
    return r;
}

const char* handler_name(const ui::Timer& timer) {
    if (timer.name == "Timer1") return "scan";
    if (timer.name == "Timer_freno_aceleracion") return "step";
    if (timer.name == "Cuenta_segundos") return "clock";
    return "sample";
}

// Every target must name a control that takes the verb's kind of event.
void check_targets(const std::vector<ScenarioEvent>& events, const Trainer& t) {
    using Verb = ScenarioEvent::Verb;
    for (const ScenarioEvent& e : events) {
        if (e.verb == Verb::Panel || e.verb == Verb::Dialog || e.verb == Verb::Answer || e.verb == Verb::Device ||
            e.verb == Verb::End)
            continue;
        const size_t dot = e.target.find('.');
        const ui::WindowModel* w = t.window(e.target.substr(0, dot));
        if (!w) throw ScenarioError(e.line, "no window '" + e.target.substr(0, dot) + "'");
        const ui::Control* c = w->find(e.target.substr(dot + 1));
        if (!c) throw ScenarioError(e.line, "no control '" + e.target + "'");
        const bool fits = e.verb == Verb::Scroll   ? (c->kind == ui::Kind::VSlider || c->kind == ui::Kind::HScrollBar)
                          : e.verb == Verb::Text  ? c->kind == ui::Kind::TextBox
                          : e.verb == Verb::Check ? c->kind == ui::Kind::CheckBox
                                                  : true;
        if (!fits) throw ScenarioError(e.line, "'" + e.target + "' does not take this event");
    }
}

Answer answer_of(const std::string& word) {
    if (word == "Cancel") return Answer::Cancel;
    if (word == "Yes") return Answer::Yes;
    if (word == "No") return Answer::No;
    return Answer::Ok;
}

}  // namespace

std::optional<SimOptions> parse_sim_options(int argc, const char* const* argv, std::ostream& err) {
    SimOptions o;
    bool no_trace = false, have_data = false, have_scenario = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (arg == "--no-trace") no_trace = true;
        else if (arg == "--check-invariants") o.check_invariants = true;
        else if ((arg == "--data-dir" || arg == "--scenario" || arg == "--trace" || arg == "--view-trace" ||
                  arg == "--messages" || arg == "--locale" || arg == "--ai7") && (v = value())) {
            if (arg == "--data-dir") o.data_dir = *v, have_data = true;
            else if (arg == "--scenario") o.scenario = *v, have_scenario = true;
            else if (arg == "--trace") o.trace = *v;
            else if (arg == "--view-trace") o.view_trace = *v;
            else if (arg == "--messages") o.messages = *v;
            else if (arg == "--locale") o.locale = *v;
            else {
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), o.ai7_volts);
                if (ec != std::errc{} || end != v->data() + v->size()) {
                    err << "velorin-sim: --ai7 takes a number of volts, not '" << *v << "'\n" << kUsage;
                    return std::nullopt;
                }
            }
        } else {
            err << "velorin-sim: unknown or incomplete option '" << arg << "'\n" << kUsage;
            return std::nullopt;
        }
    }
    if (!have_data || !have_scenario || no_trace == o.trace.has_value()) {
        err << "velorin-sim: --data-dir, --scenario and one of --trace or --no-trace are required\n" << kUsage;
        return std::nullopt;
    }
    return o;
}

int run_sim(const SimOptions& options, std::ostream& err) {
    std::ifstream scenario_file(options.scenario, std::ios::binary);
    if (!scenario_file) {
        err << "velorin-sim: cannot read scenario " << options.scenario << "\n";
        return 1;
    }
    std::stringstream scenario_text;
    scenario_text << scenario_file.rdbuf();

    // The random routes the route editor draws are the same on every run, so
    // a scenario gives the same traces every time.
    set_route_seed_source([next = uint32_t{1}]() mutable { return next++; });
    ScriptedDevice device;
    device.ai7_volts = options.ai7_volts;
    ScriptedDesktop desktop;
    Trainer t(device, desktop, regional_settings(options.locale), options.data_dir);
    VirtualClock clock(t);
    desktop.now_ms = [&clock] { return clock.now_ms(); };
    device.record_calls = options.view_trace.has_value();  // long runs without it keep no call log

    std::vector<ScenarioEvent> events;
    try {
        events = parse_scenario(scenario_text.str());
        check_targets(events, t);
    } catch (const ScenarioError& e) {
        err << "velorin-sim: " << options.scenario << ": " << e.what() << "\n";
        return 2;
    }

    std::ofstream trace_file, view_trace_file, messages_file;
    TraceWriter trace(trace_file);
    if (options.trace) {
        trace_file.open(*options.trace, std::ios::binary | std::ios::trunc);
        if (!trace_file) {
            err << "velorin-sim: cannot write trace " << *options.trace << "\n";
            return 1;
        }
        trace.write_header();
    }
    if (options.view_trace) {
        view_trace_file.open(*options.view_trace, std::ios::binary | std::ios::trunc);
        if (!view_trace_file) {
            err << "velorin-sim: cannot write view trace " << *options.view_trace << "\n";
            return 1;
        }
    }
    ViewTrace view_trace(view_trace_file);
    if (options.messages) {
        messages_file.open(*options.messages, std::ios::binary | std::ios::trunc);
        if (!messages_file) {
            err << "velorin-sim: cannot write messages " << *options.messages << "\n";
            return 1;
        }
    }
    std::ostream& messages_out = options.messages ? static_cast<std::ostream&>(messages_file) : std::cerr;
    desktop.on_request = [&](const ScriptedDesktop::Request& r) {
        std::string line = std::to_string(r.t_ms) + "\t" + r.kind;
        for (const auto& f : r.fields) line += "\t" + escaped_field(f);
        messages_out << line << '\n';
    };

    std::optional<std::string> violation;
    auto after_tick = [&](const ui::Timer& timer) {
        const char* handler = handler_name(timer);
        if (options.trace) trace.write_row(clock.now_ms(), handler, t, device);
        if (options.view_trace) view_trace.write_block(clock.now_ms(), handler, t, device);
        if (options.check_invariants && !violation && timer.name == "Timer_freno_aceleracion") {
            if (auto v = check_invariants(t.s, t.gear_phase_ran))
                violation = std::to_string(clock.now_ms()) + " ms: " + v->field + ": " + v->values;
        }
    };

    start_up(t);
    clock.sync();
    if (options.view_trace) view_trace.write_block(clock.now_ms(), "start", t, device);
    using Verb = ScenarioEvent::Verb;
    for (const ScenarioEvent& e : events) {
        clock.run_until(e.t_ms, after_tick);
        if (violation) break;
        if (t.finished()) break;  // Finalizar ended the run; later lines are ignored
        switch (e.verb) {
            case Verb::Panel:
                device.inputs.volts = {static_cast<float>(e.numbers[0]), static_cast<float>(e.numbers[1]),
                                       static_cast<float>(e.numbers[2]), static_cast<float>(e.numbers[3])};
                device.inputs.io_state = static_cast<int32_t>(e.numbers[4]);
                break;
            case Verb::Click: t.click(e.target); break;
            case Verb::Scroll: t.scroll(e.target, static_cast<int>(e.numbers[0])); break;
            case Verb::Text: t.set_text(e.target, e.text); break;
            case Verb::Check: t.set_check(e.target, e.numbers[0] != 0); break;
            case Verb::Key: t.key(e.target, static_cast<int>(e.numbers[0])); break;
            case Verb::Mouse: t.mouse_down(e.target, e.numbers[0], e.numbers[1]); break;
            case Verb::Dialog:
                if (e.target == "cancel") {
                    desktop.dialog_results.emplace_back(std::nullopt);
                } else {
                    std::filesystem::path p(e.target);
                    desktop.dialog_results.emplace_back((p.is_relative() ? t.data_dir / p : p).string());
                }
                break;
            case Verb::Answer: desktop.answers.push_back(answer_of(e.target)); break;
            case Verb::Device: device.result = static_cast<int>(e.numbers[0]); break;
            case Verb::End: shut_down(t); break;
        }
        clock.sync();
        if (options.trace) trace.write_row(clock.now_ms(), "event", t, device);
        if (options.view_trace) view_trace.write_block(clock.now_ms(), "event", t, device);
        if (e.verb == Verb::End || t.finished()) break;
    }
    if (options.trace) {
        trace_file.flush();
        if (!trace_file) {
            err << "velorin-sim: writing the trace " << *options.trace << " failed\n";
            return 1;
        }
    }
    if (options.view_trace) {
        view_trace_file.flush();
        if (!view_trace_file) {
            err << "velorin-sim: writing the view trace " << *options.view_trace << " failed\n";
            return 1;
        }
    }
    if (violation) {
        err << "velorin-sim: invariant violated at " << *violation << "\n";
        return 3;
    }
    return 0;
}

}  // namespace velorin
