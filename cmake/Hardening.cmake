# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags, for a build that a package is made from: what
# dpkg-buildflags adds with every hardening feature on (fortify, stack protector
# strong, relro, bindnow), found as the difference to its flags with every one
# off, so that its other flags (optimisation, debug information, paths) stay the
# build type's. PIE needs no flag: it is the compiler's default on Debian.
option(TALLIMER_HARDENING "Compile and link with Debian's hardening flags, as for a package" OFF)
if(NOT TALLIMER_HARDENING)
  return()
endif()
if(TALLIMER_SANITIZE)
  message(FATAL_ERROR "TALLIMER_HARDENING and TALLIMER_SANITIZE exclude each other: "
                      "a sanitizer build is never packaged")
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "TALLIMER_HARDENING needs dpkg-buildflags (apt-get install dpkg-dev)")
endif()

# tallimer_dpkg_flags(VARIABLE FEATURES FLAGS): dpkg-buildflags --get FLAGS
# with hardening=FEATURES, as a list.
function(tallimer_dpkg_flags variable features flags)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
            ${DPKG_BUILDFLAGS} --get ${flags}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE output
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(output UNIX_COMMAND "${output}")
  set(${variable} ${output} PARENT_SCOPE)
endfunction()

foreach(flags CPPFLAGS CXXFLAGS LDFLAGS)
  tallimer_dpkg_flags(with +all ${flags})
  tallimer_dpkg_flags(without -all ${flags})
  if(without)
    list(REMOVE_ITEM with ${without})
  endif()
  set(hardening_${flags} ${with})
endforeach()

# Stack clash protection, which Debian 12's hardening-check looks for and its
# dpkg-buildflags does not give yet (later ones do, with hardening=+all): a
# frame of more than a page touches each page as it grows. Control-flow
# protection (-fcf-protection) is left out: Debian 12's C library start files
# carry no mark of it, so a program linked with them never has one.
if(NOT "-fstack-clash-protection" IN_LIST hardening_CXXFLAGS)
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fstack-clash-protection TALLIMER_HAS_STACK_CLASH_PROTECTION)
  if(TALLIMER_HAS_STACK_CLASH_PROTECTION)
    list(APPEND hardening_CXXFLAGS -fstack-clash-protection)
  endif()
endif()
string(REPLACE ";" " " shown "${hardening_CPPFLAGS};${hardening_CXXFLAGS};${hardening_LDFLAGS}")
message(STATUS "Debian's hardening flags: ${shown}")

# Fortify needs optimisation (glibc warns without it, and the warning would be an
# error): as dpkg-buildflags drops it with noopt, it goes only where the build
# type optimises.
add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${hardening_CPPFLAGS}>"
                    ${hardening_CXXFLAGS})
add_link_options(${hardening_LDFLAGS})
