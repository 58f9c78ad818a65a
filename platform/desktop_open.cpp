// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_open.h"

// GLib's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <utility>
#include <vector>

#include "late_library.h"

namespace tallimer::platform {

namespace {

const QString SCHEME_HANDLER = QStringLiteral("x-scheme-handler/");
// What GIO reads of a file to tell its type.
constexpr qint64 SNIFF_BYTES = 4096;

AssociationHook& Associations() {
  static AssociationHook hook;
  return hook;
}

// The functions of GIO that opening a file or an address calls (GLib itself is
// the toolkit's, and linked). GIO is loaded with the first of them, not with the
// program: with GObject and the libraries behind them it would cost every start
// about 2 ms and 1 MiB.
struct DesktopLibrary : LateFunctions {
  TALLIMER_LATE_FUNCTION(content_type_guess, g_content_type_guess);
  TALLIMER_LATE_FUNCTION(app_info_get_default_for_uri_scheme,
                         g_app_info_get_default_for_uri_scheme);
  TALLIMER_LATE_FUNCTION(app_info_get_default_for_type, g_app_info_get_default_for_type);
  TALLIMER_LATE_FUNCTION(app_info_get_id, g_app_info_get_id);
  TALLIMER_LATE_FUNCTION(desktop_app_info_new, g_desktop_app_info_new);
  TALLIMER_LATE_FUNCTION(desktop_app_info_launch_uris_as_manager_with_fds,
                         g_desktop_app_info_launch_uris_as_manager_with_fds);
  TALLIMER_LATE_FUNCTION(object_unref, g_object_unref);  // GObject's, which GIO loads
};

LateLibrary<DesktopLibrary>& TheDesktopLibrary() {
  static LateLibrary<DesktopLibrary> library("libgio-2.0.so.0");
  return library;
}

// An object of GIO, released with the loaded library's own function.
template <typename Object>
auto Owned(const DesktopLibrary& gio, Object* object) {
  const auto release = [&gio](Object* p) { gio.object_unref(p); };
  return std::unique_ptr<Object, decltype(release)>(object, release);
}

// The scheme of an address, lower case; empty for a file path.
QString SchemeOf(const QString& target) {
  return QString::fromUtf8(g_uri_peek_scheme(target.toUtf8().constData()));
}

// The local path of a "file:" address; a path stays as it is.
QString PathOf(const QString& target) {
  if (SchemeOf(target) != QLatin1String("file")) return target;
  g_autofree gchar* path = g_filename_from_uri(target.toUtf8().constData(), nullptr, nullptr);
  return path != nullptr ? QFile::decodeName(path) : QString();
}

// How the application gets the target: an address as it is, a file as the
// "file:" address of its absolute path.
QByteArray UriOf(const QString& target) {
  if (!SchemeOf(target).isEmpty()) return target.toUtf8();
  const QByteArray path = QFile::encodeName(QFileInfo(target).absoluteFilePath());
  g_autofree gchar* uri = g_filename_to_uri(path.constData(), nullptr, nullptr);
  return uri != nullptr ? QByteArray(uri) : QByteArray();
}

LaunchResult ResultOf(const GError* error) {
  if (error != nullptr && error->domain == G_SPAWN_ERROR) {
    if (error->code == G_SPAWN_ERROR_NOENT) return LaunchResult::NOT_FOUND;
    if (error->code == G_SPAWN_ERROR_ACCES || error->code == G_SPAWN_ERROR_PERM) {
      return LaunchResult::PERMISSION_DENIED;
    }
  }
  return LaunchResult::FAILED;
}

// Starts the application `id` on `targets` (none: on nothing).
LaunchResult LaunchApplication(const QString& id, const QStringList& targets) {
  LaunchResult result = LaunchResult::FAILED;
  if (InterceptLaunch({id, targets, true}, result)) return result;
  const DesktopLibrary* const gio = TheDesktopLibrary().Get();
  if (gio == nullptr) return LaunchResult::FAILED;
  const auto app = Owned(*gio, gio->desktop_app_info_new(id.toUtf8().constData()));
  if (app == nullptr) return LaunchResult::NOT_FOUND;
  std::vector<QByteArray> uris;
  GList* list = nullptr;
  for (const QString& target : targets) {
    uris.push_back(UriOf(target));
    if (uris.back().isEmpty()) return LaunchResult::FAILED;
  }
  for (auto it = uris.rbegin(); it != uris.rend(); ++it) {
    list = g_list_prepend(list, it->data());
  }
  // The application must not inherit our terminal output.
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  g_autoptr(GError) error = nullptr;
  const gboolean started = gio->desktop_app_info_launch_uris_as_manager_with_fds(
      app.get(), list, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, -1, null,
      null, &error);
  if (null >= 0) close(null);
  g_list_free(list);
  return started ? LaunchResult::STARTED : ResultOf(error);
}

}  // namespace

AssociationHook SetAssociationHook(AssociationHook hook) {
  return std::exchange(Associations(), std::move(hook));
}

QString ContentTypeOf(const QString& target) {
  const QString scheme = SchemeOf(target);
  if (!scheme.isEmpty() && scheme != QLatin1String("file")) return SCHEME_HANDLER + scheme;
  const QString path = PathOf(target);
  // Only a regular file is read: a pipe with no writer would never answer.
  QFile file(path);
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    return QString();
  }
  const DesktopLibrary* const gio = TheDesktopLibrary().Get();
  if (gio == nullptr) return QString();
  const QByteArray head = file.read(SNIFF_BYTES);
  g_autofree gchar* type = gio->content_type_guess(
      QFile::encodeName(path).constData(), reinterpret_cast<const guchar*>(head.constData()),
      static_cast<gsize>(head.size()), nullptr);
  return type != nullptr ? QString::fromUtf8(type) : QString();
}

