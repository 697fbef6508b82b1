# `cmake --build build --target package` (or `make package`) makes a Debian
# package of what `cmake --install` puts in place, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tightspot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D parking game: park a car, bus, truck or jeep in a tight spot")
set(CPACK_PACKAGE_DESCRIPTION
  "Drive down short courses of cones, barriers and parked vehicles and park in the marked place, against the clock and with few hits allowed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(TIGHTSPOT_PACKAGE_MAINTAINER "Tight Spot developers" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TIGHTSPOT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries are found by dpkg-shlibdeps (package dpkg-dev); the
# labels' font is read at run time.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
else()
  message(STATUS "dpkg-shlibdeps not found: the package names its libraries by hand")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsqlite3-0, libgles2, libbullet-dev, fonts-dejavu-core")
endif()
include(CPack)
