/*
 * Hides the closing window, also clearing the nomogram's created flag, and then has show_window
 * bring Principal back.
 */
#include "app/display_windows.h"

#include "app/trainer.h"

namespace velorin {

void sinoptico_Command1_Click(Trainer& t) {
    t.sinoptico.visible = false;
    show_window(t, t.principal);
}

void Graf_nomograma_Unload(Trainer& t) {
    t.graf_nomograma.visible = false;
    t.graf_nomograma.created = false;
    show_window(t, t.principal);
}

}  // namespace velorin
