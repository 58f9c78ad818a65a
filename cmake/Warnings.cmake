# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for every target of ours.
function(tallimer_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wformat=2 -Wno-format-nonliteral)
endfunction()
