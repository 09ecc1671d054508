# Test double of the device's driver library. DriverDevice dlopen()s it by
# full path, and the tests open the same file to reach its control functions.
# It keeps the build's sanitizer flags: every process that loads it (the test
# binaries and the program they launch) is built with the same flags.
add_library(velorin_stub_driver SHARED ${CMAKE_CURRENT_SOURCE_DIR}/panel/stub_driver.c)
set_target_properties(velorin_stub_driver PROPERTIES
  C_STANDARD 11
  C_STANDARD_REQUIRED ON
  C_EXTENSIONS OFF)
