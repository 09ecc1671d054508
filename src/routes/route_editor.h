#pragma once
// Tabla_recorrido, the route table editor: random tables, the segment count,
// cell editing by keys and mouse, and its buttons.

#include <cstdint>
#include <optional>

namespace velorin {

class Trainer;

// Set-up when the window is created (at start-up, by apply_texts): a random
// table of N_tramos segments of 0 to 60 s, and the chart.
void Tabla_recorrido_Load(Trainer& t);

// A new random table of N_tramos segments of 5 to 35 s, and the chart.
void genera_datos(Trainer& t);

// The segment count that N_tramos holds: rounded to a whole number; nothing
// when the text is empty, not a number or negative.
std::optional<int> typed_segment_count(const Trainer& t);

// Every change of N_tramos' text, typed or made by the program.
void N_tramos_Change(Trainer& t);

// Key press on the grid: a character code 32..127 is appended to the selected
// cell, backspace (8) empties it, every other code does nothing.
void MSFlexGrid1_KeyPress(Trainer& t, int code);
// Mouse press on the grid's cell (row, column): selects it and empties it, so
// that typing starts the value anew. Header cells are not selected.
void MSFlexGrid1_MouseDown(Trainer& t, double row, double column);

// Command1: the predefined route chooser, then the chosen route.
void Tabla_recorrido_Command1_Click(Trainer& t);
// Command3 (accept): the chart, then the editor closes. A table the chart
// cannot be drawn from is reported and the editor stays open to mend it.
void Tabla_recorrido_Command3_Click(Trainer& t);

}  // namespace velorin
