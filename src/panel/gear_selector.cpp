#include "panel/gear_selector.h"

#include "app/trainer.h"

namespace velorin {

namespace {

// The lamp slot s drives panel line s + 4; slot 3 (line 7) is the brake lamp.
void engage(Trainer& t, Gear gear, size_t image, size_t lamp_slot) {
    auto& s = t.s;
    for (size_t i = 0; i < t.principal.Cambio_indicador.size(); ++i) {
        t.principal.Cambio_indicador[i].visible = false;
        if (s.gear_lamp_on[i]) {
            t.device.write_digital_line(static_cast<int>(i) + 4, false);
            s.gear_lamp_on[i] = false;
        }
    }
    // Uphill and downhill refer to the direction of travel.
    const bool into_or_out_of_reverse = (s.gear == Gear::R) != (gear == Gear::R);
    if (into_or_out_of_reverse) s.slope = -s.slope;
    s.gear = gear;
    t.principal.Cambio_indicador[image].visible = true;
    s.gear_lamp_on[lamp_slot] = true;
    t.device.write_digital_line(static_cast<int>(lamp_slot) + 4, true);
}

}  // namespace

void cambia_a_R(Trainer& t) { engage(t, Gear::R, 1, 0); }
void cambia_a_N(Trainer& t) { engage(t, Gear::N, 2, 1); }
void cambia_a_D(Trainer& t) { engage(t, Gear::D, 3, 2); }
void cambia_a_B(Trainer& t) { engage(t, Gear::B, 4, 4); }
void cambia_a_P(Trainer& t) { engage(t, Gear::P, 0, 5); }

}  // namespace velorin
