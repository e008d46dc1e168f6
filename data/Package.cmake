# The Debian package (cpack -G DEB, run by scripts/package.sh): dependencies from
# dpkg-shlibdeps, the files Debian wants in the doc folder made from LICENSE and
# the newest release of the AppStream metadata.
set(DOTBENTO_MAINTAINER "Dotbento developers <dotbento@example.org>" CACHE STRING
    "The package's Maintainer field")

# copyright, in the machine-readable format, from LICENSE.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE license_lines)
set(license_text "")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    string(APPEND license_text " .\n")
  else()
    string(APPEND license_text " ${line}\n")
  endif()
endforeach()
set(deb_docs ${CMAKE_BINARY_DIR}/deb)
file(WRITE ${deb_docs}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Dotbento\n\n"
  "Files: *\n"
  "Copyright: 2026 Dotbento developers\n"
  "License: MIT\n"
  "${license_text}")

# changelog.gz: one entry for the newest release, dated as the metadata dates it.
file(READ ${CMAKE_SOURCE_DIR}/data/${DOTBENTO_APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([0-9-]+)\"")
  message(FATAL_ERROR "the metadata names no release with a date")
endif()
set(release_version ${CMAKE_MATCH_1})
execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_2} 00:00:00"
  OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${deb_docs}/changelog
  "dotbento (${release_version}) unstable; urgency=medium\n\n"
  "  * Release ${release_version}.\n\n"
  " -- ${DOTBENTO_MAINTAINER}  ${release_date}\n")
execute_process(COMMAND gzip -9 -n -f -k ${deb_docs}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${deb_docs}/copyright ${deb_docs}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dotbento)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The programs and data, and the package's own doc files.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};Dotbento;Unspecified;/" "${CMAKE_BINARY_DIR};Dotbento;deb;/")
set(CPACK_PACKAGE_CONTACT "${DOTBENTO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DOTBENTO_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The platform plugins the window needs to open at all, which dpkg-shlibdeps
# cannot see (Qt loads them at run time); its own dependencies are added.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The window's Japanese texts, the About box's font, the link's opener, Qt's
# own dialogs in Japanese, and the Shinonome fonts a first run lists.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-ipafont-gothic, fonts-dejavu-core, xdg-utils, qt6-translations-l10n, xfonts-shinonome")
if(DOTBENTO_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DOTBENTO_HOMEPAGE}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for FONTX2 bitmap fonts and small LCD panels")
# CPack puts the summary first; this is the long description after it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Dotbento shows FONTX2 bitmap fonts, the DOS/V format, for people who choose
fonts for small monochrome LCD panels and put them into firmware. It opens
single-byte (ANK) fonts and double-byte (kanji) fonts, lists their headers and
code blocks, draws their glyph tables, and sets Japanese text with one font of
each kind on a simulated LCD, pixel for pixel, under the outlines of common
panel sizes, counting the characters the fonts lack.
.
It converts BDF, PCF, OTB, TrueType and OpenType fonts into FONTX2, checks
that fonts are sound and cover a text, cuts a kanji font down to a text's
characters (subset), and exports fonts for firmware: as a C array, and in
the formats of the libraries that drive small panels.
.
dotbento-cli does all of this from scripts: info, glyph, render, table,
check, subset, export, export-c, sheet and convert.")
include(CPack)
