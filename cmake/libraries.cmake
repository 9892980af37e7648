# The libraries, found once, after project(), each ending the configure with one line where it
# is missing (medaldex_missing, build_tools.cmake): ncursesw as the target mdx_ncursesw, with
# its wide-character interface; GoogleTest where the tests are built.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(NCURSESW QUIET IMPORTED_TARGET ncursesw)
endif()
add_library(mdx_ncursesw INTERFACE)
if(NCURSESW_FOUND)
  target_link_libraries(mdx_ncursesw INTERFACE PkgConfig::NCURSESW)
else()
  find_path(MEDALDEX_CURSES_HEADER curses.h PATH_SUFFIXES ncursesw)
  find_library(MEDALDEX_NCURSESW ncursesw)
  if(NOT MEDALDEX_CURSES_HEADER OR NOT MEDALDEX_NCURSESW)
    medaldex_missing(ncursesw libncurses-dev)
  endif()
  find_library(MEDALDEX_TINFO NAMES tinfow tinfo)
  target_include_directories(mdx_ncursesw INTERFACE ${MEDALDEX_CURSES_HEADER})
  target_link_libraries(mdx_ncursesw INTERFACE ${MEDALDEX_NCURSESW}
                        $<$<BOOL:${MEDALDEX_TINFO}>:${MEDALDEX_TINFO}>)
endif()
target_compile_definitions(mdx_ncursesw INTERFACE _XOPEN_SOURCE_EXTENDED NCURSES_WIDECHAR=1)

if(MEDALDEX_TESTS)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    medaldex_missing(GoogleTest libgtest-dev)
  endif()
endif()
