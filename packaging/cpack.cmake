# A Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME medaldex)
set(CPACK_PACKAGE_VENDOR "MEDALDEX")
set(CPACK_PACKAGE_CONTACT "MEDALDEX maintainers <maintainers@medaldex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Olympic results 1896-1984 by key words, from a terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "MEDALDEX looks up the medal winners of the Olympic Games 1896-1984 by\n\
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
