# The game as a web page in the build folder: carpool.js and carpool.wasm, the game's data
# packed as carpool.data (mounted at /assets), our own index.html, and after each link the
# transfer size of the three, checked against the budget.
set(CARPOOL_WEB_BUDGET_KB 800 CACHE STRING "Largest compressed transfer of the web page, in KB")

set_target_properties(carpool PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_options(carpool PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The script that makes the sounds stays in the repository, not in the page.
  "SHELL:--exclude-file *.py")
# A changed data file packs the data anew.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET carpool APPEND PROPERTY LINK_DEPENDS ${web_assets})

configure_file("${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_BINARY_DIR}/index.html" COPYONLY)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET carpool POST_BUILD
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/web/transfer_size.py"
    --budget-kb ${CARPOOL_WEB_BUDGET_KB} carpool.js carpool.wasm carpool.data
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  VERBATIM)
