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
#include <utility>
#include <vector>

namespace tallimer::platform {

namespace {

const QString SCHEME_HANDLER = QStringLiteral("x-scheme-handler/");
// What GIO reads of a file to tell its type.
constexpr qint64 SNIFF_BYTES = 4096;

AssociationHook& Associations() {
  static AssociationHook hook;
  return hook;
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
    if (error->code == G_SPAWN_ERROR_NOENT) return LaunchResult::NotFound;
    if (error->code == G_SPAWN_ERROR_ACCES || error->code == G_SPAWN_ERROR_PERM) {
      return LaunchResult::PermissionDenied;
    }
  }
  return LaunchResult::Failed;
}

// Starts the application `id` on `targets` (none: on nothing).
LaunchResult LaunchApplication(const QString& id, const QStringList& targets) {
  LaunchResult result = LaunchResult::Failed;
  if (InterceptLaunch({id, targets, true}, result)) return result;

  g_autoptr(GDesktopAppInfo) app = g_desktop_app_info_new(id.toUtf8().constData());
  if (app == nullptr) return LaunchResult::NotFound;
  std::vector<QByteArray> uris;
  GList* list = nullptr;
  for (const QString& target : targets) {
    uris.push_back(UriOf(target));
    if (uris.back().isEmpty()) return LaunchResult::Failed;
  }
  for (auto it = uris.rbegin(); it != uris.rend(); ++it) {
    list = g_list_prepend(list, it->data());
  }
  // The application must not inherit our terminal output.
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  g_autoptr(GError) error = nullptr;
  const gboolean started = g_desktop_app_info_launch_uris_as_manager_with_fds(
      app, list, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, -1, null, null,
      &error);
  if (null >= 0) close(null);
  g_list_free(list);
  return started ? LaunchResult::Started : ResultOf(error);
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
  const QByteArray head = file.read(SNIFF_BYTES);
  g_autofree gchar* type = g_content_type_guess(QFile::encodeName(path).constData(),
                                                reinterpret_cast<const guchar*>(head.constData()),
                                                static_cast<gsize>(head.size()), nullptr);
  return type != nullptr ? QString::fromUtf8(type) : QString();
}

QString DefaultApplicationFor(const QString& contentType) {
  if (contentType.isEmpty()) return QString();
  if (Associations()) return Associations()(contentType);
  g_autoptr(GAppInfo) app =
      contentType.startsWith(SCHEME_HANDLER)
          ? g_app_info_get_default_for_uri_scheme(
                contentType.mid(SCHEME_HANDLER.size()).toUtf8().constData())
          : g_app_info_get_default_for_type(contentType.toUtf8().constData(), FALSE);
  const char* id = app != nullptr ? g_app_info_get_id(app) : nullptr;
  return id != nullptr ? QString::fromUtf8(id) : QString();
}

LaunchResult OpenWithDesktop(const QString& target, const QStringList& alsoTypes) {
  // An empty name is no file and no address.
  if (target.isEmpty()) return LaunchResult::NotFound;
  LaunchResult result = LaunchResult::NoApplication;
  for (const QString& type : QStringList{ContentTypeOf(target)} + alsoTypes) {
    const QString application = DefaultApplicationFor(type);
    if (application.isEmpty()) continue;
    result = LaunchApplication(application, {target});
    if (result == LaunchResult::Started) return result;
  }
  if (result != LaunchResult::NoApplication) return result;
  // The desktop's own opener may still know a way: its desktop's tools, the
  // browser the system names.
  const LaunchResult opener = StartProgram(QStringLiteral("xdg-open"), {target});
  return opener == LaunchResult::NotFound ? LaunchResult::NoApplication : opener;
}

LaunchResult StartApplicationFor(const QString& contentType) {
  const QString application = DefaultApplicationFor(contentType);
  if (application.isEmpty()) return LaunchResult::NoApplication;
  return LaunchApplication(application, {});
}

}  // namespace tallimer::platform
