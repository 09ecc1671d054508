#pragma once
// The synoptic window's moving parts.

#include "present/pending_displays.h"
#include "present/snapshot.h"

namespace velorin {

// Animates the three machines, writes their speed labels and the nomogram's
// mode, and shows the road gradient on Valores and on the slope box.
void imagenes_dinamicas(const Snapshot& s, ui::GrafNomograma& nomogram, PendingDisplays& pending);

}  // namespace velorin
