/*
 * Connects the test windows, their buttons and the sampling timer to their handlers by filling the
 * registry it is given; no handler runs here. Controls are found by a "Window.Control" key, so a
 * key has to match the window's and control's names exactly. Timer handlers and shutdown steps are
 * appended to lists, while window and control entries are assigned and replace an earlier one.
 */
#include "recording/recording_events.h"

#include "app/event_table.h"
#include "recording/keep_unexported.h"
#include "recording/comparison.h"
#include "recording/control.h"
#include "recording/csv_export.h"
#include "recording/data_window.h"
#include "recording/workbook_export.h"
#include "recording/sampling.h"
#include "recording/setup.h"

namespace velorin {

// The test windows' handlers (Ensayo, grafico, the recording buttons).
void add_recording_events(EventRegistry& r) {
    r.windows["Ensayo"] = {Ensayo_Load, Ensayo_Unload};
    r.controls["Ensayo.Command1"].click = Ensayo_Command1_Click;
    r.controls["Ensayo.Command2"].click = Ensayo_Command2_Click;

    r.controls["Principal.Programar_ensayo"].click = Programar_ensayo_Click;
    r.controls["Principal.Cancelar_ensayo"].click = Cancelar_ensayo_Click;
    r.controls["Principal.Ver_datos_ensayo"].click = Ver_datos_ensayo_Click;
    // One handler serves the same button on three windows, under keys such as
    // "grafico.Grabar_pausa_datos".
    for (const char* window : {"Principal", "Programar_recorrido", "grafico"})
        r.controls[std::string(window) + ".Grabar_pausa_datos"].click = Grabar_pausa_datos_Click;
    r.timers["Muestreo_datos"].push_back(Muestreo_datos_Timer);

    r.windows["grafico"] = {grafico_Load, grafico_Unload};
    r.controls["grafico.Pict1"].mouse_down = grafico_Pict1_MouseDown;
    r.controls["grafico.Pict1"].key = grafico_Pict1_KeyDown;
    r.controls["grafico.MSFlexGrid1"].mouse_down = grafico_MSFlexGrid1_MouseDown;
    r.controls["grafico.Command1"].click = grafico_Command1_Click;
    r.controls["grafico.Command2"].click = grafico_Command2_Click;
    r.controls["grafico.Command3"].click = grafico_Command3_Click;
    r.controls["grafico.Command4"].click = grafico_Command4_Click;
    r.controls["grafico.Exportar_CSV"].click = grafico_Exportar_CSV_Click;
    r.controls["grafico.Comparar"].click = grafico_Comparar_Click;
    // A test nobody exported is kept while its table is whole.
    r.shutting_down.push_back([](Trainer& t) -> std::optional<ShutdownNote> {
        // With nothing to keep there is no note. A failed save still gives one, with the error
        // icon, so the user learns that the test was not stored.
        const auto kept = keep_unexported_test(t);
        if (!kept) return std::nullopt;
        return ShutdownNote{kept->message, kept->saved ? MessageIcon::Information : MessageIcon::Error};
    });
}

}  // namespace velorin
