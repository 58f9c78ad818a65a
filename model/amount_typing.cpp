// SPDX-License-Identifier: GPL-3.0-or-later
#include "amount_typing.h"

#include <algorithm>

#include "cstring_util.h"

namespace tallimer {

namespace {

bool IsAmountCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The end of the whole part: the first point, or the end of the text.
int WholeEnd(const std::string& text) {
  const size_t point = text.find('.');
  return static_cast<int>(point == std::string::npos ? text.size() : point);
}

}  // namespace

AmountCaret CaretAfterCorrection(const std::string& typed, int nCaret, const std::string& written) {
  // The engine cleans the text without its surrounding white space.
  const std::string cleaned = Trim(typed);
  const int leading = static_cast<int>(TrimRight(typed).size() - cleaned.size());
  int caret = std::clamp(nCaret - leading, 0, static_cast<int>(cleaned.size()));

  AmountCaret result;
  result.text = written;
  const size_t stray = static_cast<size_t>(
      std::find_if_not(cleaned.begin(), cleaned.end(), IsAmountCharacter) - cleaned.begin());
  const bool decimalComma =
      stray < cleaned.size() && cleaned[stray] == ',' && cleaned.find('.') > stray;
  if (decimalComma) {
    if (written.find('.') == std::string::npos) result.text += '.';
    const int afterPoint = WholeEnd(result.text) + 1;
    result.nPosition = afterPoint;
    const bool typedAfterComma = stray + 1 < cleaned.size();
    result.nSelected = typedAfterComma ? 0 : static_cast<int>(result.text.size()) - afterPoint;
    return result;
  }

  // What was kept of the text: up to the stray character (for an amount over the
  // limit, the whole text, which the replacement took the place of).
  const std::string kept = cleaned.substr(0, stray);
  caret = std::min(caret, static_cast<int>(kept.size()));
  const int keptWholeEnd = WholeEnd(kept);
  const int writtenWholeEnd = WholeEnd(written);
  if (caret <= keptWholeEnd) {
    result.nPosition = std::max(writtenWholeEnd - (keptWholeEnd - caret), 0);
  } else {
    result.nPosition =
        std::min(writtenWholeEnd + (caret - keptWholeEnd), static_cast<int>(written.size()));
  }
  return result;
}

}  // namespace tallimer
