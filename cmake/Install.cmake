# cmake --install: the library the ERP loads, its two public headers, a CMake package
# (find_package(materiaprima) gives the imported target materiaprima::materiaprima) and a
# pkg-config file (pkg-config --cflags --libs materiaprima).
include(CMakePackageConfigHelpers)

set(MP_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/materiaprima)
set(MP_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/materiaprima)

set_target_properties(mp_public_headers PROPERTIES EXPORT_NAME headers)
install(TARGETS materiaprima mp_public_headers EXPORT materiaprimaTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES include/materiaprima.h include/mp_db_handle.h DESTINATION ${MP_INSTALL_INCLUDEDIR})
install(EXPORT materiaprimaTargets NAMESPACE materiaprima:: DESTINATION ${MP_INSTALL_CMAKEDIR})

configure_package_config_file(cmake/materiaprimaConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/materiaprimaConfig.cmake INSTALL_DESTINATION ${MP_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/materiaprimaConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/materiaprimaConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/materiaprimaConfigVersion.cmake DESTINATION ${MP_INSTALL_CMAKEDIR})

# The pkg-config file finds the prefix from where it lies, so an installed tree can be moved.
file(RELATIVE_PATH MP_PC_TO_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
configure_file(cmake/materiaprima.pc.in ${CMAKE_CURRENT_BINARY_DIR}/materiaprima.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/materiaprima.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
