# Cross-compiling for Windows with Debian's MinGW-w64 (posix threads, for
# std::thread and the C++ runtime's locks); included by mingw-w64-x86_64.cmake
# and mingw-w64-i686.cmake, which name the processor.
# The libraries built from source (libxlsxwriter, GoogleTest) are looked up
# in VELORIN_WINDOWS_DEPS before the toolchain's own folder.
set(CMAKE_SYSTEM_NAME Windows)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELORIN_WINDOWS_DEPS)
set(VELORIN_MINGW_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)

set(CMAKE_C_COMPILER ${VELORIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELORIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELORIN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH ${VELORIN_WINDOWS_DEPS} /usr/${VELORIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${VELORIN_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# One file per program: the C and C++ runtimes, the thread library and zlib
# go into the executable, so nothing has to be found beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
