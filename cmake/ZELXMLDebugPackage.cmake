# The Debian package, made from the install rules: `cpack -G DEB` in a release build
# folder writes zelxmldebug_VERSION_ARCH.deb, installing under /usr.
set(CPACK_PACKAGE_NAME zelxmldebug)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZELXMLDebug")
set(CPACK_PACKAGE_CONTACT "ZELXMLDebug maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tracing layer for a component-based XML toolkit on libxml2 and libxslt")
set(CPACK_PACKAGE_DESCRIPTION
  "Debug variants of the toolkit's entry objects hold the real objects, forward every call and print a readable trace of it; with ZELXML_TRACE=1 the toolkit's loader hands them out, with no change to the program. Includes the toolkit libraries, their headers, CMake package and pkg-config files, the debug module and the zelxmltrace tool.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The binaries without their debugging sections (a RelWithDebInfo build's are most of
# their size).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# The libraries' own dependencies, as dpkg-shlibdeps finds them (libxml2, libxslt1.1,
# libc6, libstdc++6...), our own libraries resolved inside the package; the shlibs file
# lets packages built against this one depend on it the same way.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# The CMake package finds libxml2 and libxslt again (find_dependency), which takes
# their development files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxml2-dev, libxslt1-dev")
include(CPack)
