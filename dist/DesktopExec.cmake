# The Exec value of the menu entry for a binary at an absolute path: quoted,
# so that a prefix with spaces works, with the characters that are special
# inside quotes escaped, and every backslash doubled once more, because the
# desktop file's string escapes are undone before its quoting.
function(gelhold_desktop_exec binary out)
  if(binary MATCHES "[\n\r\t]")
    message(FATAL_ERROR "menu entry: the binary's path \"${binary}\" holds a line break or a tab, "
      "which a desktop file's Exec cannot hold")
  endif()
  string(REGEX REPLACE "([\\\"`$\\\\])" "\\\\\\1" quoted "${binary}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  # A lone % would be read as a field code (%f, %u …).
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()
