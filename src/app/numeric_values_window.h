#pragma once
// Valores and its two analog-output choosers, Salidas_analógicas_1 and _2.

namespace velorin {

class Trainer;

void Valores_Command1_Click(Trainer& t);
void Valores_Label9_Click(Trainer& t);   // opens the first chooser
void Valores_Label10_Click(Trainer& t);  // opens the second chooser
void Valores_HScroll1_Scroll(Trainer& t, int value);

// A click on the variable label LabelN (N = variable 1..10) of chooser 1 or 2.
void choose_analog_variable(Trainer& t, int chooser, int variable);
// The chooser's Command6: closes it without a choice.
void close_analog_chooser(Trainer& t, int chooser);

}  // namespace velorin
