# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz build: clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer. Every library is compiled with the coverage the
# fuzzer steers by; the targets of fuzz/ link the fuzzer's own main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TALLIMER_FUZZ needs clang (CXX=clang++): libFuzzer is clang's")
endif()
if(TALLIMER_HARDENING)
  message(FATAL_ERROR "TALLIMER_HARDENING and TALLIMER_FUZZ exclude each other: "
                      "a fuzz build is never packaged")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)
add_compile_options(-fsanitize=fuzzer-no-link)
