#pragma once
// The window models the writers in this folder write: the windows that show
// the car (the dashboard, the numeric values, the synoptic, the nomogram)
// and those whose captions or readings follow them.

#include "ui/windows.h"

namespace velorin {

struct DisplayWindows {
    ui::Principal& principal;
    ui::Valores& valores;
    ui::Sinoptico& sinoptico;
    ui::GrafNomograma& graf_nomograma;
    ui::TablaRecorrido& tabla_recorrido;
    ui::ProgramarRecorrido& programar_recorrido;
    ui::Grafico& grafico;
    ui::SeleccionRecorridos& seleccion_recorridos;
    ui::ResultadosEjercicios& resultados_ejercicios;
};

}  // namespace velorin
