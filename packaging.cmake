# A Debian package made by CPack: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "ranvelo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${RANVELO_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Exact fee calculator for Japanese legal practice")
set(CPACK_PACKAGE_DESCRIPTION
    "Court stamp fees, attorney fees, out-of-court body fees and notary fees for an amount in yen.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese glyphs and Japanese standard dialogs are part of the program's look.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
include(CPack)
