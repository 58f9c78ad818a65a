// The converter's program: the window system, then the application object.
#include <QApplication>
#include <clocale>

#include "converter_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // QApplication switches to the user's locale; amounts are read and written
  // with the point.
  tallimer::UseCNumberFormat();
  tallimer::theApp.InitInstance();
  return 0;
}
