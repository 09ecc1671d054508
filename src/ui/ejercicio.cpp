/*
 * Lays out the guided exercise window and sets its starting fonts and arrow captions. The vertical
 * positions form a chain of constants, each reckoned from the block above it, so a change in a
 * line count moves what lies below and the window's height with it. The constructor's body then
 * spreads the control arrays over their lines.
 */
#include "ui/ejercicio.h"

namespace velorin::ui {

namespace {
constexpr int kTextTop = 600, kTextLine = 255;
// With 8 text lines this is 600 + 2040 + 120 = 2760. The line counts are size_t, and the casts
// keep these sums in int.
constexpr int kNameTop = kTextTop + static_cast<int>(kExerciseTextLines) * kTextLine + 120;
constexpr int kGoalTop = kNameTop + 540, kGoalLine = 330;
constexpr int kTimeTop = kGoalTop + static_cast<int>(kExerciseGoalLines) * kGoalLine + 120;
constexpr int kNoticeTop = kTimeTop + 345;
// With 3 notice lines this is 5415 + 765 + 150 = 6330, so the window is 6855 high.
constexpr int kButtonTop = kNoticeTop + static_cast<int>(kExerciseNoticeLines) * kTextLine + 150;
}  // namespace

Ejercicio::Ejercicio()
    : WindowModel("Ejercicio", 9000, kButtonTop + 525),
      Anterior(*this, "Anterior", {120, 120, 480, 375}),
      Siguiente(*this, "Siguiente", {8400, 120, 480, 375}),
      Titulo(*this, "Titulo", {720, 120, 7560, 375}),
      Instrucciones(*this, "Instrucciones"),
      Label_alumno(*this, "Label_alumno", {120, kNameTop + 30, 2400, 300}),
      Alumno(*this, "Alumno", {2580, kNameTop, 3600, 345}),
      Comenzar(*this, "Comenzar", {6300, kNameTop - 15, 2580, 375}),
      Marca(*this, "Marca"),
      Objetivo(*this, "Objetivo"),
      Cifra(*this, "Cifra"),
      Tiempo(*this, "Tiempo", {120, kTimeTop, 8760, 300}),
      Aviso(*this, "Aviso"),
      Abandonar(*this, "Abandonar", {120, kButtonTop, 2070, 405}),
      Finalizar_ejercicio(*this, "Finalizar_ejercicio", {2310, kButtonTop, 2070, 405}),
      Resultados(*this, "Resultados", {4500, kButtonTop, 2220, 405}),
      Cerrar(*this, "Cerrar", {6840, kButtonTop, 2040, 405}) {
    Anterior.caption = "<";
    Siguiente.caption = ">";
    Titulo.font.bold = true;
    Titulo.font.size = 10;
    Titulo.align = 2;
    // ControlArray gives every element the same arguments, so places that differ by line are set
    // here. The cast is needed because a size_t does not narrow to int inside braces.
    for (size_t i = 0; i < kExerciseTextLines; ++i)
        Instrucciones[i].rect = {120, kTextTop + static_cast<int>(i) * kTextLine, 8760, kTextLine};
    for (size_t i = 0; i < kExerciseGoalLines; ++i) {
        const int y = kGoalTop + static_cast<int>(i) * kGoalLine;
        // The three columns of a goal end at 480, 7020 and 8880, with 60 units between them.
        Marca[i].rect = {120, y, 360, 300};
        Marca[i].font.bold = true;
        Marca[i].font.size = 11;
        Marca[i].align = 2;
        Objetivo[i].rect = {540, y, 6480, 300};
        Cifra[i].rect = {7080, y, 1800, 300};
        Cifra[i].align = 1;
        Cifra[i].font.bold = true;
    }
    Tiempo.font.bold = true;
    for (size_t i = 0; i < kExerciseNoticeLines; ++i)
        Aviso[i].rect = {120, kNoticeTop + static_cast<int>(i) * kTextLine, 8760, kTextLine};
}

}  // namespace velorin::ui
