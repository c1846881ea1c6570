# The SQLite copy of the data (billetterie-donnees exporter --sqlite), with
# the SQLite library. Without it (Debian: libsqlite3-dev), or with the
# option off, the programs build all the same and the command says what to
# install. Included once, from the top CMakeLists.txt, so that the tests
# see it too; -DCMAKE_DISABLE_FIND_PACKAGE_SQLite3=ON also turns it off.
#
# Gives BILLETTERIE_SQLITE (ON only when found) and, when ON, the imported
# target SQLite::SQLite3.
option(BILLETTERIE_SQLITE "exporter --sqlite with the SQLite library" ON)
if(BILLETTERIE_SQLITE)
  find_package(SQLite3)
endif()
if(BILLETTERIE_SQLITE AND SQLite3_FOUND)
  message(STATUS "SQLite: ${SQLite3_LIBRARIES}, exporter --sqlite on")
else()
  message(STATUS "SQLite: not found (Debian: libsqlite3-dev), no exporter --sqlite")
  set(BILLETTERIE_SQLITE OFF)
endif()
