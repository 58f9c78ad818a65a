# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack before it makes the package: a package comes only from a build
# with Debian's hardening flags.
if(NOT CPACK_TALLIMER_HARDENING)
  message(FATAL_ERROR "This build lacks Debian's hardening flags: "
                      "configure it with -DTALLIMER_HARDENING=ON to make a package")
endif()
