#include "routes/route_events.h"

#include "app/event_table.h"
#include "app/trainer.h"
#include "routes/route_chooser.h"
#include "routes/route_editor.h"
#include "routes/loaded_route.h"
#include "routes/route_files.h"
#include "routes/route_report.h"
#include "routes/route_run.h"

namespace velorin {

// The route windows' handlers (Programar_recorrido, Tabla_recorrido,
// Seleccion_recorridos), and the main window's Pausa, which pauses the whole
// simulation as the route window's twin does.
void add_route_events(EventRegistry& r) {
    r.controls["Programar_recorrido.Command_StartRecorrido"].click = start_route;
    r.controls["Programar_recorrido.Command_Pause"].click = pause_or_resume;
    r.controls["Programar_recorrido.Command_EndRecorrido"].click = end_route;
    r.controls["Programar_recorrido.Command6"].click = Programar_recorrido_Command6_Click;
    r.controls["Programar_recorrido.Command7"].click = Programar_recorrido_Command7_Click;
    r.controls["Programar_recorrido.Command1"].click = Programar_recorrido_Command1_Click;
    r.controls["Principal.Pausa"].click = pause_or_resume;
    r.controls["Informe_recorrido.Guardar"].click = Informe_recorrido_Guardar_Click;
    r.controls["Informe_recorrido.Cerrar"].click = Informe_recorrido_Cerrar_Click;

    r.windows["Tabla_recorrido"].load = Tabla_recorrido_Load;
    r.controls["Tabla_recorrido.N_tramos"].change = N_tramos_Change;
    r.controls["Tabla_recorrido.MSFlexGrid1"].key = MSFlexGrid1_KeyPress;
    r.controls["Tabla_recorrido.MSFlexGrid1"].mouse_down = MSFlexGrid1_MouseDown;
    r.controls["Tabla_recorrido.Command1"].click = Tabla_recorrido_Command1_Click;
    r.controls["Tabla_recorrido.ChameleonBtn1"].click = save_student_route;
    r.controls["Tabla_recorrido.Command3"].click = Tabla_recorrido_Command3_Click;

    // Entries 1..5 and the student route (Label12) answer choices 1..6; the
    // click areas Label6..Label10 open route files 1..5 in the text editor.
    for (int route = 1; route <= 5; ++route) {
        r.controls["Seleccion_recorridos.Label" + std::to_string(route)].click = [route](Trainer& t) {
            choose_route(t, route);
        };
        r.controls["Seleccion_recorridos.Label" + std::to_string(route + 5)].click = [route](Trainer& t) {
            edit_route_file(t, route);
        };
    }
    r.controls["Seleccion_recorridos.Label12"].click = [](Trainer& t) { choose_route(t, kStudentRouteChoice); };
    r.controls["Seleccion_recorridos.Command2"].click = [](Trainer& t) { choose_route(t, 0); };
    r.windows["Seleccion_recorridos"].unload = Seleccion_recorridos_Unload;
    // After the panel scan, the route's progress; after the powertrain step,
    // the report's accounts of the segment driven.
    r.timers["Timer1"].push_back(route_progress);
    r.timers["Timer_freno_aceleracion"].push_back(account_route_step);
    // The route window's title and the chooser name the route loaded.
    r.texts_applied.push_back(show_loaded_route);
}

}  // namespace velorin
