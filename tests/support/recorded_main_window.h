// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's state on a stand-in for the main window that is a widget as
// well, as the main window is: the widget that the dialogs of its commands stand
// over and that the snapshot pictures (MainWidget).
#pragma once

#include <QWidget>

#include "recording_store_window.h"

namespace tallimer::test {

class RecordedMainWindow : public QWidget, public RecordedStore {};

}  // namespace tallimer::test
