// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers of the main window's controls and of its system-menu entry.
#pragma once

namespace tallimer {

// System menu entry of the About box.
constexpr int IDM_ABOUTBOX = 0x0010;

// Rows of the main window: control id = base + table index.
constexpr int IDC_COMPUTE_FIRST = 1000;  // 1000-1022
constexpr int IDC_AMOUNT_FIRST = 1030;   // 1030-1052
constexpr int IDC_FLAG_FIRST = 1060;     // 1060-1082
constexpr int IDC_LABEL_FIRST = 1090;    // 1090-1112

// Other controls of the main window.
constexpr int IDC_SETTINGS = 1137;
constexpr int IDC_BACKCOLOR = 1132;
constexpr int IDC_WEBSITE = 1133;
constexpr int IDC_CLIPBOARD = 1128;
constexpr int IDC_ROTATE = 1131;
constexpr int IDC_SUMMARY = 1126;
constexpr int IDC_QUIT = 2;  // IDCANCEL
constexpr int IDC_UPDATE = 1122;
constexpr int IDC_PRINT = 1130;
constexpr int IDC_RATEDATE = 1123;
constexpr int IDC_ROUNDEDOFF = 1125;

}  // namespace tallimer
