#include "command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cerrno>
#include <cstring>

namespace tallimer {

namespace {

const char* const APPLICATION_NAME = "tallimer";

// Qt's own options, as QGuiApplication and QApplication document them: the
// QApplication takes them out of the arguments itself, so the parser here
// passes them by rather than calling them unknown.
struct QtOption {
  const char* name;
  bool bValueFollows;  // -style fusion
  bool bValueJoined;   // -style=fusion
};
const QtOption QT_OPTIONS[] = {
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"session", true, false},
    {"display", true, false},
    {"geometry", true, false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"qmljsdebugger", false, true},
    {"reverse", false, false},
    {"widgetcount", false, false},
};

// How many arguments from `i` on make one option of Qt (Qt takes -name and
// --name alike): 0 when the argument is none.
int QtOptionWidth(const QStringList& arguments, int i) {
  QStringView argument = arguments[i];
  if (!argument.startsWith(u'-')) return 0;
  argument = argument.mid(argument.startsWith(u"--") ? 2 : 1);
  const qsizetype equals = argument.indexOf(u'=');
  const QStringView name = equals < 0 ? argument : argument.left(equals);
  for (const QtOption& option : QT_OPTIONS) {
    if (name != QLatin1String(option.name)) continue;
    if (equals >= 0) return option.bValueJoined ? 1 : 0;
    return option.bValueFollows && i + 1 < arguments.size() ? 2 : 1;
  }
  return 0;
}

// The program's own options.
struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Shows these options and ends.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Shows the version and ends.")};
  QCommandLineOption directory{
      QStringLiteral("directory"),
      QStringLiteral("Reads and writes Euro.cfg, Euro.htm and results.txt in DIR (created "
                     "if missing) instead of the current folder."),
      QStringLiteral("DIR")};
  QCommandLineOption userData{
      QStringLiteral("user-data"),
      QStringLiteral("Works in the per-user data folder, $XDG_DATA_HOME/tallimer (by "
                     "default ~/.local/share/tallimer), as a start from the desktop's "
                     "menu does.")};
  QCommandLineOption convert{
      QStringLiteral("convert"),
      QStringLiteral("Followed by a currency code ISO (--convert 100 DEM): prints AMOUNT "
                     "of that currency in all 23 currencies, as the report does, with the "
                     "rates and the CFP mode of the folder's Euro.htm and Euro.cfg, and "
                     "ends; no window opens."),
      QStringLiteral("AMOUNT")};
  QCommandLineOption unrounded{
      QStringLiteral("unrounded"),
      QStringLiteral("With --convert: the amounts with six decimals instead of rounded.")};
  QCommandLineOption updateRates{
      QStringLiteral("update-rates"),
      QStringLiteral("Runs the rate update of the folder's Euro.cfg once without a window, "
                     "prints the date of the rates and ends; status 1 when it fails.")};
};

const Options& TheOptions() {
  static const Options options;
  return options;
}

// One parser for the parsing and the help text, so that both know the same options.
void AddOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "Tallimer converts an amount typed in any of 23 currencies into all the others,\n"
      "through the euro. Qt's own options, such as -platform NAME, are passed on to Qt."));
  const Options& options = TheOptions();
  parser.addOptions({options.help, options.version, options.directory, options.userData,
                     options.convert, options.unrounded, options.updateRates});
}

CommandLine UsageError(const QString& text) {
  CommandLine line;
  line.m_action = CommandLine::Action::kUsageError;
  line.m_strError = QStringLiteral("%1: %2\n").arg(QLatin1String(APPLICATION_NAME), text);
  return line;
}

QString Failure(const char* what, const QString& folder, int error) {
  return QStringLiteral("%1: cannot %2 the folder '%3': %4\n")
      .arg(QLatin1String(APPLICATION_NAME), QLatin1String(what), folder,
           QString::fromLocal8Bit(std::strerror(error)));
}

