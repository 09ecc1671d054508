# Cross-compiling for Windows with Debian's MinGW-w64 (posix threads, for
# std::thread and the C++ runtime's locks); included by mingw-w64-x86_64.cmake
# and mingw-w64-i686.cmake, which name the processor.
# The libraries built from source (libxlsxwriter, GoogleTest) are looked up
# in VELORIN_WINDOWS_DEPS, and Qt for Windows (scripts/build-windows-qt) in
# VELORIN_WINDOWS_QT, before the toolchain's own folder.
set(CMAKE_SYSTEM_NAME Windows)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELORIN_WINDOWS_DEPS VELORIN_WINDOWS_QT)
set(VELORIN_MINGW_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)

set(CMAKE_C_COMPILER ${VELORIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELORIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELORIN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH ${VELORIN_WINDOWS_DEPS} ${VELORIN_WINDOWS_QT} /usr/${VELORIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Never the build machine's own .pc files, also when there are no deps yet
# (Qt's own cross build).
if(VELORIN_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} "${VELORIN_WINDOWS_DEPS}/lib/pkgconfig")
else()
  set(ENV{PKG_CONFIG_LIBDIR} "/usr/${VELORIN_MINGW_TRIPLE}/lib/pkgconfig")
endif()
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# How the C++ runtime is linked is the project's choice (CMakeLists.txt): one
# runtime for a whole process, shared with Qt's DLLs when there is Qt.
