# The menu entry's Exec value for binaries at awkward paths: quoted whole,
# with what is special inside quotes escaped once for the quoting and once
# more for the desktop file's string escapes, and % doubled.
#
#   cmake -DSOURCE_ROOT=… -P 启动命令Test.cmake

cmake_minimum_required(VERSION 3.25)
include("${SOURCE_ROOT}/dist/DesktopExec.cmake")

# path | expected value, as the file holds it
set(cases
  "/usr/bin/gelhold|\"/usr/bin/gelhold\""
  "/home/a b/.local/bin/gelhold|\"/home/a b/.local/bin/gelhold\""
  "/opt/\"q\"/gelhold|\"/opt/\\\\\"q\\\\\"/gelhold\""
  "/opt/$HOME/gelhold|\"/opt/\\\\$HOME/gelhold\""
  "/opt/`x`/gelhold|\"/opt/\\\\`x\\\\`/gelhold\""
  "/opt/back\\slash/gelhold|\"/opt/back\\\\\\\\slash/gelhold\""
  "/opt/100%/gelhold|\"/opt/100%%/gelhold\""
)
set(failures "")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} binary)
  math(EXPR rest "${bar} + 1")
  string(SUBSTRING "${case}" ${rest} -1 expected)
  gelhold_desktop_exec("${binary}" exec)
  if(NOT exec STREQUAL expected)
    string(APPEND failures "\n  ${binary}: ${exec}, expected ${expected}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Exec values:${failures}")
endif()
