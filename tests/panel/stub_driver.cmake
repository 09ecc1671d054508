# Test doubles of the device's driver library, loaded by velorin-panel-host:
# one with all five functions, one without GetErrorString. They keep the
# build's sanitizer flags: every process that loads them (the host the tests
# and the program start) is built with the same flags.
add_library(velorin_stub_driver SHARED ${CMAKE_CURRENT_LIST_DIR}/stub_driver.c)
add_library(velorin_stub_driver_incomplete SHARED ${CMAKE_CURRENT_LIST_DIR}/stub_driver.c)
target_compile_definitions(velorin_stub_driver_incomplete PRIVATE STUB_WITHOUT_ERROR_STRING)
set_target_properties(velorin_stub_driver velorin_stub_driver_incomplete PROPERTIES
  C_STANDARD 11
  C_STANDARD_REQUIRED ON
  C_EXTENSIONS OFF)
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  # A 32-bit driver exports its __stdcall functions by their plain names
  # (EAnalogIn, not EAnalogIn@24), as the host asks GetProcAddress for them.
  target_link_options(velorin_stub_driver PRIVATE -Wl,--kill-at)
  target_link_options(velorin_stub_driver_incomplete PRIVATE -Wl,--kill-at)
endif()

# A host that answers with bytes of no known format.
add_executable(velorin_garbling_host ${CMAKE_CURRENT_LIST_DIR}/garbling_host.c)
