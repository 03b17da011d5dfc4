# The header-only libraries for the WebAssembly build. Their CMake packages point at the
# system's include folder, whose C headers would hide emscripten's own, so the build sees
# only the libraries' folders, linked into one include folder of its own.
set(CARPOOL_SYSTEM_INCLUDE "/usr/include" CACHE PATH "Where the Debian -dev packages keep their headers")
set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(library nlohmann glm stb tweeny)
  if(NOT EXISTS "${CARPOOL_SYSTEM_INCLUDE}/${library}")
    message(FATAL_ERROR "${CARPOOL_SYSTEM_INCLUDE}/${library} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK "${CARPOOL_SYSTEM_INCLUDE}/${library}" "${web_include}/${library}" SYMBOLIC)
endforeach()

add_library(carpool_web_headers INTERFACE)
target_include_directories(carpool_web_headers SYSTEM INTERFACE "${web_include}")
add_library(nlohmann_json::nlohmann_json ALIAS carpool_web_headers)
add_library(glm::glm ALIAS carpool_web_headers)

# Exceptions are caught as on the desktop, where a hook that throws is logged and the
# frame goes on: emscripten's JavaScript-based catching, the one kind its Debian package
# ships libraries for (48 KB more on the wire than none). Whole-program optimisation at
# the link takes 23 KB off.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0 -flto)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0 -flto)

# Debian's emscripten runs its JavaScript optimiser with the system's Node, which finds
# Debian's acorn only through NODE_PATH; the link gets it whoever runs the build.
set(CARPOOL_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where Debian's Node modules (acorn) live")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${CARPOOL_NODE_PATH}")
