# Compiles a one-line source that includes HEADER the way a file of LAYER is
# compiled (its command in the build's compile database, include folders and
# all), and checks that the build refuses a header of a layer above or
# beside it and takes one of a layer below.
#   cmake -DDB=compile_commands.json -DSRC=<source>/src -DWORK=<folder> -P includes_across_layers.cmake

# LAYER|HEADER|what the build must do with it
set(cases
  "texts|sim/simulation_state.h|refuse"
  "texts|sim/rounding.h|refuse"
  "sim|texts/powers_of_ten.h|refuse"
  "session|sim/rounding.h|take"
  "sim|texts/messages.h|refuse"
  "sim|app/trainer.h|refuse"
  "ui|present/snapshot.h|refuse"
  "present|app/trainer.h|refuse"
  "present|models/route.h|refuse"
  "present|sim/simulation_state.h|take"
  "models|present/snapshot.h|refuse"
  "app|recording/sampling.h|refuse"
  "recording|routes/route_run.h|refuse"
  "recording|app/trainer.h|take"
  "routes|exercises/exercise_control.h|refuse"
  "exercises|session/program_events.h|refuse"
  "session|cli/sim_runner.h|refuse"
  "session|exercises/exercise_control.h|take"
  "panel_host|app/trainer.h|refuse"
  "panel_host|sim/simulation_state.h|refuse"
  "panel_host|panel/host_protocol.h|take")

# The compiler's own words, to tell a missing header from other faults.
set(ENV{LC_ALL} C)
set(ENV{LANGUAGE} "")

file(READ "${DB}" db)
string(JSON entries LENGTH "${db}")
math(EXPR last "${entries} - 1")
file(MAKE_DIRECTORY "${WORK}")

# The compile command and folder of the first file of `layer`.
function(command_of layer out_command out_directory)
  foreach(i RANGE ${last})
    string(JSON file GET "${db}" ${i} file)
    # Compared as text: the checkout's path may hold regex characters.
    string(LENGTH "${SRC}/${layer}/" prefix_length)
    string(SUBSTRING "${file}" 0 ${prefix_length} prefix)
    string(SUBSTRING "${file}" ${prefix_length} -1 name)
    if(prefix STREQUAL "${SRC}/${layer}/" AND name MATCHES "^[^/]+\\.cpp$")
      string(JSON command GET "${db}" ${i} command)
      string(JSON directory GET "${db}" ${i} directory)
      set(${out_command} "${command}" PARENT_SCOPE)
      set(${out_directory} "${directory}" PARENT_SCOPE)
      set(source "${file}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no file of src/${layer} in ${DB}")
endfunction()

set(failures "")
set(n 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 layer)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  command_of(${layer} command directory)
  math(EXPR n "${n} + 1")
  set(probe "${WORK}/probe_${n}.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\n")

  # The same compiler and flags, on the probe, checked only.
  separate_arguments(arguments UNIX_COMMAND "${command}")
  set(probe_arguments "")
  set(skip_next FALSE)
  foreach(argument ${arguments})
    if(skip_next)
      set(skip_next FALSE)
    elseif(argument STREQUAL "-o" OR argument STREQUAL "-MF" OR argument STREQUAL "-MT")
      set(skip_next TRUE)
    elseif(argument STREQUAL source)
      list(APPEND probe_arguments "${probe}")
    elseif(NOT argument STREQUAL "-c" AND NOT argument MATCHES "^-M")
      list(APPEND probe_arguments "${argument}")
    endif()
  endforeach()
  list(APPEND probe_arguments -fsyntax-only)
  execute_process(COMMAND ${probe_arguments} WORKING_DIRECTORY "${directory}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

  if(expected STREQUAL "refuse")
    if(result EQUAL 0)
      string(APPEND failures "  ${layer} includes ${header}, a layer it must not see\n")
    elseif(NOT output MATCHES "No such file")
      string(APPEND failures "  ${layer} with ${header} failed for another reason:\n${output}\n")
    endif()
  elseif(NOT result EQUAL 0)
    string(APPEND failures "  ${layer} cannot include ${header}, a layer below it:\n${output}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The layers' include folders let through or refuse the wrong headers:\n${failures}")
endif()
message(STATUS "${n} includes across the layers taken or refused as the layers say")
