# The two ways round the include directories, refused by reading the
# sources: a path that climbs out of the including file's folder
# ("../explore/主页.h") is found beside it whatever its target sees, and SDL's
# headers sit in a system folder that a longer path ("SDL2/SDL.h") reaches
# from anywhere. Besides the platform, only its own tests and the benchmarks
# (whose baselines are SDL alone) see SDL. Fails naming every file and line.
cmake_minimum_required(VERSION 3.25)

set(include "^[ \t]*#[ \t]*include[ \t]*[\"<]")
set(found "")
foreach(folder IN ITEMS framework model battle manage explore app tests bench fuzz tools)
  file(GLOB_RECURSE files "${SOURCE_ROOT}/${folder}/*.h" "${SOURCE_ROOT}/${folder}/*.hpp"
    "${SOURCE_ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${SOURCE_ROOT}" OUTPUT_VARIABLE shown)
    file(STRINGS "${file}" lines ENCODING UTF-8 REGEX "${include}\\.\\./")
    foreach(line IN LISTS lines)
      string(APPEND found "\n  ${shown}: ${line} (write the path from the project root)")
    endforeach()
    if(NOT shown MATCHES "^(framework/platform|tests/platform|bench)/")
      file(STRINGS "${file}" lines ENCODING UTF-8 REGEX "${include}(SDL2/)?SDL[_.]")
      foreach(line IN LISTS lines)
        string(APPEND found "\n  ${shown}: ${line} (only framework/platform sees SDL)")
      endforeach()
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes that get round the arrows:${found}")
endif()
