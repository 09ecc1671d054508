#include "app/level_sliders.h"

#include <cmath>
#include <string>

#include "app/trainer.h"

namespace velorin {

void set_level_sliders(Trainer& t) {
    t.principal.Fuel_inicio.value =
        static_cast<int>(std::floor(100 - static_cast<double>(t.s.fuel_litres) * 100 / 45));
    t.principal.Bateria_inicio.value =
        static_cast<int>(std::floor(100 - static_cast<double>(t.s.battery_wh) * 100 / 4400));
}

void Bateria_inicio_Scroll(Trainer& t, int position) {
    const int percent = 100 - position;
    t.principal.Bateria_inicio.caption = std::to_string(percent);
    t.s.battery_wh = static_cast<float>(percent * 44);
}

void Fuel_inicio_Scroll(Trainer& t, int position) {
    const int percent = 100 - position;
    t.principal.Fuel_inicio.caption = std::to_string(percent);
    t.s.fuel_litres = static_cast<float>(percent * 45.0 / 100);
    t.s.fuel_start_litres = t.s.fuel_litres;
}

}  // namespace velorin
