# SPDX-License-Identifier: GPL-3.0-or-later
# tallimer_tree_files(VARIABLE GLOB...): the files of the source tree
# ${SOURCE_DIR} that match the globs, relative to it, outside build folders
# (those holding a CMakeCache.txt) and outside .git; for the checks of the tree.
function(tallimer_tree_files variable)
  set(globs "")
  foreach(glob IN LISTS ARGN)
    list(APPEND globs ${SOURCE_DIR}/${glob})
  endforeach()
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${globs})
  file(GLOB_RECURSE caches RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*/CMakeCache.txt)
  set(skipped "^\\.git/")
  foreach(cache IN LISTS caches)
    get_filename_component(folder ${cache} DIRECTORY)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" folder "${folder}")
    string(APPEND skipped "|^${folder}/")
  endforeach()
  list(FILTER found EXCLUDE REGEX "${skipped}")
  list(SORT found)
  set(${variable} ${found} PARENT_SCOPE)
endfunction()
