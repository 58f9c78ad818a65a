// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers of the images and sounds that the model and the storage name: the
// compute buttons' images and the two feedback sounds. The rest of the
// resources are numbered in res/resource_numbers.h, the controls beside the
// windows that own them.
#pragma once

namespace tallimer {

// Compute-button images: star set (rows 0 to 15) and triangle set (rows 16 to 22).
constexpr int IDB_STAR = 129;
constexpr int IDB_STAR_PRESSED = 130;
constexpr int IDB_STAR_FOCUS = 131;
constexpr int IDB_TRIANGLE = 169;
constexpr int IDB_TRIANGLE_FOCUS = 179;
constexpr int IDB_TRIANGLE_PRESSED = 180;

// Sounds.
constexpr int IDR_WAVE_DONE = 162;       // a completed action
constexpr int IDR_WAVE_CORRECTED = 165;  // an amount text was corrected, rounding switched

}  // namespace tallimer
