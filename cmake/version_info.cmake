# Writes the build's version header: the version number from the top CMakeLists.txt and the
# commit the sources were built from. Run at every build, so a new commit shows at once; the
# header is rewritten only when its text changes, so an unchanged commit rebuilds nothing.
#
#   cmake -DVERSION=1.2.3 -DSOURCE_DIR=... -DOUTPUT=.../version_info.h -P version_info.cmake

set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=10 HEAD
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND head)
    set(commit "${head}")
    # Sources that differ from the commit say so: the number alone would claim too much.
    execute_process(COMMAND "${GIT_EXECUTABLE}" status --porcelain --untracked-files=no
      WORKING_DIRECTORY "${SOURCE_DIR}"
      OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status_failed ERROR_QUIET)
    if(NOT status_failed AND changes)
      string(APPEND commit "-modified")
    endif()
  endif()
endif()

set(text "// Written by cmake/version_info.cmake at each build.\n")
string(APPEND text "#define CARPOOL_VERSION_NUMBER \"${VERSION}\"\n")
string(APPEND text "#define CARPOOL_VERSION_COMMIT \"${commit}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
