# cmake --install: the game in bin/, its scenes in share/busyday/ (where the executable looks,
# relative to itself), a menu entry and the icon. `cpack -G DEB` (tools/package.sh) packs the
# same files as a Debian package.
install(TARGETS busyday RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/scenes/ DESTINATION share/busyday/scenes)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/busyday.desktop DESTINATION share/applications)
install(FILES ${BUSYDAY_ICON} DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME busyday)
set(CPACK_PACKAGE_VENDOR "Busy Day developers")
set(CPACK_PACKAGE_CONTACT "Busy Day developers <busyday@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "a mother's busy day with small children, one level at a time")
set(CPACK_PACKAGE_DESCRIPTION "A single-player 3D game: as a mother, get through a day of chores with small
children, one level at a time: cooking and feeding, bathing, shopping for toys, a shapes and
colours lesson, a dance game, getting around house and town on foot or by car.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the executable links come from dpkg-shlibdeps; OpenGL is opened at run
# time (libepoxy), so its library is named here, with the font the UI is drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
