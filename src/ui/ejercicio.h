#pragma once
// Ejercicio: a guided exercise, chosen among the data folder's exercises,
// with its instructions, the student's name and its goals ticked as the car
// meets them.

#include "ui/controls.h"

namespace velorin::ui {

inline constexpr size_t kExerciseGoalLines = 5;
inline constexpr size_t kExerciseTextLines = 8;
inline constexpr size_t kExerciseNoticeLines = 3;

struct Ejercicio : WindowModel {
    Ejercicio();
    Button Anterior, Siguiente;
    Label Titulo;
    ControlArray<Label, kExerciseTextLines> Instrucciones;
    Label Label_alumno;
    TextBox Alumno;
    Button Comenzar;
    // Per goal: its mark (met or not), its text and the figure reached.
    ControlArray<Label, kExerciseGoalLines> Marca, Objetivo, Cifra;
    Label Tiempo;
    ControlArray<Label, kExerciseNoticeLines> Aviso;
    Button Abandonar, Finalizar_ejercicio, Resultados, Cerrar;

    int chosen = 0;  // among the exercise files, sorted by name
    // The window shows the exercise being done or just done, rather than
    // the chosen file, from its start until another is chosen.
    bool showing_run = false;
};

}  // namespace velorin::ui
