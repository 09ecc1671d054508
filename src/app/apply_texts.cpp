/*
 * Writes captions in the current language into the Trainer's windows and controls. Two constant
 * tables pair a window and control with the source of the text: a number looked up through the
 * Trainer, or a key into the program's own messages. apply_texts walks the number table, then the
 * key table, and hands each row to set_caption, which finds the window, has it created and stores
 * the text. The callbacks in t.events.texts_applied run last, over finished captions. Names are
 * plain strings matched at run time, so a control renamed elsewhere must be renamed here too.
 */
#include "app/apply_texts.h"

#include <stdexcept>
#include <string>

#include "app/event_table.h"
#include "app/trainer.h"
#include "present/synoptic_texts.h"
#include "texts/messages.h"

namespace velorin {

namespace {

struct FixedCaption {
    const char* window;
    const char* control;  // nullptr: the window's own caption
    // Looked up with t.text when the row is applied, so the table itself holds nothing that
    // depends on the language.
    int text;
};

// In window order; controls not listed keep the texts they are designed with.
constexpr FixedCaption kFixedCaptions[] = {
    {"Principal", "Finalizar", 94}, {"Principal", "Programar_ensayo", 2}, {"Principal", "Label2", 21},
    {"Principal", "Label3", 1}, {"Principal", "Command1", 106}, {"Principal", "Command4", 90},
    {"Principal", "Command6", 91}, {"Principal", "Command5", 92}, {"Principal", "Command3", 93},
    {"Principal", "Pausa", 64}, {"Principal", "Ver_datos_ensayo", 108}, {"Principal", "Cancelar_ensayo", 19},
    {"Principal", "Label7", 109}, {"Principal", "Label8", 110}, {"Principal", "Label9", 111},
    {"Principal", "Label10", 113}, {"Principal", "Grabar_pausa_datos", 126},
    {"Ensayo", "Velocidad", 47}, {"Ensayo", "Label1", 24}, {"Ensayo", "Label2", 78},
    {"Ensayo", "Carga_bateria", 46}, {"Ensayo", "Corriente_batería", 82}, {"Ensayo", "RPM_MG2", 38},
    {"Ensayo", "RPM_MG1", 55}, {"Ensayo", "PEDAL_FRENO", 48}, {"Ensayo", "PEDAL_ACELERADOR", 49},
    {"Ensayo", "Desnivel_terreno", 51}, {"Ensayo", "RPM_Motor", 50}, {"Ensayo", "Nwm_Motor", 100},
    {"Ensayo", "Voltaje_batería", 52}, {"Ensayo", "Recorrido", 84}, {"Ensayo", "Command2", 19},
    {"Ensayo", "Command1", 20}, {"Ensayo", "Posicion_cambio", 81}, {"Ensayo", nullptr, 112},
    {"grafico", "Command2", 27}, {"grafico", "Command4", 28}, {"grafico", "Label2", 21},
    {"grafico", "Label3", 1}, {"grafico", "Command1", 26}, {"grafico", "Command3", 44},
    {"grafico", nullptr, 131}, {"grafico", "Grabar_pausa_datos", 128},
    {"Graf_nomograma", nullptr, 91},
    {"Programar_recorrido", "Command1", 61}, {"Programar_recorrido", "Command_StartRecorrido", 63},
    {"Programar_recorrido", "Command_EndRecorrido", 31}, {"Programar_recorrido", "Command_Pause", 32},
    {"Programar_recorrido", "Command6", 33}, {"Programar_recorrido", "final_ensayo", 62},
    {"Programar_recorrido", "Command7", 93},
    {"Programar_recorrido", "Grabar_pausa_datos", 128},
    {"Tabla_recorrido", "Command1", 61}, {"Tabla_recorrido", "Command3", 107}, {"Tabla_recorrido", "Label1", 97},
    {"Tabla_recorrido", nullptr, 93}, {"Tabla_recorrido", "ChameleonBtn1", 125},
    {"Salidas_analógicas_1", "Label1", 46}, {"Salidas_analógicas_1", "Label2", 47},
    {"Salidas_analógicas_1", "Label3", 48}, {"Salidas_analógicas_1", "Label8", 49},
    {"Salidas_analógicas_1", "Label5", 55}, {"Salidas_analógicas_1", "Label6", 38},
    {"Salidas_analógicas_1", "Label7", 50}, {"Salidas_analógicas_1", "Label4", 51},
    {"Salidas_analógicas_1", "Label9", 52}, {"Salidas_analógicas_1", "Label10", 53},
    {"Salidas_analógicas_1", nullptr, 132}, {"Salidas_analógicas_1", "Label11", 132},
    {"Salidas_analógicas_1", "Command6", 33},
    {"Salidas_analógicas_2", "Label1", 46}, {"Salidas_analógicas_2", "Label2", 47},
    {"Salidas_analógicas_2", "Label3", 48}, {"Salidas_analógicas_2", "Label8", 49},
    {"Salidas_analógicas_2", "Label5", 55}, {"Salidas_analógicas_2", "Label6", 38},
    {"Salidas_analógicas_2", "Label7", 50}, {"Salidas_analógicas_2", "Label4", 51},
    {"Salidas_analógicas_2", "Label9", 52}, {"Salidas_analógicas_2", "Label10", 53},
    {"Salidas_analógicas_2", nullptr, 132}, {"Salidas_analógicas_2", "Label11", 132},
    {"Salidas_analógicas_2", "Command6", 33},
    {"Seleccion_recorridos", "Label12", 124}, {"Seleccion_recorridos", "Label11", 114},
    {"Seleccion_recorridos", "Command2", 19},
    {"sinoptico", "Command1", 33},
    {"Valores", "Command1", 33}, {"Valores", "Label18", 65}, {"Valores", "Label19", 66},
    {"Valores", "Label20", 67}, {"Valores", "Label21", 49}, {"Valores", "Label23", 48},
    {"Valores", "Label1", 68}, {"Valores", "Label2", 47}, {"Valores", "Label3", 50},
    {"Valores", "Label5", 55}, {"Valores", "Label6", 38}, {"Valores", "Label9", 73},
    {"Valores", "Label10", 74}, {"Valores", "Label8", 75}, {"Valores", "Label7", 69},
    {"Valores", "Label11", 70}, {"Valores", "Label12", 71}, {"Valores", "Label14", 72},
    {"Valores", "Label13", 76}, {"Valores", nullptr, 115},
    {"Informe_recorrido", "Cerrar", 33},
    {"Ejercicio", "Cerrar", 33}, {"Resultados_ejercicios", "Cerrar", 33},
};

// Controls the program adds to the designed windows take their captions from
// its own messages.
struct MessageCaption {
    const char* window;
    const char* control;  // nullptr: the window's own caption
    // Goes to message_text together with t.language; these texts do not pass through t.text_table.
    const char* key;
};

// Applied after kFixedCaptions, so a control listed in both tables would end with the text from
// here. The windows named here also have rows there, so they have been created by the time this
// table is walked. The synoptic's battery label has no row because its text needs the decimal
// separator as well as the language.
constexpr MessageCaption kMessageCaptions[] = {
    {"grafico", "Exportar_CSV", "test_csv_caption"},
    {"grafico", "Comparar", "compare_caption"},
    {"Informe_recorrido", nullptr, "route_report_title"},
    {"Informe_recorrido", "Guardar", "route_report_save"},
    {"Principal", "Ejercicios", "exercise_open"},
    {"Ejercicio", nullptr, "exercise_window_title"},
    {"Ejercicio", "Label_alumno", "exercise_student"},
    {"Ejercicio", "Comenzar", "exercise_start"},
    {"Ejercicio", "Abandonar", "exercise_give_up"},
    {"Ejercicio", "Finalizar_ejercicio", "exercise_finish"},
    {"Ejercicio", "Resultados", "exercise_results_button"},
    {"Resultados_ejercicios", nullptr, "exercise_results_title"},
    {"Resultados_ejercicios", "Exportar", "exercise_results_export"},
    // The synoptic's labels, over a picture that holds no text.
    {"sinoptico", "title", "synoptic_title"},
    {"sinoptico", "fuel", "synoptic_fuel"},
    {"sinoptico", "engine", "synoptic_engine"},
    {"sinoptico", "planetary_1", "synoptic_planetary_1"},
    {"sinoptico", "planetary_2", "synoptic_planetary_2"},
    {"sinoptico", "wheels", "synoptic_wheels"},
    {"sinoptico", "inverter", "synoptic_inverter"},
    {"sinoptico", "air_con", "synoptic_air_con"},
    {"sinoptico", "charger", "synoptic_charger"},
    {"sinoptico", "legend_mechanical", "synoptic_mechanical"},
    {"sinoptico", "legend_wiring", "synoptic_wiring"},
    {"sinoptico", "legend_discharging", "synoptic_discharging"},
    {"sinoptico", "legend_charging", "synoptic_charging"},
};

// Replaces whatever caption was there, so running the tables again is enough to change the
// wording. An unknown name is treated as a programming error: it throws, and since nothing here
// catches it, the rows already applied keep their new captions and the later ones are not reached.
void set_caption(Trainer& t, const char* window, const char* control, const std::string& text) {
    ui::WindowModel* w = t.window(window);
    if (!w) throw std::logic_error(std::string("apply_texts: no window ") + window);
    // Reached once per row, so create_window is called again for windows that already exist and
    // has to tolerate that.
    create_window(t, *w);
    // Returning here keeps a null control away from the lookup and from the error text below,
    // where appending a null pointer to a string would be undefined.
    if (!control) {
        w->caption = text;
        return;
    }
    ui::Control* c = w->find(control);
    if (!c) throw std::logic_error(std::string("apply_texts: no control ") + window + "." + control);
    c->caption = text;
}

}  // namespace

void apply_texts(Trainer& t) {
    // Must come before the loops, whose number lookups need the table filled.
    t.text_table = TextTable::built_in();
    for (const FixedCaption& fixed : kFixedCaptions) set_caption(t, fixed.window, fixed.control, t.text(fixed.text));
    for (const MessageCaption& own : kMessageCaptions)
        set_caption(t, own.window, own.control, message_text(own.key, t.language));
    // Set on its own because the text takes two inputs, the language and the regional decimal
    // separator; a change of either makes this caption out of date.
    set_caption(t, "sinoptico", "battery", synoptic_battery_caption(t.language, t.decimal_separator()));
    // Kept last so that a callback can replace a caption set from the tables; run any earlier, its
    // text could be overwritten by a later row. Callbacks run in the order they were added.
    for (auto written : t.events.texts_applied) written(t);
}

}  // namespace velorin
