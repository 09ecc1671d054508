/*
 * Builds the synoptic's battery label by putting the nominal voltage, a constant of the vehicle,
 * into the message for the language.
 */
#include "present/synoptic_texts.h"

#include "sim/simulation_state.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

std::string synoptic_battery_caption(int16_t language, char separator) {
    return message_text("synoptic_battery", language,
                        {{"volts", format_number(vehicle::battery_nominal_v, "##0.0", separator)}});
}

}  // namespace velorin
