#pragma once
// Test control: the buttons and labels through which a test is created,
// recorded, paused, cancelled and looked at.

namespace velorin {

class Trainer;

// The simulation's pause and resume (Principal.Pausa and the route window's
// Command_Pause) stop and restart the sampling with the other timers. The
// pause remembers whether the sampling was running; the resume restarts it
// only if it was and a test is armed or recording.
void sampling_pause(Trainer& t);
void sampling_resume(Trainer& t);

}  // namespace velorin
