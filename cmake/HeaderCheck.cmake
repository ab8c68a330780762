# mp_header_check: every header of the tree compiles on its own, in a source that includes it
# and nothing else, so that no header leans on what its users happened to include before it.
# Not part of the normal build; tools/test.sh builds it. Only the syntax is checked (no code is
# generated), so it costs the headers' parsing alone.
file(GLOB_RECURSE MP_CHECKED_HEADERS RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/include/*.h ${PROJECT_SOURCE_DIR}/platform/*.h
  ${PROJECT_SOURCE_DIR}/controls/*.h ${PROJECT_SOURCE_DIR}/forms/*.h
  ${PROJECT_SOURCE_DIR}/base/*.h ${PROJECT_SOURCE_DIR}/services/*.h
  ${PROJECT_SOURCE_DIR}/lookups/*.h ${PROJECT_SOURCE_DIR}/reports/*.h
  ${PROJECT_SOURCE_DIR}/module/*.h ${PROJECT_SOURCE_DIR}/erp/*.h)
set(mp_header_sources)
foreach(header ${MP_CHECKED_HEADERS})
  string(MAKE_C_IDENTIFIER ${header} name)
  set(source ${CMAKE_BINARY_DIR}/header_check/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  list(APPEND mp_header_sources ${source})
endforeach()
add_library(mp_header_check OBJECT EXCLUDE_FROM_ALL ${mp_header_sources})
set_target_properties(mp_header_check PROPERTIES AUTOMOC OFF)
target_compile_options(mp_header_check PRIVATE -fsyntax-only)
# For the include paths and definitions of every layer: the module and the stand-in ERP reach
# every library of the tree.
target_link_libraries(mp_header_check PRIVATE mp_module mp_services erp_standin mp_db
  Qt6::Widgets Qt6::PrintSupport PkgConfig::XLSXWRITER PkgConfig::PDF_DEPS)
