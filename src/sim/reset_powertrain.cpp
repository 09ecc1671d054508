/*
 * Clears the motion, torque and battery current figures before the screen is refreshed, because
 * draw_nomogram receives the trainer that holds them.
 */
#include "app/nomogram.h"
#include "app/trainer.h"
#include "texts/number_format.h"

namespace velorin {

void reset_powertrain(Trainer& t) {
    auto& s = t.s;
    s.battery_current_a = 0;
    s.speed_kmh = 0;
    s.mg1_rpm = 0;
    s.engine_rpm = 0;
    s.mg2_rpm = 0;
    s.mg1_torque = 0;
    s.engine_torque = 0;
    s.mg2_torque = 0;
    draw_nomogram(t);
    // One formatted zero, with the trainer's decimal separator, serves all five labels.
    const std::string zero = number_text(0.0f, t.decimal_separator());
    for (ui::Label* l : {&t.valores.cosumo_100Km, &t.valores.par_motor_Motor, &t.valores.par_motor_MG1,
                         &t.valores.par_motor_MG2, &t.valores.CV})
        l->caption = zero;
}

}  // namespace velorin
