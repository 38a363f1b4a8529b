# Compiles a file that includes HEADER as a file of a target would be: in the
# folder of the target's first source (so the search beside the including
# file is the one its own files get), with the target's include directories
# and definitions. Passes when the header is seen exactly as SEEN says.
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${SOURCE_ROOT}/${HEADER}")
  message(FATAL_ERROR "${HEADER} is not a header of the tree; the case proves nothing")
endif()

string(REPLACE "|" ";" sources "${SOURCES}")
list(GET sources 0 first)
cmake_path(ABSOLUTE_PATH first BASE_DIRECTORY "${TARGET_DIR}")
cmake_path(GET first PARENT_PATH folder)

set(arguments ${STANDARD} -fsyntax-only)
string(REPLACE "|" ";" includes "${INCLUDES}")
list(REMOVE_DUPLICATES includes)
foreach(directory IN LISTS includes)
  list(APPEND arguments "-I${directory}")
endforeach()
string(REPLACE "|" ";" definitions "${DEFINITIONS}")
foreach(definition IN LISTS definitions)
  list(APPEND arguments "-D${definition}")
endforeach()

# The file arrives on standard input: the compiler then searches quoted
# includes first in the working folder, the target's own.
string(MD5 name "${folder}${HEADER}")
set(probe "${CMAKE_CURRENT_BINARY_DIR}/include_probe_${name}.cpp")
file(WRITE "${probe}" "#include \"${HEADER}\"\n")
execute_process(
  COMMAND "${COMPILER}" ${arguments} -x c++ -
  INPUT_FILE "${probe}"
  WORKING_DIRECTORY "${folder}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
file(REMOVE "${probe}")

string(FIND "${output}" "${HEADER}: No such file or directory" gcc_missing)
string(FIND "${output}" "'${HEADER}' file not found" clang_missing)
if(SEEN STREQUAL "yes")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "a file in ${folder} should compile with ${HEADER}:\n${output}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "a file in ${folder} sees ${HEADER}, which its target must not see")
elseif(gcc_missing EQUAL -1 AND clang_missing EQUAL -1)
  message(FATAL_ERROR "${HEADER} failed for another reason than not being seen:\n${output}")
endif()
