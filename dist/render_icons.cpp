// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as PNG files for the desktop's icon theme, the same
// pictures the window shows at those sizes:
//
//   tallimer_render_icons FOLDER SIDE...    FOLDER/SIDE.png for every SIDE
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "resources.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER SIDE...\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const int side = std::atoi(argv[i]);
    const QImage image = side > 0 ? tallimer::res::IconImage(side) : QImage();
    const QString path = QStringLiteral("%1/%2.png").arg(folder).arg(side);
    if (image.isNull() || !image.save(path, "PNG")) {
      std::fprintf(stderr, "%s: cannot write the icon of side '%s' to %s\n", argv[0], argv[i],
                   argv[1]);
      return 1;
    }
  }
  return 0;
}
