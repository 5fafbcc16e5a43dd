include(CMakePackageConfigHelpers)

set(GORV_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/gorv")

install(TARGETS gorv EXPORT gorvTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/gorv DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT gorvTargets NAMESPACE gorv:: DESTINATION ${GORV_CMAKE_DIR})

configure_package_config_file(cmake/gorvConfig.cmake.in
    "${PROJECT_BINARY_DIR}/gorvConfig.cmake" INSTALL_DESTINATION ${GORV_CMAKE_DIR})
write_basic_package_version_file("${PROJECT_BINARY_DIR}/gorvConfigVersion.cmake"
    COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/gorvConfig.cmake"
    "${PROJECT_BINARY_DIR}/gorvConfigVersion.cmake" DESTINATION ${GORV_CMAKE_DIR})

configure_file(cmake/gorv.pc.in "${PROJECT_BINARY_DIR}/gorv.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/gorv.pc" DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
