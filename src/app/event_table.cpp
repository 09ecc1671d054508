#include "app/event_table.h"

#include <string>
#include <unordered_map>

#include "app/level_sliders.h"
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
};

const std::pair<const char*, WindowHandlers> kWindows[] = {
    {"Principal", {.unload = shut_down}},
};

const std::pair<const char*, TimerHandler> kTimers[] = {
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
    static const auto index = make_index(kControls);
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
