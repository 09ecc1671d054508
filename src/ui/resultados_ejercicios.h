#pragma once
// Resultados_ejercicios: the class's results of the guided exercises, one
// row per exercise done, exported as a workbook.

#include "ui/controls.h"

namespace velorin::ui {

struct ResultadosEjercicios : WindowModel {
    ResultadosEjercicios();
    Grid Tabla;
    Label Aviso;
    Button Exportar, Cerrar;
};

}  // namespace velorin::ui
