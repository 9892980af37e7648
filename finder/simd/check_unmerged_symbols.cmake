# Fails where one of OBJECTS (separated by |) defines a weak function, one that the linker
# merges with other units' copies of it: what an inline function or a template built on a type
# with external linkage gets. From a unit built for a wider instruction set, the copy kept
# could be the one every unit calls, on processors without that set. (Weak objects, such as
# the compiler's reference to the exception personality, hold no code and are left alone.)
string(REPLACE "|" ";" objects "${OBJECTS}")
set(merged "")
foreach(object IN LISTS objects)
  execute_process(COMMAND ${NM} --defined-only ${object}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${object}")
  endif()
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]* W (.*)$")
      list(APPEND merged "${object}: ${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
if(merged)
  list(JOIN merged "\n" text)
  message(FATAL_ERROR "symbols the linker may take from another unit:\n${text}")
endif()
