# The documents' shape, run as cmake -DSOURCE_DIR=<source folder> -P:
# - README.md is a front page that fits on one screen;
# - docs/developing.md has a row in a table for every room: each top-level
#   folder with a CMakeLists.txt and each folder of ui/, so that a new room
#   cannot be left out of it;
# - README.md links the player's guide, the developer's guide and the
#   benchmarks, and every relative link of README.md, of the guides in docs/
#   and of the READMEs of the rooms leads to a file or folder that exists.
# Every fault is listed before the test fails.
cmake_minimum_required(VERSION 3.25)

set(front_page_lines 40)
set(faults "")

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()

# The README's lines: its newlines, and a last line without one.
file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX REPLACE "[^\n]" "" newlines "${readme}")
string(LENGTH "${newlines}" readme_lines)
if(NOT readme STREQUAL "" AND NOT readme MATCHES "\n$")
    math(EXPR readme_lines "${readme_lines} + 1")
endif()
if(readme_lines GREATER front_page_lines)
    string(APPEND faults "README.md has ${readme_lines} lines, more than the ${front_page_lines} of one screen: "
                         "move the details into docs/playing.md or docs/developing.md\n")
endif()

# The rooms.
file(READ "${SOURCE_DIR}/docs/developing.md" guide)
set(rooms "")
file(GLOB top LIST_DIRECTORIES true "${SOURCE_DIR}/*")
foreach(folder IN LISTS top)
    if(EXISTS "${folder}/CMakeLists.txt")
        get_filename_component(name "${folder}" NAME)
        list(APPEND rooms "${name}")
    endif()
endforeach()
file(GLOB ui_folders LIST_DIRECTORIES true "${SOURCE_DIR}/ui/*")
foreach(folder IN LISTS ui_folders)
    if(IS_DIRECTORY "${folder}")
        get_filename_component(name "${folder}" NAME)
        list(APPEND rooms "ui/${name}")
    endif()
endforeach()
if(NOT "core" IN_LIST rooms OR NOT "ui/window" IN_LIST rooms)
    string(APPEND faults "the rooms were not found in ${SOURCE_DIR}: found '${rooms}'\n")
endif()
foreach(room IN LISTS rooms)
    string(FIND "${guide}" "\n| `${room}/` |" row)
    if(row EQUAL -1)
        string(APPEND faults "docs/developing.md has no table row \"| `${room}/` |\" for the room ${room}/\n")
    endif()
endforeach()

# The links: [text](target) and ![text](target), and [label]: target.
set(link_count 0)
file(GLOB documents "${SOURCE_DIR}/README.md" "${SOURCE_DIR}/docs/*.md" "${SOURCE_DIR}/*/README.md")
foreach(document IN LISTS documents)
    file(READ "${document}" text)
    get_filename_component(folder "${document}" DIRECTORY)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${document}")
    # The matches hold square brackets, inside which CMake does not split a
    # list: each is cut down to its target before the list is walked.
    string(REGEX MATCHALL "\\]\\([^)\n]*\\)" inline "${text}")
    string(REGEX REPLACE "\\]\\([ \t]*<?([^ \t>);]*)[^;]*" "\\1" inline "${inline}")
    string(REGEX MATCHALL "\n\\[[^]\n]+\\]:[ \t]*[^ \t\n]+" labelled "${text}")
    string(REGEX REPLACE "\n\\[[^]\n]+\\]:[ \t]*<?([^ \t>;]*)[^;]*" "\\1" labelled "${labelled}")
    set(targets ${inline} ${labelled})
    foreach(target IN LISTS targets)
        if(target MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:" OR target MATCHES "^#")
            continue()  # a web address or a place in the same document
        endif()
        string(REGEX REPLACE "#.*$" "" path "${target}")
        if(NOT EXISTS "${folder}/${path}")
            string(APPEND faults "${shown}: the link '${target}' leads nowhere\n")
        endif()
        math(EXPR link_count "${link_count} + 1")
    endforeach()
    if(shown STREQUAL "README.md")
        foreach(guide_path IN ITEMS docs/playing.md docs/developing.md bench/README.md)
            if(NOT guide_path IN_LIST targets)
                string(APPEND faults "README.md does not link ${guide_path}\n")
            endif()
        endforeach()
    endif()
endforeach()

if(NOT faults STREQUAL "")
    message(FATAL_ERROR "The documents are out of shape:\n${faults}")
endif()
list(LENGTH rooms room_count)
list(LENGTH documents document_count)
message(STATUS "README.md: ${readme_lines} lines; ${room_count} rooms named; ${link_count} links of ${document_count} documents lead to files")
