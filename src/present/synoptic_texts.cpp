#include "present/synoptic_texts.h"

#include "app/trainer.h"
#include "sim/simulation_state.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

std::string synoptic_battery_caption(const Trainer& t) {
    return message_text("synoptic_battery", t.language,
                        {{"volts", format_number(vehicle::battery_nominal_v, "##0.0", t.decimal_separator())}});
}

}  // namespace velorin
