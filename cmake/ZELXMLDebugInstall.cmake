# What `cmake --install` puts where (GNUInstallDirs folders under the prefix):
#
#   include/zelxml/          the public headers: runtime, interfaces, the toolkit's loader
#   lib/                     libZELRuntime, libZELXMLItf, libZELXMLToolkit (versioned),
#                            libZELXMLDebug.so beside the toolkit, where its loader looks
#   lib/cmake/ZELXMLDebug/   the CMake package (find_package(ZELXMLDebug CONFIG))
#   lib/pkgconfig/           zelxmlruntime.pc, zelxmlitf.pc, zelxmltoolkit.pc
#   bin/zelxmltrace          share/man/man1/zelxmltrace.1.gz   share/doc/zelxmldebug/
#
# Every installed binary finds the others by a run path relative to itself, so the
# prefix can be moved as a whole.
include(CMakePackageConfigHelpers)

if(NOT TARGET ZELXMLToolkit OR NOT TARGET ZELXMLDebug OR NOT TARGET zelxmltrace)
  return()
endif()

set(ZEL_PACKAGE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZELXMLDebug)
set(ZEL_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/zelxmldebug)

# The libraries clients link: versioned (libZELRuntime.so.1 -> .so.1.0.0), exported
# as ZELXMLDebug::Runtime, ::Interfaces and ::Toolkit.
set_target_properties(ZELRuntime ZELXMLItf ZELXMLToolkit PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
set_target_properties(ZELRuntime PROPERTIES EXPORT_NAME Runtime)
set_target_properties(ZELXMLItf PROPERTIES EXPORT_NAME Interfaces)
set_target_properties(ZELXMLToolkit PROPERTIES EXPORT_NAME Toolkit)
# The public headers are C++20: a client's target gets the standard from ours.
set_property(TARGET ZELRuntime APPEND PROPERTY INTERFACE_COMPILE_FEATURES cxx_std_20)

# Run paths relative to the binary: the libraries and the module find each other in
# their own folder, zelxmltrace finds them from bin/.
file(RELATIVE_PATH ZEL_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(ZELRuntime ZELXMLItf ZELXMLToolkit ZELXMLDebug PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(zelxmltrace PROPERTIES INSTALL_RPATH "$ORIGIN/${ZEL_BIN_TO_LIB}")

install(TARGETS ZELRuntime ZELXMLItf ZELXMLToolkit EXPORT ZELXMLDebugTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The module is loaded with dlopen, never linked: no version in its name, and no
# imported target. The loader finds it beside libZELXMLToolkit.
install(TARGETS ZELXMLDebug LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS zelxmltrace RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Public headers only: every header of the runtime and of the interfaces, and the
# toolkit's loader and version; nothing of the toolkit's or the module's insides.
file(GLOB ZEL_PUBLIC_HEADERS CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/runtime/*.h ${PROJECT_SOURCE_DIR}/interfaces/*.h)
list(APPEND ZEL_PUBLIC_HEADERS
  ${PROJECT_SOURCE_DIR}/toolkit/loader/ZELXMLLoader.h ${PROJECT_SOURCE_DIR}/toolkit/loader/ZELXMLVersion.h)
install(FILES ${ZEL_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zelxml)

# The CMake package: the imported targets, the configuration that finds libxml2 and
# libxslt again, and the version file (a request for 1.x accepts any 1.y).
install(EXPORT ZELXMLDebugTargets NAMESPACE ZELXMLDebug:: DESTINATION ${ZEL_PACKAGE_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZELXMLDebugConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/ZELXMLDebugConfig.cmake INSTALL_DESTINATION ${ZEL_PACKAGE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/ZELXMLDebugConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/ZELXMLDebugConfig.cmake
  ${PROJECT_BINARY_DIR}/package/ZELXMLDebugConfigVersion.cmake DESTINATION ${ZEL_PACKAGE_CMAKE_DIR})

# pkg-config: zelxmltoolkit requires zelxmlitf, which requires zelxmlruntime. Each file
# finds its prefix from its own folder (${pcfiledir}), so it stays true when the prefix
# moves. There are no static libraries, so libxml2 and libxslt, which the toolkit links
# itself, are not named: a client compiles with include/zelxml alone.
file(RELATIVE_PATH ZEL_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" ZEL_PC_TO_PREFIX "${ZEL_PC_TO_PREFIX}")
function(zel_pkg_config_file ZEL_PC_NAME ZEL_PC_LIBRARY ZEL_PC_REQUIRES ZEL_PC_DESCRIPTION)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/zelxml.pc.in ${PROJECT_BINARY_DIR}/package/${ZEL_PC_NAME}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/${ZEL_PC_NAME}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
zel_pkg_config_file(zelxmlruntime ZELRuntime ""
  "ZELXMLDebug's component runtime: objects, handles, dictionary, class registry, last error, strings")
zel_pkg_config_file(zelxmlitf ZELXMLItf "zelxmlruntime = ${PROJECT_VERSION}"
  "ZELXMLDebug's XML toolkit interfaces: DOM, SAX, XPath, XSLT, pull parser, document builder")
zel_pkg_config_file(zelxmltoolkit ZELXMLToolkit "zelxmlitf = ${PROJECT_VERSION}"
  "ZELXMLDebug's XML toolkit on libxml2 and libxslt, whose loader hands out traced objects when ZELXML_TRACE=1")

# zelxmltrace(1), with the project's version, compressed as Debian ships manual pages.
configure_file(${PROJECT_SOURCE_DIR}/tools/zelxmltrace/zelxmltrace.1.in ${PROJECT_BINARY_DIR}/package/zelxmltrace.1 @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package/zelxmltrace.1.gz
  COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/package/zelxmltrace.1 > ${PROJECT_BINARY_DIR}/package/zelxmltrace.1.gz
  DEPENDS ${PROJECT_BINARY_DIR}/package/zelxmltrace.1 COMMENT "Compressing zelxmltrace.1")
add_custom_target(zelxmltrace_man_page ALL DEPENDS ${PROJECT_BINARY_DIR}/package/zelxmltrace.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/package/zelxmltrace.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The documentation as the README links it (docs/, examples/), and the example
# client's sources to start from.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${ZEL_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${ZEL_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/client/ DESTINATION ${ZEL_INSTALL_DOCDIR}/examples/client)
install(FILES ${PROJECT_SOURCE_DIR}/examples/books.xml ${PROJECT_SOURCE_DIR}/examples/books.xsl DESTINATION ${ZEL_INSTALL_DOCDIR}/examples)
