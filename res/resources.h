// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's resources, addressed by their numbers (resource_ids.h and
// resource_numbers.h).
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>

namespace tallimer::res {

// Bitmap `id` drawn for the given device pixel ratio: BitmapSize(id) times the
// ratio in pixels, carrying that ratio, so that it shows at BitmapSize(id)
// logical pixels. A null pixmap for an unknown id or a ratio that is not
// positive. Call on the GUI thread.
QPixmap Bitmap(int id, qreal devicePixelRatio = 1.0);
// Logical size of bitmap `id` in pixels, an empty size for an unknown id. The
// pictures of the flag buttons (26 x 15) and of the small buttons (21 x 19)
// fill what the button's two-pixel edge leaves: 22 x 11 and 17 x 15.
QSize BitmapSize(int id);
// Icon 128, from 16 to 256 pixels.
QIcon Icon();
// Icon 128 as `side` x `side` pixels, the picture Icon() holds at that size:
// below 32 pixels a plainer drawing, where the ring of stars would be a blur.
// Needs no application object.
QImage IconImage(int side);
// Cursor 161: a euro sign, hot spot at the top-left corner, 32 x 32 logical
// pixels drawn for the application's device pixel ratio.
QCursor EuroCursor();
// String-table entry `id` in Windows-1252 bytes; empty for an unknown id.
std::string String(int id);
// Path of WAVE resource `id` inside the program (":/sounds/<id>.wav").
QString SoundPath(int id);

}  // namespace tallimer::res
