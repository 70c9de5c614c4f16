# What an install adds around the executables and the content (app/CMakeLists.txt installs
# those): the desktop entry, the AppStream metadata, the icons, the manual pages and the Debian
# documentation files; then the Debian package (scripts/package.sh runs cpack).
include(GNUInstallDirs)

set(varnel_packaging "${PROJECT_SOURCE_DIR}/packaging")
set(varnel_packaging_out "${PROJECT_BINARY_DIR}/packaging")
set(varnel_app_id com.velmorastudio.varnel)

install(FILES "${varnel_packaging}/${varnel_app_id}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${varnel_packaging}/${varnel_app_id}.metainfo.xml.in"
    "${varnel_packaging_out}/${varnel_app_id}.metainfo.xml" @ONLY)
install(FILES "${varnel_packaging_out}/${varnel_app_id}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icon at every hicolor size, drawn by packaging/make-icons.py.
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES "${varnel_packaging}/icons/varnel-${size}.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME varnel.png)
endforeach()
install(FILES "${varnel_packaging}/icons/varnel.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The manual pages are the programs' own --help and --version, through help2man; gzip -n keeps
# them byte for byte the same from one build to the next.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(HELP2MAN AND GZIP)
    set(varnel_man_pages "")
    foreach(program varnel varnel-tools)
        # The game's page is the --help of the executable a player installs.
        set(target ${program})
        if(program STREQUAL "varnel")
            set(target ${VARNEL_INSTALLED_GAME})
        endif()
        if(program STREQUAL "varnel")
            set(summary "a 3D physics arcade game")
        else()
            set(summary "validate, simulate and replay the content of Varnel")
        endif()
        set(page "${varnel_packaging_out}/${program}.6")
        add_custom_command(OUTPUT "${page}.gz"
            COMMAND "${HELP2MAN}" --no-info --no-discard-stderr --section 6 --name "${summary}"
                    --output "${page}" "$<TARGET_FILE:${target}>"
            COMMAND "${GZIP}" -9nf "${page}"
            DEPENDS ${target}
            COMMENT "Manual page of ${program}")
        list(APPEND varnel_man_pages "${page}.gz")
    endforeach()
    add_custom_target(varnel_man_pages ALL DEPENDS ${varnel_man_pages})
    install(FILES ${varnel_man_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
else()
    message(STATUS "help2man or gzip not found: installs carry no manual pages")
endif()

# Debian wants a copyright file and a compressed changelog in the package's documentation (the
# package is its own upstream: a native package's changelog.gz).
configure_file("${varnel_packaging}/changelog.in" "${varnel_packaging_out}/changelog" @ONLY)
if(GZIP)
    add_custom_command(OUTPUT "${varnel_packaging_out}/changelog.gz"
        COMMAND "${GZIP}" -9nkf "${varnel_packaging_out}/changelog"
        DEPENDS "${varnel_packaging}/changelog.in")
    add_custom_target(varnel_changelog ALL DEPENDS "${varnel_packaging_out}/changelog.gz")
    install(FILES "${varnel_packaging}/copyright" "${varnel_packaging_out}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/varnel")
endif()

# ---- The Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Velmora Studio")
set(CPACK_PACKAGE_CONTACT "Velmora Studio <games@velmorastudio.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D physics arcade game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "On each platform a structure stands on a floor: drag to aim and release\n"
    "to launch a ball. Every piece the ball, a falling neighbour or an explosion\n"
    "touches bursts and scores; clear a level's platforms before the balls run\n"
    "out. Includes varnel-tools, which validates, simulates and replays the\n"
    "game's content.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # varnel_<version>_<arch>.deb
# Not "games": Debian keeps that section's programs in /usr/games, and these stay in bin/ with
# their content found from bin/../share/varnel.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmorastudio.com/varnel")
# The runtime libraries are read off the executables by dpkg-shlibdeps, never listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
