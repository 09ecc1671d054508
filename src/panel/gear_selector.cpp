#include "panel/gear_selector.h"

#include "app/trainer.h"

namespace velorin {

namespace {

// The lamp slot s drives panel line s + 4; slot 3 (line 7) is the brake lamp.
void engage(Trainer& t, const char* letter, size_t image, size_t lamp_slot) {
    auto& s = t.s;
    for (size_t i = 0; i < t.principal.Cambio_indicador.size(); ++i) {
        t.principal.Cambio_indicador[i].visible = false;
        if (s.gear_lamp_on[i]) {
            t.device.write_digital_line(static_cast<int>(i) + 4, false);
            s.gear_lamp_on[i] = false;
        }
    }
    // Uphill and downhill refer to the direction of travel.
    const bool into_or_out_of_reverse = (s.gear == "R") != (std::string_view(letter) == "R");
    if (into_or_out_of_reverse) s.slope = -s.slope;
    s.gear = letter;
    t.principal.Cambio_indicador[image].visible = true;
    s.gear_lamp_on[lamp_slot] = true;
    t.device.write_digital_line(static_cast<int>(lamp_slot) + 4, true);
}

}  // namespace

void cambia_a_R(Trainer& t) { engage(t, "R", 1, 0); }
void cambia_a_N(Trainer& t) { engage(t, "N", 2, 1); }
void cambia_a_D(Trainer& t) { engage(t, "D", 3, 2); }
void cambia_a_B(Trainer& t) { engage(t, "B", 4, 4); }
void cambia_a_P(Trainer& t) { engage(t, "P", 0, 5); }

}  // namespace velorin
