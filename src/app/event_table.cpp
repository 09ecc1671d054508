/*
 * Connects names of controls, windows and timers to the functions that handle their events, and
 * looks them up again. add_shell_events fills the registry; the EventRegistry lookups then find
 * handlers by name, with controls keyed as "Window.Control". A control or window slot holds one
 * handler per event, so a second assignment replaces the first, while timers collect a list in the
 * order added.
 */
#include "app/event_table.h"

#include "app/display_windows.h"
#include "app/level_sliders.h"
#include "app/numeric_values_window.h"
#include "app/panel_scan.h"
#include "app/powertrain_timer.h"
#include "app/principal_buttons.h"
#include "app/startup.h"

namespace velorin {

namespace {

void add_numeric_values_events(EventRegistry& r) {
    r.controls["Valores.Command1"].click = Valores_Command1_Click;
    r.controls["Valores.Label9"].click = Valores_Label9_Click;
    r.controls["Valores.Label10"].click = Valores_Label10_Click;
    r.controls["Valores.HScroll1"].scroll = Valores_HScroll1_Scroll;
    // The two analog-output choosers share their layout: LabelN picks variable N.
    for (int chooser : {1, 2}) {
        const std::string window = "Salidas_analógicas_" + std::to_string(chooser);
        // For chooser 2 and variable 7 the key is "Salidas_analógicas_2.Label7" and a click calls
        // choose_analog_variable(t, 2, 7). Both numbers are captured by value because the loop
        // variables are gone when the click comes.
        for (int variable = 1; variable <= 10; ++variable)
            r.controls[window + ".Label" + std::to_string(variable)].click = [chooser, variable](Trainer& t) {
                choose_analog_variable(t, chooser, variable);
            };
        r.controls[window + ".Command6"].click = [chooser](Trainer& t) { close_analog_chooser(t, chooser); };
    }
}

}  // namespace

// Call once per registry: a repeat would leave the control entries as they are but append the
// timer handlers again, running each twice per tick.
void add_shell_events(EventRegistry& r) {
    r.controls["Principal.Finalizar"].click = Finalizar_Click;
    r.controls["Principal.Command1"].click = Command1_Click;
    r.controls["Principal.Command3"].click = Command3_Click;
    r.controls["Principal.Command4"].click = Command4_Click;
    r.controls["Principal.Command5"].click = Command5_Click;
    r.controls["Principal.Command6"].click = Command6_Click;
    r.controls["Principal.Ev_Image"].click = Ev_Image_Click;
    r.controls["Principal.Bateria_inicio"].scroll = Bateria_inicio_Scroll;
    r.controls["Principal.Fuel_inicio"].scroll = Fuel_inicio_Scroll;
    r.controls["sinoptico.Command1"].click = sinoptico_Command1_Click;
    r.windows["Principal"].unload = shut_down;
    r.windows["Graf_nomograma"].unload = Graf_nomograma_Unload;
    r.timers["Timer1"].push_back(panel_scan);
    r.timers["Timer_freno_aceleracion"].push_back(powertrain_step);
    r.timers["Cuenta_segundos"].push_back(Cuenta_segundos_Timer);
    add_numeric_values_events(r);
}

namespace {

template <typename Value>
const Value* find_in(const std::unordered_map<std::string, Value>& index, std::string_view name) {
    // The map is keyed by std::string, hence the temporary copy of the name. The pointer returned
    // stays valid while other entries are added, as rehashing does not move elements.
    auto it = index.find(std::string(name));
    return it == index.end() ? nullptr : &it->second;
}

}  // namespace

const ControlHandlers* EventRegistry::control(std::string_view target) const { return find_in(controls, target); }

const WindowHandlers* EventRegistry::window(std::string_view window_name) const {
    return find_in(windows, window_name);
}

const std::vector<TimerHandler>& EventRegistry::timer(std::string_view timer_name) const {
    // Static, so an unknown timer name can return a reference that outlives the call; callers loop
    // over nothing and need no null check.
    static const std::vector<TimerHandler> none;
    const auto* handlers = find_in(timers, timer_name);
    return handlers ? *handlers : none;
}

}  // namespace velorin
