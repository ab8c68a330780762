# Instrumented builds, each in a build folder of its own.
#
# MP_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on every target (compile and
# link), the module library and the host programs that load it alike, so a fault reaching
# across the C interface is still seen. Float-to-integer conversions out of range are undefined
# too, and every UBSan error stops the run instead of scrolling past.
#
# MP_FUZZ: the same sanitizers plus clang's coverage for libFuzzer, and the fuzz targets of
# tests/fuzz. Needs clang (CMAKE_CXX_COMPILER=clang++).
option(MP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MP_FUZZ "Build the fuzz targets of tests/fuzz with clang's libFuzzer" OFF)

set(mp_sanitize_flags -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all -fno-omit-frame-pointer)

if(MP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MP_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang "
                        "-DCMAKE_CXX_COMPILER=clang++ in a build folder of its own")
  endif()
  add_compile_options(${mp_sanitize_flags} -fsanitize=fuzzer-no-link)
  add_link_options(${mp_sanitize_flags})
elseif(MP_SANITIZE)
  add_compile_options(${mp_sanitize_flags})
  add_link_options(${mp_sanitize_flags})
endif()
