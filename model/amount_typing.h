// SPDX-License-Identifier: GPL-3.0-or-later
// Typing that goes on where it was: where the caret stands in an amount field
// after the conversion engine has replaced the text typed into it (a decimal
// comma, a stray character, an amount over the limit) by the amount it comes to.
#pragma once

#include <string>

namespace tallimer {

struct AmountCaret {
  std::string text;   // what the field shows: the written text, or (see below) more
  int nPosition = 0;  // caret position in `text`
  int nSelected = 0;  // characters after the caret that the next character replaces
};

// `typed` is the field's text as the user left it, with the caret at `nCaret`;
// `written` the text the engine wrote in its place. The caret goes where the
// user's next character belongs:
// - after a decimal comma (a comma with no point before it), right after the
//   decimal point; when nothing followed the comma, the decimals the format
//   filled in are selected, so that the digits typed next take their place
//   (100,5 gives 100.5). A written text without a point (a row without
//   decimals, or an amount of nothing) keeps the typed point at its end, as
//   there would be nowhere else for the decimals to go;
// - after any other correction, at the place of the caret among the characters
//   that were kept: as many digits before the end of the whole part as it
//   stood before it, or as many characters after the point.
AmountCaret CaretAfterCorrection(const std::string& typed, int nCaret, const std::string& written);

}  // namespace tallimer
