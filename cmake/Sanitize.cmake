# -DNIMBO_SANITIZE=ON: every program and test stops at the first bad memory access, leak or undefined
# behaviour, with the place where it happened. Such a build runs several times slower, so it packs no
# content of its own: NIMBO_CONTENT_FROM names a normal build folder whose packages, site and pack cache
# it uses (they are linked into this build folder, where the programs and tests look for them).
option(NIMBO_SANITIZE "Check memory and undefined behaviour at run time" OFF)
set(NIMBO_CONTENT_FROM "" CACHE PATH "Normal build folder whose content a sanitized build uses")

if(NIMBO_SANITIZE)
  if(NOT IS_DIRECTORY "${NIMBO_CONTENT_FROM}/share/nimbovale" OR NOT IS_DIRECTORY "${NIMBO_CONTENT_FROM}/site")
    message(FATAL_ERROR "NIMBO_CONTENT_FROM must name a build folder whose content is built")
  endif()
  # A double that does not fit the integer it is turned into is undefined too, but not part of "undefined".
  set(checks -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  # The checks' extra code misleads GCC into warnings of uninitialised members inside the standard library.
  add_compile_options(${checks} -fno-omit-frame-pointer -g1 -Wno-maybe-uninitialized)
  add_link_options(${checks})
  set(CMAKE_CXX_FLAGS_RELEASE "-O1")
  # ctest reads this before it runs anything, so every test and each program it starts has these settings.
  set(settings "${PROJECT_BINARY_DIR}/SanitizerSettings.cmake")
  file(WRITE "${settings}"
    "set(ENV{LSAN_OPTIONS} \"suppressions=${PROJECT_SOURCE_DIR}/cmake/LeakSuppressions.txt:print_suppressions=0\")\n"
    "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1\")\n"
    # The fault tests load a library of failing calls ahead of everything, the checks' own included.
    "set(ENV{ASAN_OPTIONS} \"verify_asan_link_order=0\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${settings}")
  foreach(folder share site pack-cache)
    file(CREATE_LINK "${NIMBO_CONTENT_FROM}/${folder}" "${PROJECT_BINARY_DIR}/${folder}" SYMBOLIC)
  endforeach()
endif()
