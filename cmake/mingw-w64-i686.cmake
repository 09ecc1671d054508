# 32-bit Windows, for velorin-panel-host beside a 32-bit driver library:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DVELORIN_PANEL_HOST_ONLY=ON ...
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
