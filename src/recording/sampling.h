#pragma once
// Test sampling: the tick of Muestreo_datos writes one row of the test table
// and extends every ticked curve by one segment.

#include <string>

#include "models/recording.h"

namespace velorin {

class Trainer;

// How the recording keeps a variable's values: in the format of its cell,
// or the gear.
RecordedVariable recorded_variable(int variable);
// The graph y of a plot value for a variable: its base line plus 170 per
// plot unit, held inside the plot area for the variables limited to it.
double test_curve_y(const Trainer& t, int variable, double plot);
// The same for a curve drawn with `y_scale` graph units per plot unit, the
// car in reverse or not.
double test_curve_y(int variable, double plot, double y_scale, bool in_reverse);
// Whether a variable draws a curve (the gear is a letter).
bool test_variable_has_curve(int variable);
// A variable's cell text of a value, in its format.
std::string test_cell_text(int variable, double value, char decimal_separator);
// The plot value of a variable's cell value.
double test_plot_of_cell(int variable, double value);

// Handler of Muestreo_datos.
void Muestreo_datos_Timer(Trainer& t);

}  // namespace velorin
