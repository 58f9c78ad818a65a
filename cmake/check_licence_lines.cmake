# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the tree starts with its SPDX-License-Identifier line (a
# script's after its #! line). Run as a test (cmake -DSOURCE_DIR=... -P
# check_licence_lines.cmake); it lists every file without one and fails.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<the source tree> -P check_licence_lines.cmake")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/tree_files.cmake)
tallimer_tree_files(files *.h *.cpp *.cmake CMakeLists.txt *.sh *.py)

set(missing "")
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${file} head LIMIT_COUNT 2)
  list(GET head 0 first)
  set(line "${first}")
  if(first MATCHES "^#!")
    list(LENGTH head count)
    set(line "")
    if(count GREATER 1)
      list(GET head 1 line)
    endif()
  endif()
  if(NOT line MATCHES "^(//|#) SPDX-License-Identifier: ")
    list(APPEND missing ${file})
  endif()
endforeach()

list(LENGTH files checked)
if(missing)
  list(JOIN missing "\n  " listed)
  message(FATAL_ERROR "Files that do not start with their SPDX-License-Identifier line:\n  ${listed}")
endif()
message(STATUS "${checked} files start with their SPDX-License-Identifier line")
