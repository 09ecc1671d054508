#pragma once
// The window Resultados_ejercicios: the class's results file as a table,
// exported as a workbook.

namespace velorin {

class Trainer;

void Ejercicio_Resultados_Click(Trainer& t);
void Resultados_ejercicios_Exportar_Click(Trainer& t);
void Resultados_ejercicios_Cerrar_Click(Trainer& t);

}  // namespace velorin
