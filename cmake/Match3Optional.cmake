# What a build says of a library that the tests or the benchmarks need and
# that is missing: with the choice AUTO, a notice, and the rest of the
# folder (the caller's) is skipped; with ON, an error that stops the build.
#   match3_missing_library(MATCH3_BUILD_TESTS "GoogleTest was not found." "The tests are not built." HINT)
macro(match3_missing_library choice missing skipped hint)
  if(${choice} STREQUAL "AUTO")
    message(NOTICE "${missing} ${skipped} ${hint}")
    return()
  endif()
  message(FATAL_ERROR "${missing} ${hint}")
endmacro()
