# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for every target of ours; the test command makes them errors, so that
# both of its builds stay free of them.
option(TALLIMER_WERROR "Treat the warnings of our targets as errors" OFF)
function(tallimer_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wformat=2 -Wno-format-nonliteral)
  if(TALLIMER_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
