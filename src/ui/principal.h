#pragma once
// Principal: the main window with the dashboard, the test, route and view
// groups, the level sliders and the four timers of the run-time loop.

#include "ui/controls.h"

namespace velorin::ui {

// The program's name: the main window's title, and that of any window or
// message box that has none of its own.
inline constexpr char kProgramName[] = "Velorin";

struct Principal : WindowModel {
    Principal();

    // Dashboard
    Shape cuadro;
    Picture Picture_KM;
    Line Line_Km, Line_temperatura;
    Label Label5;
    Shape Shape1_0;  // hub of the speedometer needle, "Shape1(0)"
    Image Image3;
    Picture Picture_Kw_2;
    Line Line_KW;
    Label Label6;
    Shape Shape2;
    Shape Freno_hidraulico;  // "Freno_hidráulico"
    Picture Picture_Kw;
    Label Label1;
    Picture Reloj_bateria;  // "Reloj_batería"
    Picture Reloj_deposito;
    Picture Escala_bat, Escala_fuel;
    Image Image4, Image5;  // fuel and battery icons
    Picture Pict_inclinacion;
    ControlArray<Image, 4> Img_pendiente;
    Label L_inclinacion;
    ControlArray<Image, 6> Cambio_indicador;
    Label Label17;  // clock
    Label Label22;  // power state
    Label Label14, Label_distancia, Label_V_media;  // trip labels
    Image Image12;  // Ready
    Image EV, Ev_Image;
    Image AC_auto, Plug_in;
    Shape Sin_bateria, Sin_combustible;
    Range Fuel_inicio, Bateria_inicio;

    // Button groups
    Shape Shape4, Shape5, Shape6;
    Label Label7, Label8, Label9;
    Button Programar_ensayo, Cancelar_ensayo, Ver_datos_ensayo, Grabar_pausa_datos;
    Label Label2, Label3, Label10;
    Button Command3, Pausa;
    Button Command4, Command5, Command6;
    Button Finalizar, Command1;
    Button Ejercicios;  // opens the guided exercises

    unsigned timer_changes = 0;  // of the four timers below
    Timer Timer1{timer_changes, "Timer1", 200};
    Timer Timer_freno_aceleracion{timer_changes, "Timer_freno_aceleracion", 100};
    Timer Cuenta_segundos{timer_changes, "Cuenta_segundos", 1000};
    Timer Muestreo_datos{timer_changes, "Muestreo_datos", 500};
};

}  // namespace velorin::ui
