#pragma once

namespace velorin {

class Trainer;

// Load of Principal: levels, language, texts, device check, analog zero,
// lamps off, gear P, then the main window shows and the clock and panel scan
// start. Without a device it shows the no-connection message and the program
// ends once the message is answered.
void start_up(Trainer& t);

// Finalizar, or the system closing Principal: panel off, analog outputs to
// the zero level, levels file written, end of the program.
void shut_down(Trainer& t);

}  // namespace velorin
