# Run by `cmake --install` (and by CPack) right after the program went into
# TREPIX_PROGRAM_DIR (relative to the prefix, or absolute). Sets
# TREPIX_PROGRAM, the program's full installed path, for the menu entry
# written after it.
if(IS_ABSOLUTE "${TREPIX_PROGRAM_DIR}")
    set(TREPIX_PROGRAM "${TREPIX_PROGRAM_DIR}/trepix")
else()
    set(TREPIX_PROGRAM "${CMAKE_INSTALL_PREFIX}/${TREPIX_PROGRAM_DIR}/trepix")
endif()
