# mp_add_test(NAME SOURCES src... LIBS lib...)
# One Qt Test executable registered with CTest. Widget tests run offscreen and
# every test runs under a fixed C locale, so number formatting never depends
# on the machine.
function(mp_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8"
    TIMEOUT 900)
  mp_sanitizer_environment_here()
endfunction()

# In the sanitizer build every test of a folder that holds one made by mp_add_test gets the
# sanitizers' settings, also those added by hand after it (they may set their own ENVIRONMENT):
# the settings are appended once the folder's CMakeLists.txt is done.
set(MP_SANITIZER_ENVIRONMENT
  "ASAN_OPTIONS=check_initialization_order=1:strict_init_order=1:detect_leaks=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/sanitizers/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(mp_sanitizer_environment_here)
  get_property(done DIRECTORY PROPERTY MP_SANITIZER_ENVIRONMENT_DEFERRED)
  if(NOT MP_SANITIZE OR done)
    return()
  endif()
  set_property(DIRECTORY PROPERTY MP_SANITIZER_ENVIRONMENT_DEFERRED TRUE)
  cmake_language(DEFER CALL mp_sanitizer_environment_apply)
endfunction()

function(mp_sanitizer_environment_apply)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${MP_SANITIZER_ENVIRONMENT})
  endforeach()
endfunction()
