#pragma once
// The window Ejercicio: choosing an exercise, its instructions, the
// student's name, and its goals ticked live with the figures reached.

namespace velorin {

class Trainer;

// Brings the window's goals, figures and time up to date with the exercise
// run, when the window is shown and shows it.
void show_exercise_progress(Trainer& t);

// The window shows the exercise just started, with the figures as they go.
void show_started_exercise(Trainer& t);

void Principal_Ejercicios_Click(Trainer& t);
void Ejercicio_Anterior_Click(Trainer& t);
void Ejercicio_Siguiente_Click(Trainer& t);
void Ejercicio_Comenzar_Click(Trainer& t);
void Ejercicio_Abandonar_Click(Trainer& t);
void Ejercicio_Finalizar_ejercicio_Click(Trainer& t);
void Ejercicio_Cerrar_Click(Trainer& t);

}  // namespace velorin
