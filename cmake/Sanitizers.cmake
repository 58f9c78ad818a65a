# SPDX-License-Identifier: GPL-3.0-or-later
# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build, so that a
# memory fault or undefined behaviour fails the test run. Compiled at -O1 with
# line tables only (-g1), as the sanitizers advise: their reports keep file and
# line, and the build takes half the time of -O2 -g.
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                    -O1 -g1)
add_link_options(-fsanitize=address,undefined)
