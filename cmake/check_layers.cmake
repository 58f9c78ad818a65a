# SPDX-License-Identifier: GPL-3.0-or-later
# The layering of the source tree, checked: every C++ file includes only headers
# of its own folder and of the folders, and only the outside libraries, its
# folder may use. Run as a test (cmake -DSOURCE_DIR=... -P check_layers.cmake);
# it lists every include that breaks the rules and fails. A folder holding C++
# files that has no row here fails too, so that a new one is given its rules.
cmake_minimum_required(VERSION 3.25)

# Our folders below a folder, nearest first: what its files may include besides
# their own folder's headers.
set(layers_base "")
set(layers_model base)
set(layers_storage model base)
set(layers_platform res base)
set(layers_res model)
set(layers_dialogs storage platform res model base)
set(layers_app dialogs storage platform res model base)
# The icon renderer of the installed tree draws with the program's own pictures.
set(layers_dist res)
# The benchmarks measure every layer, the fuzz targets the readers of all; the
# test helpers serve the tests of all.
set(layers_bench app dialogs storage platform res model base)
set(layers_fuzz app dialogs storage platform res model base)
set(layers_tests/support app dialogs storage platform res model base)

# The outside libraries each folder may use, beside the C++ standard library:
# POSIX, QT, LIBCURL, EXPAT, ALSA, GIO (with GLib) and, for tests, benchmarks
# and fuzz targets, any other (ANY).
set(libraries_base POSIX)
set(libraries_model "")
set(libraries_storage POSIX LIBCURL EXPAT)
set(libraries_platform POSIX QT GIO ALSA)
set(libraries_res QT)
set(libraries_dialogs QT)
set(libraries_app POSIX QT)
set(libraries_dist QT)
set(libraries_bench ANY)
set(libraries_fuzz ANY)
set(libraries_tests/support ANY)

# What an angle include is: the outside library it belongs to, or STANDARD.
function(library_of header variable)
  if(header MATCHES "^Qt|^Q[A-Z]")
    set(library QT)
  elseif(header MATCHES "^curl/")
    set(library LIBCURL)
  elseif(header MATCHES "^expat")
    set(library EXPAT)
  elseif(header MATCHES "^alsa/")
    set(library ALSA)
  elseif(header MATCHES "^(gio|glib)[-/.]")
    set(library GIO)
  elseif(header MATCHES "^(sys|arpa|net|netinet)/|^(unistd|fcntl|dlfcn|dirent|signal|ifaddrs|netdb|poll|pthread|spawn|pwd|grp|termios|sched)\\.h$")
    set(library POSIX)
  elseif(header MATCHES "^(assert|ctype|errno|float|inttypes|limits|locale|math|setjmp|stdarg|stddef|stdint|stdio|stdlib|string|time|wchar)\\.h$")
    set(library STANDARD)
  elseif(header MATCHES "/|\\.h$")
    # Any other library with headers of its own (gtest/, openssl/, xcb/...).
    set(library OTHER)
  else()
    set(library STANDARD)
  endif()
  set(${variable} ${library} PARENT_SCOPE)
endfunction()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<the source tree> -P check_layers.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/tree_files.cmake)
tallimer_tree_files(files *.h *.cpp)

# The folder a file belongs to: its top folder, or tests/<folder>.
function(folder_of file variable)
  if(file MATCHES "^(tests/[^/]+)/")
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(file MATCHES "^([^/]+)/")
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${variable} . PARENT_SCOPE)
  endif()
endfunction()

# The tests of a folder may include it, what it may include, all the way down,
# and the test helpers.
set(product_folders base model storage platform res dialogs app)
foreach(folder IN LISTS product_folders)
  set(reach ${layers_${folder}})
  set(done FALSE)
  while(NOT done)
    set(done TRUE)
    foreach(layer IN LISTS reach)
      foreach(below IN LISTS layers_${layer})
        if(NOT below IN_LIST reach)
          list(APPEND reach ${below})
          set(done FALSE)
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(layers_tests/${folder} ${folder} ${reach} tests/support)
  set(libraries_tests/${folder} ANY)
endforeach()

# Where each of our headers is; a name in two folders would be found by either.
set(problems "")
foreach(file IN LISTS files)
  if(file MATCHES "\\.h$")
    get_filename_component(name ${file} NAME)
    folder_of(${file} folder)
    if(DEFINED home_${name})
      list(APPEND problems "${file}: ${name} is also ${home_${name}}/${name}")
    endif()
    set(home_${name} ${folder})
  endif()
endforeach()

foreach(file IN LISTS files)
  folder_of(${file} folder)
  if(NOT DEFINED layers_${folder})
    list(APPEND problems "${file}: the folder ${folder} has no rules in cmake/check_layers.cmake")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      # What the meta-object compiler makes of a source is that source's.
      if(header MATCHES "\\.moc$")
        continue()
      endif()
      get_filename_component(name ${header} NAME)
      if(NOT DEFINED home_${name})
        list(APPEND problems "${file}: \"${header}\" is no header of the tree")
      elseif(NOT home_${name} STREQUAL folder AND NOT home_${name} IN_LIST layers_${folder})
        list(APPEND problems "${file}: ${folder}/ may not include ${home_${name}}/${name}")
      endif()
    elseif(line MATCHES "include[ \t]*<([^>]+)>")
      library_of(${CMAKE_MATCH_1} library)
      if(NOT library STREQUAL "STANDARD" AND NOT library IN_LIST libraries_${folder}
         AND NOT "ANY" IN_LIST libraries_${folder})
        list(APPEND problems "${file}: ${folder}/ may not use ${library} (<${CMAKE_MATCH_1}>)")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(problems)
  list(JOIN problems "\n  " listed)
  message(FATAL_ERROR "Includes that the layering does not allow:\n  ${listed}")
endif()
message(STATUS "${checked} files include only what their folders may use")
