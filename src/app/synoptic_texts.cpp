/*
 * Fills the captions of the synoptic window from the message texts, in the language held by the
 * simulation state. It only overwrites captions, so it can run again after a change of language.
 */
#include "app/synoptic_texts.h"

#include <initializer_list>
#include <utility>

#include "app/trainer.h"
#include "sim/simulation_state.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

void apply_synoptic_texts(Trainer& t) {
    ui::Sinoptico& w = t.sinoptico;
    const int language = t.s.language;
    // Each pair points at the label inside the window, so the loop writes to the window itself. A
    // label with fixed text needs only a new pair here.
    for (const auto& [label, key] : std::initializer_list<std::pair<ui::Label*, const char*>>{
             {&w.title, "synoptic_title"},
             {&w.fuel, "synoptic_fuel"},
             {&w.engine, "synoptic_engine"},
             {&w.planetary_1, "synoptic_planetary_1"},
             {&w.planetary_2, "synoptic_planetary_2"},
             {&w.wheels, "synoptic_wheels"},
             {&w.inverter, "synoptic_inverter"},
             {&w.air_con, "synoptic_air_con"},
             {&w.charger, "synoptic_charger"},
             {&w.legend_mechanical, "synoptic_mechanical"},
             {&w.legend_wiring, "synoptic_wiring"},
             {&w.legend_discharging, "synoptic_discharging"},
             {&w.legend_charging, "synoptic_charging"},
         })
        label->caption = message_text(key, language);
    // Kept out of the list because its text takes a value, the nominal voltage, shown with one
    // decimal.
    w.battery.caption = message_text(
        "synoptic_battery", language, {{"volts", format_number(vehicle::battery_nominal_v, "##0.0", t.decimal_separator())}});
}

}  // namespace velorin
