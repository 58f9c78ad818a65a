// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers of the converter's pictures, icon, cursor and strings beside those the
// model names (resource_ids.h).
#pragma once

namespace tallimer {

// Icon and cursor.
constexpr int IDR_MAINFRAME = 128;
constexpr int IDC_EURO_CURSOR = 161;

// Flags: bitmap IDB_FLAG_FIRST + table index (133 the European flag ... 155 Hong Kong).
constexpr int IDB_FLAG_FIRST = 133;

// Button images of the main window, and the About box's logo.
constexpr int IDB_UPDATE = 159;
constexpr int IDB_LOGO = 164;
constexpr int IDB_WEB = 167;
constexpr int IDB_CLIPBOARD = 181;
constexpr int IDB_PRINT = 182;
constexpr int IDB_COLOR_GREEN = 183;
constexpr int IDB_COLOR_BLACK = 184;
constexpr int IDB_COLOR_YELLOW = 185;
constexpr int IDB_SETTINGS = 186;
constexpr int IDB_ROTATE = 191;

// String table.
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDS_TIP_PRINT = 102;
constexpr int IDS_TIP_CLIPBOARD = 103;
constexpr int IDS_TIP_BACKCOLOR = 104;
constexpr int IDS_TIP_UPDATE = 106;
constexpr int IDS_TIP_SETTINGS = 107;
constexpr int IDS_TIP_ROUNDED = 109;
constexpr int IDS_TIP_ROTATE = 110;
constexpr int IDS_TIP_QUIT = 32773;

}  // namespace tallimer
