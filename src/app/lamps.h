#pragma once
// The sixteen panel lamps, one on each digital output line D0..D15.

namespace velorin {

class Trainer;

// Writes line `lamp_line` with state `lamp_on` and fetches the call's error text.
void leds_panel(Trainer& t);
// Sets the two arguments, then calls leds_panel.
void set_lamp(Trainer& t, int line, bool on);
// Lines 0 to 15 off, one call each in ascending order (start-up, switch-off, exit).
void switch_off_all_lines(Trainer& t);

}  // namespace velorin
