#pragma once
// Comparing the current test with an earlier one: grafico.Comparar reads a
// test this program exported and draws its curves, dashed, over the graph.

#include <string>

namespace velorin {

class Trainer;

// grafico.Comparar: opens an earlier test, or removes the comparison shown.
void grafico_Comparar_Click(Trainer& t);

// Draws the compared test, if any, over the current graph at the current
// test's sample spacing (again after a new set-up).
void draw_comparison(Trainer& t);

// The compared test's part of the readout at sample k (from 0): its file
// name and its values of the variables both tests recorded; empty without a
// comparison.
std::string comparison_readout(const Trainer& t, long k);

}  // namespace velorin
