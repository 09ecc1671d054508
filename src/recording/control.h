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

// Principal's recording controls.
void Programar_ensayo_Click(Trainer& t);  // new test
void Cancelar_ensayo_Click(Trainer& t);
void Ver_datos_ensayo_Click(Trainer& t);
// The recording toggle; the three Grabar_pausa_datos buttons (Principal,
// Programar_recorrido, grafico) behave alike.
void Grabar_pausa_datos_Click(Trainer& t);

// Switches the sampling timer; every switch other than the pause's own
// forgets what the pause remembered.
void set_sampling(Trainer& t, bool on);
// The armed test's controls: recording buttons with their ON captions,
// status labels "Ensayo en pausa".
void show_armed_controls(Trainer& t);
// The controls of a finished test (the last sample was taken).
void show_finished_controls(Trainer& t);

}  // namespace velorin
