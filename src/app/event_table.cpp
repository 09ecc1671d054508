#include "app/event_table.h"

#include <string>
#include <unordered_map>

#include "app/level_sliders.h"
#include "app/nomogram.h"
#include "app/numeric_values_window.h"
#include "app/synoptic.h"
#include "panel/panel_scan.h"
#include "sim/powertrain.h"
#include "app/principal_buttons.h"
#include "app/startup.h"

namespace velorin {

namespace {

const std::pair<const char*, ControlHandlers> kControls[] = {
    {"Principal.Finalizar", {.click = Finalizar_Click}},
    {"Principal.Command1", {.click = Command1_Click}},
    {"Principal.Command3", {.click = Command3_Click}},
    {"Principal.Command4", {.click = Command4_Click}},
    {"Principal.Command5", {.click = Command5_Click}},
    {"Principal.Command6", {.click = Command6_Click}},
    {"Principal.Ev_Image", {.click = Ev_Image_Click}},
    {"Principal.Bateria_inicio", {.scroll = Bateria_inicio_Scroll}},
    {"Principal.Fuel_inicio", {.scroll = Fuel_inicio_Scroll}},
    {"Valores.Command1", {.click = Valores_Command1_Click}},
    {"Valores.Label9", {.click = Valores_Label9_Click}},
    {"Valores.Label10", {.click = Valores_Label10_Click}},
    {"Valores.HScroll1", {.scroll = Valores_HScroll1_Scroll}},
    {"sinoptico.Command1", {.click = sinoptico_Command1_Click}},
};

// The two analog-output choosers share their layout: LabelN picks variable N.
void add_analog_choosers(std::unordered_map<std::string, ControlHandlers>& index) {
    for (int chooser : {1, 2}) {
        const std::string window = "Salidas_analógicas_" + std::to_string(chooser);
        for (int variable = 1; variable <= 10; ++variable)
            index[window + ".Label" + std::to_string(variable)].click = [chooser, variable](Trainer& t) {
                choose_analog_variable(t, chooser, variable);
            };
        index[window + ".Command6"].click = [chooser](Trainer& t) { close_analog_chooser(t, chooser); };
    }
}

const std::pair<const char*, WindowHandlers> kWindows[] = {
    {"Principal", {.unload = shut_down}},
    {"Graf_nomograma", {.unload = Graf_nomograma_Unload}},
};

const std::pair<const char*, TimerHandler> kTimers[] = {
    {"Timer1", panel_scan},
    {"Timer_freno_aceleracion", powertrain_step},
    {"Cuenta_segundos", Cuenta_segundos_Timer},
};

template <typename Value, size_t N>
std::unordered_map<std::string, Value> make_index(const std::pair<const char*, Value> (&table)[N]) {
    std::unordered_map<std::string, Value> index;
    for (const auto& [name, value] : table) index.emplace(name, value);
    return index;
}

template <typename Value>
const Value* find_in(const std::unordered_map<std::string, Value>& index, std::string_view name) {
    auto it = index.find(std::string(name));
    return it == index.end() ? nullptr : &it->second;
}

}  // namespace

const ControlHandlers* control_handlers(std::string_view target) {
    static const auto index = [] {
        auto built = make_index(kControls);
        add_analog_choosers(built);
        return built;
    }();
    return find_in(index, target);
}

const WindowHandlers* window_handlers(std::string_view window_name) {
    static const auto index = make_index(kWindows);
    return find_in(index, window_name);
}

TimerHandler timer_handler(std::string_view timer_name) {
    static const auto index = make_index(kTimers);
    const TimerHandler* handler = find_in(index, timer_name);
    return handler ? *handler : nullptr;
}

}  // namespace velorin
