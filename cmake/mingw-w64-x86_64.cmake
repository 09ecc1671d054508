# 64-bit Windows: everything without Qt, and the tests under Wine.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVELORIN_WINDOWS_DEPS=<prefix> -DVELORIN_GUI=OFF ...
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
