// Numbers of the dialogs, controls, bitmaps, sounds and strings of the converter.
#pragma once

namespace tallimer {

// Dialog templates.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_CONVERTER = 102;
constexpr int IDD_SETTINGS = 166;
constexpr int IDD_COUNTRY_VALUES = 168;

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

// Settings dialog.
constexpr int IDC_SET_LISTING = 1121;
constexpr int IDC_SET_SHAREDFILE = 1140;
constexpr int IDC_SET_INTRANET = 1141;
constexpr int IDC_SET_INTERNET = 1142;
constexpr int IDC_SET_SAVE = 1143;
constexpr int IDC_SET_RADIO_SHARED = 1144;
constexpr int IDC_SET_RADIO_INTRANET = 1145;
constexpr int IDC_SET_RADIO_INTERNET = 1146;
constexpr int IDC_SET_SYSINFO = 1147;
constexpr int IDC_SET_WEBCOUNTRY = 1148;

// Country values dialog.
constexpr int IDC_CV_RATE = 1127;
constexpr int IDC_CV_ISO = 1129;
constexpr int IDC_CV_COUNTRY = 1131;
constexpr int IDC_CV_HIDE = 1139;
constexpr int IDC_CV_CFP = 1149;

// About box.
constexpr int IDC_ABOUT_AUTHOR = 1134;
constexpr int IDC_ABOUT_DESIGNER = 1135;
constexpr int IDC_ABOUT_WEB = 1136;

// Icon and cursor.
constexpr int IDR_MAINFRAME = 128;
constexpr int IDC_EURO_CURSOR = 161;

// Compute-button images: star set (rows 0 to 15) and triangle set (rows 16 to 22).
constexpr int IDB_STAR = 129;
constexpr int IDB_STAR_PRESSED = 130;
constexpr int IDB_STAR_FOCUS = 131;
constexpr int IDB_TRIANGLE = 169;
constexpr int IDB_TRIANGLE_FOCUS = 179;
constexpr int IDB_TRIANGLE_PRESSED = 180;

// Flags: bitmap IDB_FLAG_FIRST + table index (133 the European flag ... 155 Hong Kong).
constexpr int IDB_FLAG_FIRST = 133;

// Button images of the main window.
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

// Sounds.
constexpr int IDR_WAVE_DONE = 162;       // a completed action
constexpr int IDR_WAVE_CORRECTED = 165;  // an amount text was corrected, rounding switched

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
