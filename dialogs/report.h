// SPDX-License-Identifier: GPL-3.0-or-later
// The print command: the current conversion as a plain-text report in
// results.txt, handed to the desktop's application for text files, from which
// the user prints.
#pragma once

#include <ctime>
#include <string>

namespace tallimer {

class ConverterStore;

extern const char* const RESULTS_FILE;  // "results.txt", in the current directory

// Button 1130: asks, writes the report and opens it.
void PrintResults(ConverterStore& conv);

// The report's last line for the given local time, with its line feed.
std::string ReportTimeLine(const std::tm& local);

}  // namespace tallimer
