# A Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME medaldex)
set(CPACK_PACKAGE_VENDOR "MEDALDEX")
set(CPACK_PACKAGE_CONTACT "MEDALDEX maintainers <maintainers@medaldex.example>")

# The Games the database of this build holds: 1896 to the last Games held up to
# MEDALDEX_LAST_GAMES, within the source's years (to 2014). The Summer Games came every four
# years from 1896 but for 1916, 1940 and 1944; from 1994 the Winter Games fall in between.
set(_medaldex_last ${MEDALDEX_LAST_GAMES})
if(_medaldex_last GREATER 2014)
  set(_medaldex_last 2014)
endif()
math(EXPR _medaldex_summer "${_medaldex_last} - (${_medaldex_last} - 1896) % 4")
while(_medaldex_summer EQUAL 1916 OR _medaldex_summer EQUAL 1940 OR _medaldex_summer EQUAL 1944)
  math(EXPR _medaldex_summer "${_medaldex_summer} - 4")
endwhile()
set(_medaldex_held ${_medaldex_summer})
if(_medaldex_last GREATER_EQUAL 1994)
  math(EXPR _medaldex_winter "${_medaldex_last} - (${_medaldex_last} - 1994) % 4")
  if(_medaldex_winter GREATER _medaldex_held)
    set(_medaldex_held ${_medaldex_winter})
  endif()
endif()
set(MEDALDEX_GAMES_HELD "1896-${_medaldex_held}")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Olympic results ${MEDALDEX_GAMES_HELD} by key words, from a terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "MEDALDEX looks up the medal winners of the Olympic Games ${MEDALDEX_GAMES_HELD} by\n\
key words. It has a fast finder for text files (sft), a help browser\n\
listing every key word (mdxhelp), a launcher (mdx), the database builder\n\
(mdx-build-db) and the database itself.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The completion of mdx is loaded by bash-completion.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
set(CPACK_STRIP_FILES ON)
# Everything the plain install holds, and the files meant only for the package.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/;${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
include(CPack)
