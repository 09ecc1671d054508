/*
 * Drives the lamps through the device, with the line and its state passed in fields of Trainer.
 */
#include "app/lamps.h"

#include "app/trainer.h"

namespace velorin {

void leds_panel(Trainer& t) {
    const int code = t.device.write_digital_line(t.lamp_line, t.lamp_on);
    t.panel_error_text = t.device.error_text(code);
}

void set_lamp(Trainer& t, int line, bool on) {
    t.lamp_line = static_cast<int16_t>(line);
    t.lamp_on = on;
    leds_panel(t);
}

void switch_off_all_lines(Trainer& t) {
    // Writes straight to the device, so lamp_line, lamp_on and panel_error_text keep their values.
    for (int line = 0; line <= 15; ++line) t.device.write_digital_line(line, false);
}

}  // namespace velorin