QString DefaultApplicationFor(const QString& contentType) {
  if (contentType.isEmpty()) return QString();
  if (Associations()) return Associations()(contentType);
  const DesktopLibrary* const gio = TheDesktopLibrary().Get();
  if (gio == nullptr) return QString();
  const auto app = Owned(
      *gio, contentType.startsWith(SCHEME_HANDLER)
                ? gio->app_info_get_default_for_uri_scheme(
                      contentType.mid(SCHEME_HANDLER.size()).toUtf8().constData())
                : gio->app_info_get_default_for_type(contentType.toUtf8().constData(), FALSE));
  const char* id = app != nullptr ? gio->app_info_get_id(app.get()) : nullptr;
  return id != nullptr ? QString::fromUtf8(id) : QString();
}

LaunchResult OpenWithDesktop(const QString& target, const QStringList& alsoTypes) {
  // An empty name is no file and no address.
  if (target.isEmpty()) return LaunchResult::NOT_FOUND;
  LaunchResult result = LaunchResult::NO_APPLICATION;
  for (const QString& type : QStringList{ContentTypeOf(target)} + alsoTypes) {
    const QString application = DefaultApplicationFor(type);
    if (application.isEmpty()) continue;
    result = LaunchApplication(application, {target});
    if (result == LaunchResult::STARTED) return result;
  }
  if (result != LaunchResult::NO_APPLICATION) return result;
  // The desktop's own opener may still know a way: its desktop's tools, the
  // browser the system names.
  const LaunchResult opener = StartProgram(QStringLiteral("xdg-open"), {target});
  return opener == LaunchResult::NOT_FOUND ? LaunchResult::NO_APPLICATION : opener;
}

std::string SetDesktopLibraryFile(const std::string& file) {
  return TheDesktopLibrary().SetFile(file);
}

LaunchResult StartApplicationFor(const QString& contentType) {
  const QString application = DefaultApplicationFor(contentType);
  if (application.isEmpty()) return LaunchResult::NO_APPLICATION;
  return LaunchApplication(application, {});
}

}  // namespace tallimer::platform
