# What an install brings beside the binary and its resources: the menu entry, the icon theme's
# sizes (drawn by tools/icon at build time), the AppStream metadata and the man page; and the
# Debian package CPack makes from it.
set(SPARKWELL_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${SPARKWELL_ICON_SIZES})
  list(APPEND icon_files ${icon_dir}/sparkwell-${size}.png)
endforeach()
string(REPLACE ";" "," icon_list "${SPARKWELL_ICON_SIZES}")
add_custom_command(OUTPUT ${icon_files}
                   COMMAND icon --out ${icon_dir} --sizes ${icon_list}
                   DEPENDS icon
                   COMMENT "Drawing the application icon")
add_custom_target(icons ALL DEPENDS ${icon_files})

configure_file(${CMAKE_SOURCE_DIR}/packaging/io.sparkwell.Sparkwell.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/io.sparkwell.Sparkwell.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/sparkwell.6 ${CMAKE_BINARY_DIR}/packaging/sparkwell.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/sparkwell.6.gz
                   COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/packaging/sparkwell.6
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/sparkwell.6)
add_custom_target(manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/sparkwell.6.gz)

install(FILES packaging/sparkwell.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/io.sparkwell.Sparkwell.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/sparkwell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${SPARKWELL_ICON_SIZES})
  install(FILES ${icon_dir}/sparkwell-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME sparkwell.png)
endforeach()
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sparkwell)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sparkwell)
set(CPACK_PACKAGE_VENDOR "Sparkwell")
set(CPACK_PACKAGE_CONTACT "Sparkwell maintainers <maintainers@sparkwell.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Tap the left or the right half of the screen to leap between physics blocks; every block the figure touches lights up. Light them all to win.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from dpkg-shlibdeps; the CJK font is read at run time, and SDL2_mixer,
# SDL2_image and libcurl are opened when first needed (dpkg-shlibdeps cannot see them).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fontconfig")
include(CPack)