// Every missing folder of `path`, outermost first, each made with `mode` less
// the umask. 0, or the errno of the first that could not be made.
int MakeFolders(const QByteArray& path, mode_t mode) {
  if (path.isEmpty()) return ENOENT;
  for (qsizetype end = path.indexOf('/', 1);; end = path.indexOf('/', end + 1)) {
    const QByteArray folder = end < 0 ? path : path.left(end);
    if (mkdir(folder.constData(), mode) != 0 && errno != EEXIST) return errno;
    if (end < 0) return 0;
  }
}

}  // namespace

void SetApplicationIdentity() {
  QCoreApplication::setApplicationName(QLatin1String(APPLICATION_NAME));
  QCoreApplication::setApplicationVersion(QStringLiteral(TALLIMER_VERSION));
  QCoreApplication::setOrganizationDomain(QStringLiteral(TALLIMER_ORGANIZATION_DOMAIN));
  QGuiApplication::setDesktopFileName(QStringLiteral(TALLIMER_APP_ID));
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QStringList ours;
  for (int i = 0; i < arguments.size();) {
    const int width = i > 0 ? QtOptionWidth(arguments, i) : 0;
    if (width == 0) ours.append(arguments[i]);
    i += width > 0 ? width : 1;
  }

  const Options& options = TheOptions();
  QCommandLineParser parser;
  AddOptions(parser);
  if (!parser.parse(ours)) return UsageError(parser.errorText());
  const bool bConvert = parser.isSet(options.convert);
  // --convert takes the currency code as the one argument of the line.
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > (bConvert ? 1 : 0)) {
    return UsageError(
        QStringLiteral("Unexpected argument '%1'.").arg(positional[bConvert ? 1 : 0]));
  }
  if (bConvert && positional.isEmpty()) {
    return UsageError(QStringLiteral(
        "--convert needs an amount and then a currency code, such as --convert 100 DEM."));
  }
  if (parser.isSet(options.unrounded) && !bConvert) {
    return UsageError(QStringLiteral("--unrounded goes with --convert only."));
  }
  if (bConvert && parser.isSet(options.updateRates)) {
    return UsageError(QStringLiteral("--convert and --update-rates are two commands: give one."));
  }
  if (parser.isSet(options.directory) && parser.isSet(options.userData)) {
    return UsageError(QStringLiteral("--directory and --user-data name two folders: give one."));
  }

  CommandLine line;
  if (parser.isSet(options.help)) {
    line.m_action = CommandLine::Action::kShowHelp;
    return line;
  }
  if (parser.isSet(options.version)) {
    line.m_action = CommandLine::Action::kShowVersion;
    return line;
  }
  if (bConvert) {
    line.m_action = CommandLine::Action::kConvert;
    line.m_strAmount = parser.value(options.convert);
    line.m_strIso = positional.first();
    line.m_bUnrounded = parser.isSet(options.unrounded);
  } else if (parser.isSet(options.updateRates)) {
    line.m_action = CommandLine::Action::kUpdateRates;
  }
  if (parser.isSet(options.directory)) {
    line.m_workFolder = parser.value(options.directory);
  } else if (parser.isSet(options.userData)) {
    line.m_workFolder = UserDataFolder();
    line.m_bUserData = true;
  }
  return line;
}

QString HelpText() {
  QCommandLineParser parser;
  AddOptions(parser);
  return parser.helpText();
}

QString VersionText() {
  return QStringLiteral("%1 %2\n").arg(QLatin1String(APPLICATION_NAME),
                                       QStringLiteral(TALLIMER_VERSION));
}

QString UserDataFolder() {
  // The XDG base directories call a relative XDG_DATA_HOME invalid: it is
  // ignored, as an empty one is (QStandardPaths would take it as it is).
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.local/share");
  return base + QLatin1Char('/') + QLatin1String(APPLICATION_NAME);
}

QString EnterWorkFolder(const CommandLine& line) {
  if (!line.m_workFolder) return QString();
  const QString& folder = *line.m_workFolder;
  const QByteArray path = QFile::encodeName(folder);
  if (const int error = MakeFolders(path, line.m_bUserData ? 0700 : 0777); error != 0) {
    return Failure("create", folder, error);
  }
  if (chdir(path.constData()) != 0) return Failure("enter", folder, errno);
  return QString();
}

}  // namespace tallimer
