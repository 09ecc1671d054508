/*
 * Converts between stored levels and inverted slider positions, in both directions.
 */
#include "app/level_sliders.h"

#include <cmath>
#include <string>

#include "app/trainer.h"
#include "sim/battery.h"

namespace velorin {

void set_level_sliders(ui::Principal& principal, float battery_wh, float fuel_litres) {
    // Floor on the inverted value rounds towards the top: a third of a tank gives 100 - 33.3 =
    // 66.7, so position 66, which Fuel_inicio_Scroll would read as 34 percent.
    principal.Fuel_inicio.value =
        static_cast<int>(std::floor(100 - static_cast<double>(fuel_litres) * 100 / vehicle::fuel_tank_litres));
    principal.Bateria_inicio.value =
        static_cast<int>(std::floor(100 - static_cast<double>(battery_wh) * 100 / vehicle::battery_capacity_wh));
}

void Bateria_inicio_Scroll(Trainer& t, int position) {
    const int percent = 100 - position;
    t.principal.Bateria_inicio.caption = std::to_string(percent);
    t.s.battery_wh = static_cast<float>(percent * battery::wh_per_percent);
}

void Fuel_inicio_Scroll(Trainer& t, int position) {
    const int percent = 100 - position;
    t.principal.Fuel_inicio.caption = std::to_string(percent);
    t.s.fuel_litres = static_cast<float>(percent * vehicle::fuel_tank_litres / 100);
    // The starting fuel follows the slider, so both fuel fields agree after a scroll.
    t.s.fuel_start_litres = t.s.fuel_litres;
}

}  // namespace velorin
