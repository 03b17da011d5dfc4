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
  "SHELL:--exclude-file *.py"
  # So do the levels' drawings: the game builds a board from its asset's lists alone.
  "SHELL:--exclude-file *_bottom.png"
  "SHELL:--exclude-file *_top.png")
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

# The installable page as one folder for any static host (build/web/site): the page, the
# game, its data, the web app manifest, the icons drawn from the game's own art and the
# service worker that keeps them all for offline play. `cmake --build --preset web
# --target site` makes it; the default build does too.
set(site_icon_dir "${CMAKE_BINARY_DIR}/site-icons")
set(site_icons "${site_icon_dir}/icon-192.png" "${site_icon_dir}/icon-512.png"
  "${site_icon_dir}/icon-maskable-512.png" "${site_icon_dir}/apple-touch-icon.png")
set(icon_level "${CMAKE_SOURCE_DIR}/assets/levels/level03.json")
set(icon_look "${CMAKE_SOURCE_DIR}/content/look/palette.cpp")
add_custom_command(OUTPUT ${site_icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${site_icon_dir}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/packaging/make_icons.py" "${icon_level}" "${icon_look}"
    "${site_icon_dir}/icon-192.png:192" "${site_icon_dir}/icon-512.png:512"
    "${site_icon_dir}/icon-maskable-512.png:512:maskable" "${site_icon_dir}/apple-touch-icon.png:180:maskable"
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/make_icons.py" "${icon_level}" "${icon_look}"
  COMMENT "Drawing the page's icons" VERBATIM)
add_custom_target(site ALL
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/web/make_site.py" --out "${CMAKE_BINARY_DIR}/site"
    --version ${PROJECT_VERSION} --service-worker "${CMAKE_SOURCE_DIR}/web/sw.js"
    "${CMAKE_BINARY_DIR}/index.html" "${CMAKE_BINARY_DIR}/carpool.js" "${CMAKE_BINARY_DIR}/carpool.wasm"
    "${CMAKE_BINARY_DIR}/carpool.data" "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" ${site_icons}
  DEPENDS carpool ${site_icons}
  VERBATIM)
