# Warning and sanitizer flags shared by every target of the project.
add_library(carpool_options INTERFACE)
target_compile_options(carpool_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 reports string concatenations as overlapping copies once they are inlined at -O2
# (false positives of -Wrestrict and -Warray-bounds); the sanitizer builds check the real thing.
target_compile_options(carpool_options INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict -Wno-array-bounds>)
if(CARPOOL_WERROR)
  target_compile_options(carpool_options INTERFACE -Werror)
endif()
if(CARPOOL_SANITIZE)
  target_compile_options(carpool_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(carpool_options INTERFACE -fsanitize=address,undefined)
endif()

# The CI presets build the sanitizer builds at -O1, so the game's code, where the tests
# spend their time, runs more than twice as fast. Test programs and the command-line front
# ends are mostly gtest's and CLI11's templates, slow to optimise and quick to run: they
# stay at -O0, which halves their compile time.
function(carpool_compile_unoptimised target)
  if(CARPOOL_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# Test programs stay at -O0 in every build, the optimised one included: two thirds of its
# compile time went into optimising gtest's templates, while its long plays run in the
# game's libraries, which keep the build's optimisation.
function(carpool_compile_test_program target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# carpool_sources(VAR DIR...): every .cpp below the given folders, picked up on each build.
function(carpool_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
