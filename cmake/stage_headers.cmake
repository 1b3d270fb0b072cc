# Lays the public headers out under <out>/orvelbutton/ as a program sees them, installed or by add_subdirectory:
# those that the stub includes, directly or not, from under the roots, each at its path below its root, with
# every include of another header of this tree written relative to the including file. A program then reaches
# them through the one prefix (#include <orvelbutton/OrvelButton.h>) and needs no include folder of its own
# name that a header of its own could shadow or be shadowed by. Files already staged are rewritten only when
# they change, and files no longer public are removed.
# Set by the caller (cmake -P): compiler, include_dirs, stub, roots, out.
set(flags "")
foreach(dir IN LISTS include_dirs)
  list(APPEND flags "-I${dir}")
endforeach()
execute_process(COMMAND ${compiler} -std=c++20 -MM ${flags} "${stub}"
  OUTPUT_VARIABLE depends RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Cannot list the public headers: ${errors}")
endif()
# Make rule syntax: "target: dep dep \" with spaces in names escaped as "\ ".
string(REPLACE "\\ " "<space>" depends "${depends}")
string(REGEX REPLACE "^[^:]*:" "" depends "${depends}")
string(REPLACE "\\\n" " " depends "${depends}")
string(REGEX REPLACE "[ \t\r\n]+" ";" depends "${depends}")

# Writes `text` to `path` only where the file does not hold it already, so that what includes it is not rebuilt.
function(write_if_changed path text)
  set(current "")
  if(EXISTS "${path}")
    file(READ "${path}" current)
  endif()
  if(NOT current STREQUAL text)
    file(WRITE "${path}" "${text}")
  endif()
endfunction()

set(prefix "${out}/orvelbutton")
set(staged "")
foreach(file IN LISTS depends)
  string(REPLACE "<space>" " " file "${file}")
  if(file STREQUAL "" OR file STREQUAL stub)
    continue()
  endif()
  foreach(root IN LISTS roots)
    string(FIND "${file}" "${root}" at)
    if(at EQUAL 0)
      file(RELATIVE_PATH relative "${root}" "${file}")
      list(APPEND staged "${relative}")
      set(source_of_${relative} "${file}")
      break()
    endif()
  endforeach()
endforeach()

foreach(relative IN LISTS staged)
  file(READ "${source_of_${relative}}" text)
  get_filename_component(folder "${relative}" DIRECTORY)
  # #include "platform/x/y.h" of a staged header becomes "../x/y.h" (or whatever leads there from here).
  set(rewritten "")
  while(text MATCHES "#include \"([^\"]+)\"")
    set(target "${CMAKE_MATCH_1}")
    string(FIND "${text}" "#include \"${target}\"" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(LENGTH "#include \"${target}\"" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${text}" ${after} -1 text)
    list(FIND staged "${target}" known)
    if(known GREATER -1)
      file(RELATIVE_PATH target "${prefix}/${folder}" "${prefix}/${target}")
    endif()
    string(APPEND rewritten "${before}#include \"${target}\"")
  endwhile()
  string(APPEND rewritten "${text}")
  write_if_changed("${prefix}/${relative}" "${rewritten}")
endforeach()

# The entry header: what a program includes.
set(entry "// COrvelButton and the framework it runs on: what a program that uses the control includes.
#pragma once
#include \"platform/base/cxx20.h\"
#include \"control/OrvelButton.h\"
")
list(APPEND staged OrvelButton.h)
write_if_changed("${prefix}/OrvelButton.h" "${entry}")

file(GLOB_RECURSE present RELATIVE "${prefix}" "${prefix}/*")
foreach(relative IN LISTS present)
  list(FIND staged "${relative}" known)
  if(known EQUAL -1)
    file(REMOVE "${prefix}/${relative}")
  endif()
endforeach()
