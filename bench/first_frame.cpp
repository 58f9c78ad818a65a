// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X display and waits for its first painted frame: the
// first damage of the root window, watched from before the program is executed.
// Prints the time from the exec to that frame in milliseconds and the program's
// peak and present resident memory at that moment (VmHWM and VmRSS of /proc, in
// KiB), then ends the program.
//
//   first_frame [--timeout SECONDS] [--verbose] PROGRAM [ARGUMENT...]
//
// Nothing else may paint on the display meanwhile (a bare Xvfb without a window
// manager): every damage counts. The program's windows must not let the server
// paint a background (Qt's do not), or the mapping would count as the frame.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A "Name:   1234 kB" line of /proc/PID/status, in KiB; -1 when missing.
long StatusKib(pid_t pid, const char* name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const std::string prefix = std::string(name) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, prefix.size(), prefix) == 0) {
      return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
  }
  return -1;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// With --verbose: where the display was damaged, and when.
void PrintDamage(const xcb_generic_event_t* event, double ms) {
  const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
  std::fprintf(stderr, "damage %dx%d+%d+%d at %.2f ms\n", notify->area.width, notify->area.height,
               notify->area.x, notify->area.y, ms);
}

int Fail(const char* what) {
  std::fprintf(stderr, "first_frame: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  double timeoutMs = 10000;
  bool verbose = false;
  int first = 1;
  for (; first < argc && argv[first][0] == '-'; ++first) {
    if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc) {
      timeoutMs = std::atof(argv[++first]) * 1000;
    } else if (std::strcmp(argv[first], "--verbose") == 0) {
      verbose = true;
    } else {
      break;
    }
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: first_frame [--timeout SECONDS] [--verbose] PROGRAM [ARG...]\n");
    return 2;
  }

  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) return Fail("cannot open the display");
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
  if (extension == nullptr || !extension->present) return Fail("the display has no DAMAGE");
  free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                      nullptr));
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;
  const xcb_damage_damage_t damage = xcb_generate_id(connection);
  // Every damaged rectangle is reported, the first one included.
  xcb_damage_create(connection, damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // A round trip: the server watches before the program starts. What it reported
  // until then (the whole root, as the damage was made) is no frame.
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) free(event);
  const uint8_t damageNotify = extension->first_event + XCB_DAMAGE_NOTIFY;

  std::fflush(nullptr);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return Fail("cannot fork");
  if (pid == 0) {
    execvp(argv[first], argv + first);
    std::perror(argv[first]);
    _exit(127);
  }

  pollfd display = {xcb_get_file_descriptor(connection), POLLIN, 0};
  double frameMs = -1;
  long peakKib = -1;
  long residentKib = -1;
  while (frameMs < 0) {
    xcb_generic_event_t* event = nullptr;
    while (frameMs < 0 && (event = xcb_poll_for_event(connection)) != nullptr) {
      if ((event->response_type & 0x7f) == damageNotify) {
        frameMs = MillisecondsSince(start);
        peakKib = StatusKib(pid, "VmHWM");
        residentKib = StatusKib(pid, "VmRSS");
        if (verbose) PrintDamage(event, frameMs);
      }
      free(event);
    }
    if (frameMs >= 0) break;
    if (xcb_connection_has_error(connection)) return Fail("the display closed");
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return Fail("the program ended before it painted");
    const double left = timeoutMs - MillisecondsSince(start);
    if (left <= 0) {
      Stop(pid);
      return Fail("no frame before the time-out");
    }
    poll(&display, 1, static_cast<int>(left < 50 ? left + 1 : 50));
  }

  if (verbose) {
    // The frames that follow within half a second, to see what the first one was.
    while (MillisecondsSince(start) < frameMs + 500) {
      poll(&display, 1, 20);
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == damageNotify) {
          PrintDamage(event, MillisecondsSince(start));
        }
        free(event);
      }
    }
  }
  Stop(pid);
  xcb_damage_destroy(connection, damage);
  xcb_disconnect(connection);
  std::printf("%.3f %ld %ld\n", frameMs, peakKib, residentKib);
  return 0;
}
