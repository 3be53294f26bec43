# Run by `cmake --install` (and by CPack) right after the program went into
# TREPIX_PROGRAM_DIR (relative to the prefix, or absolute). Sets
# TREPIX_PROGRAM, the program's full installed path, for the menu entry
# written after it. An install that strips (CPack's does) also takes out the
# compiler's .comment and .note sections, as Debian's packaging does; a
# plain strip leaves them. TREPIX_STRIP is the build's strip.
if(IS_ABSOLUTE "${TREPIX_PROGRAM_DIR}")
    set(TREPIX_PROGRAM "${TREPIX_PROGRAM_DIR}/trepix")
else()
    set(TREPIX_PROGRAM "${CMAKE_INSTALL_PREFIX}/${TREPIX_PROGRAM_DIR}/trepix")
endif()
if(CMAKE_INSTALL_DO_STRIP AND TREPIX_STRIP)
    execute_process(COMMAND "${TREPIX_STRIP}" --remove-section=.comment --remove-section=.note
                            "$ENV{DESTDIR}${TREPIX_PROGRAM}"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
