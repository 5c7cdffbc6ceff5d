# `cpack` in a build of the package preset makes the Debian package of what `cmake --install` lays
# out, and a longshot-dbgsym .ddeb beside it with the executable's debug symbols: CPack splits them
# out and strips the game's own copy.
set(LONGSHOT_MAINTAINER "The Longshot developers <maintainers@users.noreply.c-seed-b92a2504.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME longshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LONGSHOT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LONGSHOT_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by the library scan: the GL drivers and the UI's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The summary, then the extended description (CPack opens each line with a space, and an empty line
# with " .").
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Look through a rifle scope over a small scene, pick the right target among
civilians, police officers, hostages, vehicles and explosive props, and take
the shot; the last shot of a mission is played out in slow motion, riding
with the bullet.

Two stories of missions in a harbour city and a border town, a survival run
in a prison yard, six rifles in four skins and a firing range. The profile
stays on the player's machine.")
include(CPack)
