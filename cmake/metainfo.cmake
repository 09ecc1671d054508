# Writes the software centres' entry from packaging/velorin.metainfo.xml.in.
#   cmake -DINPUT=<template> -DOUTPUT=<file> -DPROJECT_VERSION=<version> [-DWEBSITE=<https address>] -P metainfo.cmake
# A screenshot must be a web address, so the homepage and the screenshots
# come only with the address where the project publishes its pages; the
# screenshot is docs/screenshot-driving.png published under it.
set(VELORIN_METAINFO_WEB "")
if(WEBSITE)
  if(NOT WEBSITE MATCHES "^https?://")
    message(FATAL_ERROR "VELORIN_WEBSITE must be an http(s) address, not '${WEBSITE}'")
  endif()
  string(REGEX REPLACE "/+$" "" WEBSITE "${WEBSITE}")
  string(CONCAT VELORIN_METAINFO_WEB
    "\n  <url type=\"homepage\">${WEBSITE}</url>"
    "\n  <screenshots>"
    "\n    <screenshot type=\"default\">"
    "\n      <caption>Driving: the main window, the on-screen panel, the synoptic, the nomogram and the numeric values</caption>"
    "\n      <image type=\"source\" width=\"1420\" height=\"1060\">${WEBSITE}/docs/screenshot-driving.png</image>"
    "\n    </screenshot>"
    "\n  </screenshots>")
endif()
configure_file(${INPUT} ${OUTPUT} @ONLY)
