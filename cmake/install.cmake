# Installing the game: the programs in bin/, the data in share/carpool/ (where an installed
# carpool finds it, relative to its own folder), a desktop entry and the icon in the sizes
# the desktops look for. CPack makes a .deb of the same files (cpack --preset player).
include(GNUInstallDirs)

install(TARGETS carpool carpool-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION ${CMAKE_INSTALL_DATADIR}/carpool)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/carpool.desktop"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon is drawn from the game's own art at build time (packaging/make_icons.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CARPOOL_ICON_LEVEL "${CMAKE_SOURCE_DIR}/assets/levels/level03.json")
set(CARPOOL_ICON_LOOK "${CMAKE_SOURCE_DIR}/content/look/palette.cpp")
set(icon_dir "${CMAKE_BINARY_DIR}/icons")
set(icon_requests)
set(icon_files)
foreach(size 48 64 128 256 512)
  list(APPEND icon_requests "${icon_dir}/carpool-${size}.png:${size}")
  list(APPEND icon_files "${icon_dir}/carpool-${size}.png")
  install(FILES "${icon_dir}/carpool-${size}.png"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME carpool.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${icon_dir}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/packaging/make_icons.py"
    "${CARPOOL_ICON_LEVEL}" "${CARPOOL_ICON_LOOK}" ${icon_requests}
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/make_icons.py" "${CARPOOL_ICON_LEVEL}" "${CARPOOL_ICON_LOOK}"
  COMMENT "Drawing the icons" VERBATIM)
add_custom_target(carpool_icons ALL DEPENDS ${icon_files})

set(CPACK_PACKAGE_NAME carpool)
set(CPACK_PACKAGE_VENDOR "Carpool")
set(CPACK_PACKAGE_CONTACT "Carpool <carpool@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A puzzle of cars, parking slots and passengers")
set(CPACK_PACKAGE_DESCRIPTION
  "Tap a car to send it out of the grid to a parking slot, where passengers of its colour\nget in; fill every car to win the level. Includes carpool-tool, the level designer's\ncommand line.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY carpool)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link, found by dpkg-shlibdeps, and the ones SDL opens at run
# time for the window's GLES context (EGL and a vendor behind it; Mesa's drivers draw
# where there is no GPU driver).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libegl-mesa0 | libegl-vendor")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
