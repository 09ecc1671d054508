#include "app/startup.h"

#include <array>
#include <cmath>
#include <system_error>

#include "app/apply_texts.h"
#include "app/dashboard.h"
#include "app/nomogram.h"
#include "app/language.h"
#include "app/levels_file.h"
#include "app/level_sliders.h"
#include "app/trainer.h"
#include "panel/lamps.h"
#include "texts/messages.h"
#include "sim/battery.h"

namespace velorin {

namespace {

constexpr double kAnalogZeroDefault = 2.508;

struct NoConnectionMessage {
    const char* text;
    const char* title;
};
constexpr std::array<NoConnectionMessage, 5> kNoConnection{{
    {"Sin conexión con el panel Velorin ", "Motor híbrido Velorin"},
    {"Non connecté au pupitre Velorin ", "Moteur hybride Velorin"},
    {"Ez dago konexiorik Velorin panelarekin", "Velorin motor hibridoa"},
    {"No conection with Velorin panel", "Velorin Hybrid Engine"},
    {"Sem conexão com a Velorin painel", "Velorin Hybrid Engine"},
}};

std::string levels_problem_text(const LevelsRead& read, int language) {
    switch (read.problem) {
        case LevelsProblem::Missing: return message_text("levels_missing", language);
        case LevelsProblem::Unreadable: return message_text("levels_unreadable", language, {{"reason", read.detail}});
        case LevelsProblem::NotThreeNumbers: return message_text("levels_not_three_numbers", language);
        case LevelsProblem::BatteryOutOfRange: return message_text("levels_battery_range", language);
        case LevelsProblem::FuelOutOfRange: return message_text("levels_fuel_range", language);
        case LevelsProblem::LanguageOutOfRange: return message_text("levels_language_range", language);
        case LevelsProblem::None: break;
    }
    return {};
}

}  // namespace

void start_up(Trainer& t) {
    auto& s = t.s;
    const std::filesystem::path levels_path = t.data_dir / kLevelsFileName;

    // A file that cannot be used as a whole is not used at all: the run
    // starts with full levels rather than with half-read ones.
    const LevelsRead read = read_levels_file(levels_path);
    s.battery_wh = read.levels.battery_wh;
    s.fuel_litres = read.levels.fuel_litres;
    s.language = read.levels.language;

    std::error_code ec;
    s.language = choose_language(t.regional.language_name,
                                 std::filesystem::exists(t.data_dir / kBasqueMarkerFileName, ec));
    if (read.problem != LevelsProblem::None) {
        t.desktop.message(TextTable::built_in().text(s.language, 105),
                          message_text("levels_unusable", s.language,
                                       {{"file", levels_path.string()}, {"problem", levels_problem_text(read, s.language)}}),
                          MessageButtons::Ok, MessageIcon::Error, [](Answer) {});
    }

    apply_texts(t);
    set_level_sliders(t);

    s.analog_zero_volts = static_cast<float>(kAnalogZeroDefault);
    const int code = t.device.write_analog_outputs(s.analog_zero_volts, s.analog_zero_volts);
    s.panel_error_text = t.device.error_text(code);
    if (code == kNoDeviceError) {
        const auto& m = kNoConnection[static_cast<size_t>(s.language)];
        t.desktop.message(m.title, m.text, MessageButtons::Ok, MessageIcon::Error, [&t](Answer) { t.finish(); });
        return;
    }

    switch_off_all_lines(t);

    float reading = 0;
    t.device.read_analog_input(7, reading);
    s.analog_zero_volts = reading;
    s.analog_zero_volts = static_cast<float>(kAnalogZeroDefault - static_cast<double>(reading) / 4);
    t.device.write_analog_outputs(s.analog_zero_volts, s.analog_zero_volts);

    s.battery_percent = static_cast<float>(battery::percent_of(s.battery_wh));
    s.gear = Gear::P;
    t.principal.Timer_freno_aceleracion.stop();
    s.fuel_start_litres = s.fuel_litres;

    draw_nomogram(t);
    draw_dashboard(t);
    t.principal.visible = true;
    t.principal.Timer1.start();
    t.principal.Cuenta_segundos.start();
}

void shut_down(Trainer& t) {
    if (t.finished()) return;
    switch_off_all_lines(t);
    t.device.write_analog_outputs(t.s.analog_zero_volts, t.s.analog_zero_volts);

    const std::filesystem::path levels_path = t.data_dir / kLevelsFileName;
    const Levels levels{t.s.battery_wh, t.s.fuel_litres, t.s.language};
    // The run is over whatever the answer: all windows close and the timers
    // stop before a failure is reported.
    for (ui::Timer* timer : t.timers()) timer->stop();
    for (ui::WindowModel* w : t.windows()) w->visible = false;
    if (auto failure = write_levels_file(levels_path, levels)) {
        t.desktop.message(t.text(105),
                          message_text("levels_not_saved", t.s.language,
                                       {{"file", levels_path.string()}, {"reason", *failure}}),
                          MessageButtons::Ok, MessageIcon::Error, [&t](Answer) { t.finish(); });
        return;
    }
    t.finish();
}

}  // namespace velorin
