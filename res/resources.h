// The converter's resources, addressed by their numbers (resource_ids.h).
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <string>

namespace tallimer::res {

// Bitmap `id` at its size in pixels for the given device pixel ratio; a null
// pixmap for an unknown id.
QPixmap Bitmap(int id, qreal devicePixelRatio = 1.0);
// Logical size of bitmap `id` in pixels (the size the Windows bitmap had).
QSize BitmapSize(int id);
// Icon 128.
QIcon Icon();
// Cursor 161: a euro sign, hot spot at the top-left corner.
QCursor EuroCursor();
// String-table entry `id` in Windows-1252 bytes; empty for an unknown id.
std::string String(int id);
// Path of WAVE resource `id` inside the program (":/sounds/<id>.wav").
QString SoundPath(int id);

}  // namespace tallimer::res
