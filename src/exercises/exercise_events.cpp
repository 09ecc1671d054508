/*
 * Connects the exercise windows, the goal check and the shutdown step to the program's event
 * tables, by window, control and timer name. Closing either window by its frame runs the same
 * handler as its Cerrar button.
 */
#include "exercises/exercise_events.h"

#include "app/event_table.h"
#include "exercises/exercise_control.h"
#include "exercises/exercise_window.h"
#include "exercises/results_window.h"

namespace velorin {

void add_exercise_events(EventRegistry& r) {
    // Click and unload handlers are assigned, replacing one already set under that name. The timer
    // and shutdown handlers are appended to lists, so those registered earlier stay in front of
    // them.
    r.controls["Principal.Ejercicios"].click = Principal_Ejercicios_Click;
    r.controls["Ejercicio.Anterior"].click = Ejercicio_Anterior_Click;
    r.controls["Ejercicio.Siguiente"].click = Ejercicio_Siguiente_Click;
    r.controls["Ejercicio.Comenzar"].click = Ejercicio_Comenzar_Click;
    r.controls["Ejercicio.Abandonar"].click = Ejercicio_Abandonar_Click;
    r.controls["Ejercicio.Finalizar_ejercicio"].click = Ejercicio_Finalizar_ejercicio_Click;
    r.controls["Ejercicio.Resultados"].click = Ejercicio_Resultados_Click;
    r.controls["Ejercicio.Cerrar"].click = Ejercicio_Cerrar_Click;
    r.windows["Ejercicio"].unload = Ejercicio_Cerrar_Click;
    r.controls["Resultados_ejercicios.Exportar"].click = Resultados_ejercicios_Exportar_Click;
    r.controls["Resultados_ejercicios.Cerrar"].click = Resultados_ejercicios_Cerrar_Click;
    r.windows["Resultados_ejercicios"].unload = Resultados_ejercicios_Cerrar_Click;
    // The goals are checked after every powertrain step.
    r.timers["Timer_freno_aceleracion"].push_back(check_exercise);
    // An exercise still running when the program ends counts as finished by
    // the student.
    r.shutting_down.push_back([](Trainer& t) -> std::optional<ShutdownNote> {
        // Does nothing when no exercise runs. The empty return value means there is no note to
        // pass on.
        end_exercise(t, ExerciseEnding::Finished);
        return std::nullopt;
    });
}

}  // namespace velorin
