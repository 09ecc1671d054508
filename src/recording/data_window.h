#pragma once
// The test data window grafico: graph or table, the readout of a sample,
// printing and the way back.

#include <string>

namespace velorin {

class Trainer;

// The readout line for a press on the graph at graph x coordinate `x`.
std::string test_readout(const Trainer& t, double x);

void grafico_Load(Trainer& t);
void grafico_Unload(Trainer& t);
void grafico_Pict1_MouseDown(Trainer& t, double x, double y);
// The arrow keys on the graph (kKeyLeft, kKeyRight) move the readout a sample.
void grafico_Pict1_KeyDown(Trainer& t, int code);
// A press on a cell of the table view selects it (row, column).
void grafico_MSFlexGrid1_MouseDown(Trainer& t, double row, double column);
void grafico_Command2_Click(Trainer& t);  // back to the main window
void grafico_Command3_Click(Trainer& t);  // graph or table
void grafico_Command4_Click(Trainer& t);  // print the graph

}  // namespace velorin
