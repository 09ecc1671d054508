#pragma once
// Where the Route came from: the file it was loaded from (one of the five
// predefined routes or the student route) or a random table, and whether it
// was edited since (Route::choice, Route::changed). The route window's title, the chooser and the route
// report name it, so a class can see which route it drives.

#include <filesystem>
#include <string>

namespace velorin {

class Trainer;

// The table now holds route `choice` (0: a random table) as loaded.
void note_route_loaded(Trainer& t, int choice);
// The table now holds the route file `path` as loaded: one of the six
// choices' files, or another file of the data folder.
void note_route_file_loaded(Trainer& t, const std::filesystem::path& path);
// A cell of the table was edited.
void note_route_changed(Trainer& t);

// "Recorrido1.txt (ciudad)", "Recorrido alumno.txt", "recorrido aleatorio",
// with ", modificado" after an edit, in the chosen language.
std::string loaded_route_name(const Trainer& t);

// The route window's title and the chooser's name the file loaded (a random
// table keeps the windows' own titles); the chooser's entries 1..5 say what
// kind of drive each predefined route is.
void show_loaded_route(Trainer& t);

}  // namespace velorin
