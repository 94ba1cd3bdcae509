# What `cmake --install` and the Debian package put where: the program in
# bin/, its delivered templates, help and icons in share/tarvelin/, the
# desktop entry, icons of the desktop's theme, AppStream data and the manual
# page where the desktop looks for them. CPack's DEB generator makes the
# package (scripts/package): the package is the build's own install, with no
# second description of the files to keep in step.
include(GNUInstallDirs)

set(TARVELIN_APP_ID org.tarvelin.Tarvelin)
set(TARVELIN_MAINTAINER "Tarvelin developers <tarvelin@tarvelin.org>" CACHE STRING
    "Maintainer field of the Debian package")

install(TARGETS tarvelin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The same tree the program carries as resources; installed, it is where a new
# user's data folder is filled from (DataFolder::deliveredTemplates).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/templates/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvelin/templates
        PATTERN tools EXCLUDE PATTERN src EXCLUDE
        PATTERN "*.py" EXCLUDE PATTERN "*.md" EXCLUDE PATTERN "*.sh" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvelin/help)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvelin/icons
        FILES_MATCHING PATTERN "*.svg")

set(PKG ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${PKG}/${TARVELIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PKG}/${TARVELIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME tarvelin.svg)

# Bitmaps of the theme are drawn from the one SVG at build time, so they never
# go stale.
add_executable(tarvelin_render_icon ${PKG}/render-icon.cpp)
target_link_libraries(tarvelin_render_icon PRIVATE Qt6::Gui)
set(ICON_SIZES 48 128 256)
set(ICON_OUT ${CMAKE_BINARY_DIR}/packaging/icons)
set(ICON_PNGS "")
foreach(size ${ICON_SIZES})
  list(APPEND ICON_PNGS ${ICON_OUT}/${size}/tarvelin.png)
  install(FILES ${ICON_OUT}/${size}/tarvelin.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${ICON_PNGS}
                   COMMAND tarvelin_render_icon ${CMAKE_SOURCE_DIR}/resources/icons/app.svg ${ICON_OUT} ${ICON_SIZES}
                   DEPENDS tarvelin_render_icon ${CMAKE_SOURCE_DIR}/resources/icons/app.svg
                   COMMENT "Rendering the program's icon")

# Debian wants the manual page and the change log compressed, without a
# time stamp (reproducible builds).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(DOC_OUT ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${DOC_OUT}/tarvelin.1.gz ${DOC_OUT}/changelog.gz
                   COMMAND ${GZIP_PROGRAM} -9nc ${PKG}/tarvelin.1 > ${DOC_OUT}/tarvelin.1.gz
                   COMMAND ${GZIP_PROGRAM} -9nc ${PKG}/changelog > ${DOC_OUT}/changelog.gz
                   DEPENDS ${PKG}/tarvelin.1 ${PKG}/changelog)
install(FILES ${DOC_OUT}/tarvelin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${DOC_OUT}/changelog.gz ${PKG}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(tarvelin_install_files ALL DEPENDS ${ICON_PNGS} ${DOC_OUT}/tarvelin.1.gz ${DOC_OUT}/changelog.gz)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TARVELIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "office program of a Russian driving school")
# The summary above is the first line; this is the rest.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Keeps the register of a driving school: trainees, study groups, teachers,\n"
       "instructors and vehicles, curricula, timetables and driving schedules,\n"
       "tuition payments and examination results. Fills the school's documents from\n"
       "editable RTF and XLSX templates without an office suite and copies its\n"
       "database automatically every working day. The user interface is Russian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The libraries linked come from dpkg-shlibdeps; what Qt loads as plugins it
# cannot see: the SQLite driver, the SVG icons and the X11/Wayland platform.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6svg6, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer, libreoffice-calc, qt6-translations-l10n")
# Only the program is packaged, never the tests' or the tools' files.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
