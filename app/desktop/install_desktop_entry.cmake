# Run by `cmake --install` (and by CPack): writes the menu entry with the full
# path of the installed program and installs it. Only here is the prefix
# known: `cmake --install --prefix X` and the package choose it at install
# time, not when the build was configured. Set by the install code before:
# TREPIX_DESKTOP_TEMPLATE (the entry, named as installed plus ".in"),
# TREPIX_BINDIR and TREPIX_DATADIR (as GNUInstallDirs gives them, relative to
# the prefix or absolute).
foreach(dir BINDIR DATADIR)
    if(IS_ABSOLUTE "${TREPIX_${dir}}")
        set(${dir} "${TREPIX_${dir}}")
    else()
        set(${dir} "${CMAKE_INSTALL_PREFIX}/${TREPIX_${dir}}")
    endif()
endforeach()

# The Exec key's quoting: a path of plain characters stands as it is; any
# other goes in double quotes, inside which ", `, $ and \ take a backslash.
# The value is a desktop-file string besides, where each backslash is
# written twice, and a literal % is written as %%.
set(TREPIX_EXEC "${BINDIR}/trepix")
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
