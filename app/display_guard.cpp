// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_guard.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "command_line.h"

namespace tallimer {
namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  std::string file;
  std::string function;
  int line;
  QString text;
};

// Qt's message handler and its pre-routines are plain functions: the guard's
// state is the program's one.
struct GuardState {
  std::mutex mutex;
  std::condition_variable changed;
  bool bConnected = false;  // the platform is there
  bool bOpened = false;     // the guard is done
  std::string display;
  std::vector<HeldMessage> held;
  QtMessageHandler previous = nullptr;
  std::thread watchdog;
};
GuardState* g_state = nullptr;

std::string Copy(const char* text) { return text != nullptr ? text : ""; }
const char* Pointer(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

[[noreturn]] void Fail(const std::string& reason) {
  const std::string line = "tallimer: cannot open the window: " + reason + "\n";
  // Straight to the file: any thread may end the program here, whatever the
  // others hold.
  const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  static_cast<void>(written);
  _exit(1);
}

std::string DisplayNamed() { return "the display '" + Printable(g_state->display) + "'"; }

// The message handler while the application object is made.
void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::lock_guard<std::mutex> lock(g_state->mutex);
  if (type != QtFatalMsg) {
    g_state->held.push_back({type, Copy(context.category), Copy(context.file),
                             Copy(context.function), context.line, text});
    return;
  }
  // The platform could not be made. What its plugin said names the reason
  // better than the fatal text, which lists every plugin there is.
  const HeldMessage* platform = nullptr;
  for (const HeldMessage& message : g_state->held) {
    if (message.category.rfind("qt.qpa", 0) == 0) {
      platform = &message;
      break;
    }
  }
  if (platform != nullptr && platform->category == "qt.qpa.xcb") {
    Fail(g_state->display.empty() ? "there is no display (DISPLAY is not set)"
                                  : DisplayNamed() + " cannot be reached");
  }
  const std::string reason = (platform != nullptr ? platform->text : text).toStdString();
  Fail(Printable(reason.substr(0, reason.find('\n'))));
}

// Called by the application object once its platform is made, before anything else
// it sets up.
void Connected() {
  if (g_state == nullptr) return;
  std::lock_guard<std::mutex> lock(g_state->mutex);
  g_state->bConnected = true;
  g_state->changed.notify_all();
}

void Watch() {
  std::unique_lock<std::mutex> lock(g_state->mutex);
  if (g_state->changed.wait_for(lock, std::chrono::seconds(DISPLAY_WAIT_SECONDS),
                                [] { return g_state->bConnected || g_state->bOpened; })) {
    return;
  }
  Fail(g_state->display.empty() ? "the window system does not answer"
                                : DisplayNamed() + " does not answer");
}

}  // namespace

DisplayGuard::DisplayGuard(std::string display) {
  g_state = new GuardState;
  g_state->display = std::move(display);
  static const bool bAdded = (qAddPreRoutine(&Connected), true);
  static_cast<void>(bAdded);
  g_state->previous = qInstallMessageHandler(&Hold);
  g_state->watchdog = std::thread(&Watch);
}

DisplayGuard::~DisplayGuard() {
  Opened();
  delete g_state;
  g_state = nullptr;
}

void DisplayGuard::Opened() {
  {
    std::lock_guard<std::mutex> lock(g_state->mutex);
    if (g_state->bOpened) return;
    g_state->bOpened = true;
    g_state->changed.notify_all();
  }
  g_state->watchdog.join();
  qInstallMessageHandler(g_state->previous);
  std::vector<HeldMessage> held;
  {
    std::lock_guard<std::mutex> lock(g_state->mutex);
    held.swap(g_state->held);
  }
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(Pointer(message.file), message.line, Pointer(message.function),
                                     Pointer(message.category));
    qt_message_output(message.type, context, message.text);
  }
}

}  // namespace tallimer
