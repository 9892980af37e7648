# The tools that project() needs, checked before it where CMake would otherwise stop with a
# long report of its own: the configure ends at the first one missing, with one line that
# names its Debian package and the script that installs them all (medaldex_missing, which
# libraries.cmake uses too).
function(medaldex_missing what package)
  message(FATAL_ERROR "${what} missing: install ${package}, or run bash .ci/install-deps")
endfunction()

if(CMAKE_GENERATOR MATCHES "Ninja" AND NOT CMAKE_MAKE_PROGRAM)
  find_program(MEDALDEX_NINJA NAMES ninja-build ninja)
  if(NOT MEDALDEX_NINJA)
    medaldex_missing(Ninja ninja-build)
  endif()
endif()
if(NOT CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
  find_program(MEDALDEX_CXX NAMES c++ g++ clang++)
  if(NOT MEDALDEX_CXX)
    medaldex_missing("C++ compiler" g++)
  endif()
endif()
