# Run by `cmake --install` (and by CPack): writes the menu entry with the full
# path of the installed program and installs it. Only here is the prefix
# known: `cmake --install --prefix X` and the package choose it at install
# time, not when the build was configured. Set by the install code before:
# TREPIX_DESKTOP_TEMPLATE (the entry, named as installed plus ".in"),
# TREPIX_PROGRAM (the installed program's full path) and TREPIX_DATADIR (as
# GNUInstallDirs gives it, relative to the prefix or absolute).
if(IS_ABSOLUTE "${TREPIX_DATADIR}")
    set(DATADIR "${TREPIX_DATADIR}")
else()
    set(DATADIR "${CMAKE_INSTALL_PREFIX}/${TREPIX_DATADIR}")
endif()

# The Exec key's quoting: a path of plain characters stands as it is; any
# other goes in double quotes, inside which ", `, $ and \ take a backslash.
# The value is a desktop-file string besides, where each backslash is
# written twice, and a literal % is written as %%.
set(TREPIX_EXEC "${TREPIX_PROGRAM}")
if(NOT TREPIX_EXEC MATCHES "^[A-Za-z0-9/._+-]+$")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" TREPIX_EXEC "${TREPIX_EXEC}")
    string(REPLACE "\\" "\\\\" TREPIX_EXEC "${TREPIX_EXEC}")
    string(REPLACE "%" "%%" TREPIX_EXEC "${TREPIX_EXEC}")
    set(TREPIX_EXEC "\"${TREPIX_EXEC}\"")
endif()

# Written straight into its place (below DESTDIR, as file(INSTALL) would):
# a copy in the build tree would belong to root after `sudo cmake --install`
# and block the next install by anyone else.
get_filename_component(name "${TREPIX_DESKTOP_TEMPLATE}" NAME_WLE)
set(entry "$ENV{DESTDIR}${DATADIR}/applications/${name}")
message(STATUS "Installing: ${entry}")
configure_file("${TREPIX_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
