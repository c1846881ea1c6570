# PDF documents (the invoices) and the reports' charts are drawn with cairo and
# pango, found through pkg-config. Without them, or with the option off,
# the programs build all the same and the document commands say what to
# install. Included once, from the top CMakeLists.txt; a library not found
# is looked for again at the next configure.
#
# Gives BILLETTERIE_DOCUMENTS (ON only when found) and, when ON, the
# imported target PkgConfig::PANGOCAIRO (pangocairo, cairo's PDF, SVG and
# PNG output, fontconfig for the teardown at exit).
option(BILLETTERIE_DOCUMENTS "PDF documents with cairo and pango" ON)
if(BILLETTERIE_DOCUMENTS)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(PANGOCAIRO QUIET IMPORTED_TARGET pangocairo cairo-pdf cairo-svg cairo-png
                      fontconfig)
  endif()
  if(PANGOCAIRO_FOUND)
    message(STATUS "Documents: cairo and pango found, PDF documents on")
  else()
    message(STATUS "Documents: cairo and pango not found (Debian: libcairo2-dev libpango1.0-dev), no PDF documents")
    set(BILLETTERIE_DOCUMENTS OFF)
  endif()
endif()
