# The Windows installation of the program with Qt, under one prefix (the MSI
# of scripts/package-windows puts it under Program Files\Velorin):
#   bin\            the programs, Qt's DLLs, the C++ runtime's DLLs, qt.conf,
#                   Qt's plugins (bin\plugins) and the fonts (bin\fonts)
#   bin\x86\        the 32-bit velorin-panel-host.exe, when it was built
#   share\velorin\  the defaults and the help
#   translations\   Qt's translations of its dialogs
set(VELORIN_WINDOWS_I686_HOST "" CACHE FILEPATH "the 32-bit velorin-panel-host.exe to install beside the 64-bit one")

# The DLLs of the compiler's runtime that Qt's DLLs and ours share.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  install(FILES ${path} DESTINATION bin COMPONENT ${VELORIN_INSTALL_COMPONENT})
endforeach()

install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg Qt6::PrintSupport
  RUNTIME DESTINATION bin COMPONENT ${VELORIN_INSTALL_COMPONENT})
install(FILES packaging/windows/qt.conf DESTINATION bin COMPONENT ${VELORIN_INSTALL_COMPONENT})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION bin/plugins/platforms
  COMPONENT ${VELORIN_INSTALL_COMPONENT})
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION bin/plugins/styles
  COMPONENT ${VELORIN_INSTALL_COMPONENT})
if(VELORIN_WINDOWS_I686_HOST)
  install(PROGRAMS ${VELORIN_WINDOWS_I686_HOST} DESTINATION bin/x86 COMPONENT ${VELORIN_INSTALL_COMPONENT})
endif()

# The artwork's font, which Windows lacks, and the one with Arial's metrics
# for a system without Arial, from this machine's Debian packages; also in
# the build tree beside velorin.exe, which runs from there as installed.
set(VELORIN_WINDOWS_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf /usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf)
install(FILES ${VELORIN_WINDOWS_FONTS} DESTINATION bin/fonts COMPONENT ${VELORIN_INSTALL_COMPONENT})
add_custom_target(velorin_windows_fonts ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELORIN_WINDOWS_FONTS} ${CMAKE_BINARY_DIR}/fonts
  COMMENT "Copying the fonts beside velorin.exe")

# Qt's translations of its dialogs (scripts/build-windows-qt puts Debian's
# in the prefix), outside share\velorin, which is copied to every user.
install(DIRECTORY ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/ DESTINATION translations
  COMPONENT ${VELORIN_INSTALL_COMPONENT})
