#pragma once
// The navigation buttons of Principal, the EV button and the one-second clock.

namespace velorin {

class Trainer;

void Finalizar_Click(Trainer& t);
void Command1_Click(Trainer& t);  // help
void Command3_Click(Trainer& t);  // route window
void Command4_Click(Trainer& t);  // numeric values
void Command5_Click(Trainer& t);  // synoptic
void Command6_Click(Trainer& t);  // nomogram
void Ev_Image_Click(Trainer& t);
void Cuenta_segundos_Timer(Trainer& t);

}  // namespace velorin
