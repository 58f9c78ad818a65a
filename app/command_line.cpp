// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "cstring_util.h"

namespace tallimer {

namespace {

// Turns the raw arguments of a start into a CommandLine and prepares the folder it asks for.
// ParseCommandLine sets aside what belongs to Qt, hands the rest to a QCommandLineParser and then
// rejects combinations that exclude each other. Values pass through the parser as Latin-1 so that
// their bytes survive, and Printable makes such bytes presentable once they land in an error line.
// EnterWorkFolder acts on the parsed result afterwards; it changes the current directory of the
// process, so relative paths must be opened after it. Failures come back as text for the caller to
// print.
const char* const APPLICATION_NAME = "tallimer";

// Qt's own options, as QGuiApplication and QApplication document them: the
// QApplication takes them out of the arguments itself, so the parser here
// passes them by rather than calling them unknown.
struct QtOption {
  // Without dashes: QtOptionWidth strips them before it compares.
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
int QtOptionWidth(const std::vector<std::string>& arguments, size_t i) {
  std::string_view argument = arguments[i];
  if (argument.empty() || argument[0] != '-') return 0;
  // At most two dashes go. A lone "-" or "--" leaves an empty name, which matches no entry and so
  // stays with our own parser.
  argument.remove_prefix(argument.rfind("--", 0) == 0 ? 2 : 1);
  const size_t equals = argument.find('=');
  const std::string_view name = argument.substr(0, equals);
  for (const QtOption& option : QT_OPTIONS) {
    if (name != option.name) continue;
    // -style=fusion is one argument, but -platform=NAME gives 0: it goes to our parser, which does
    // not know it and reports it.
    if (equals != std::string_view::npos) return option.bValueJoined ? 1 : 0;
    // An option at the very end with its value missing counts as 1, so no index past the arguments
    // is ever recorded.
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
                     "of that currency in all 23 currencies, a line each: the amount in "
                     "the currency's decimals, its thousands grouped by ', right-aligned, "
                     "then the code. AMOUNT is digits with at most one decimal point or "
                     "comma, the thousands optionally grouped by ' or by blanks (17'422, "
                     "\"1 000,50\"), up to 999999999999; anything else is refused (status "
                     "2). A currency without a usable rate shows - for its amount. The rates "
                     "and the CFP mode are those of the folder's Euro.htm and Euro.cfg; no "
                     "window opens."),
      QStringLiteral("AMOUNT")};
  QCommandLineOption to{QStringLiteral("to"),
                        QStringLiteral("With --convert: prints the line of the currency ISO only "
                                       "(--convert 100 DEM --to EUR prints 51.13 EUR)."),
                        QStringLiteral("ISO")};
  QCommandLineOption unrounded{
      QStringLiteral("unrounded"),
      QStringLiteral("With --convert: every amount with six decimals instead of the "
                     "currency's own.")};
  QCommandLineOption updateRates{
      QStringLiteral("update-rates"),
      QStringLiteral("Runs the rate update of the folder's Euro.cfg once without a window, "
                     "prints the date of the rates and ends; status 1 when it fails.")};
};

// Built on first use, then shared: the options added to a parser are the same objects that its
// results are later asked for.
const Options& TheOptions() {
  static const Options options;
  return options;
}

// One parser for the parsing and the help text, so that both know the same options.
// An option is -name or --name: one dash never starts a cluster of letters, so a
// wrong option is named whole.
void AddOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "Tallimer converts an amount typed in any of 23 currencies into all the others,\n"
      "through the euro. Qt's own options, such as -platform NAME, are passed on to Qt."));
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const Options& options = TheOptions();
  parser.addOptions({options.help, options.version, options.directory, options.userData,
                     options.convert, options.to, options.unrounded, options.updateRates});
}

// The parser gets every argument as Latin-1, one character per byte, so that
// the values it gives back are the very bytes of the arguments.
QString FromBytes(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Undoes FromBytes exactly, since its characters all lie at or below U+00FF. Text with characters
// above that would lose them here.
std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

// Whether `argument` is an option of ours whose value is the next argument.
bool TakesTheNextArgument(const std::string& argument) {
  std::string_view name = argument;
  // --directory=DIR carries its value itself, so the argument after it is an ordinary one.
  if (name.rfind("-", 0) != 0 || name.find('=') != std::string_view::npos) return false;
  name.remove_prefix(name.rfind("--", 0) == 0 ? 2 : 1);
  const Options& options = TheOptions();
  // An option added with a value has to be listed here too; otherwise a value that looks like one
  // of Qt's options, such as -style, would be taken from it and given to Qt.
  for (const QCommandLineOption* option : {&options.directory, &options.convert, &options.to}) {
    for (const QString& optionName : option->names()) {
      if (name == ToBytes(optionName)) return true;
    }
  }
  return false;
}

// The text goes through Printable before the line feed is added, so a line break inside a quoted
// argument cannot split the message.
CommandLine UsageError(const std::string& text) {
  CommandLine line;
  line.m_action = CommandLine::Action::USAGE_ERROR;
  line.m_strError = std::string(APPLICATION_NAME) + ": " + Printable(text) + "\n";
  return line;
}

// The error number comes in as a value because building the strings could change errno before
// strerror reads it.
std::string Failure(const char* what, const std::string& folder, int error) {
  return std::string(APPLICATION_NAME) + ": cannot " + what + " the folder '" + Printable(folder) +
         "': " + std::strerror(error) + "\n";
}

// Every missing folder of `path`, outermost first, each made with `mode` less
// the umask. 0, or the errno of the first that could not be made.
int MakeFolders(const std::string& path, mode_t mode) {
  // An empty folder, as from --directory=, is an error here rather than the current folder.
  if (path.empty()) return ENOENT;
  // The search starts at 1 so that the leading slash of an absolute path does not yield an empty
  // name: /a/b makes /a, then /a/b.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    // EEXIST also passes for a plain file of that name; the next mkdir below it, or the chdir in
    // EnterWorkFolder, then fails and gives the reason.
    if (mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return errno;
    if (end == std::string::npos) return 0;
  }
}

// The code point of the UTF-8 sequence at `i` and its length; length 0 where
// the bytes are no UTF-8 (a stray byte, a cut or overlong sequence, a surrogate).
std::pair<char32_t, size_t> DecodeUtf8(const std::string& bytes, size_t i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up would turn negative and the
  // comparisons below would go wrong.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t code = 0;
  // The smallest code point that needs this length. The bytes C0 80 decode to 0, which is below
  // 0x80, and are thus refused as overlong.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    // A continuation byte without a lead, or a byte from F8 up, starts no sequence.
    return {0, 0};
  }
  // The caller must keep `i` inside the bytes, or this unsigned subtraction wraps around.
  if (bytes.size() - i < length) return {0, 0};
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then 0x20AC,
    // the euro sign.
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {code, length};
}

}  // namespace

// These setters are all static, so they can be called before any application object exists.
void SetApplicationIdentity() {
  QCoreApplication::setApplicationName(QLatin1String(APPLICATION_NAME));
  QCoreApplication::setApplicationVersion(QStringLiteral(TALLIMER_VERSION));
  QCoreApplication::setOrganizationDomain(QStringLiteral(TALLIMER_ORGANIZATION_DOMAIN));
  QGuiApplication::setDesktopFileName(QStringLiteral(TALLIMER_APP_ID));
}

// Splits the arguments in one pass, then parses, checks and fills the result. For "tallimer -style
// fusion --directory d", Qt's list gets the indexes 1 and 2, and the parser sees the program,
// --directory and d.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  QStringList ours;
  std::vector<int> qtArguments;
  // The parser skips its first entry as the program's name, so it must be there for the real
  // arguments to be read.
  if (!arguments.empty()) ours.append(FromBytes(arguments[0]));
  bool bOptionsEnded = false;
  for (size_t i = 1; i < arguments.size();) {
    const std::string& argument = arguments[i];
    if (const int width = bOptionsEnded ? 0 : QtOptionWidth(arguments, i); width > 0) {
      for (int k = 0; k < width; ++k) qtArguments.push_back(static_cast<int>(i) + k);
      i += static_cast<size_t>(width);
      continue;
    }
    ours.append(FromBytes(argument));
    ++i;
    if (bOptionsEnded) continue;
    if (argument == "--") {
      // The "--" itself has already been passed on, so the parser stops looking for options at the
      // same place as this loop.
      bOptionsEnded = true;
    } else if (TakesTheNextArgument(argument) && i < arguments.size()) {
      // Moved along with its option before the Qt test can see it, so "--directory -style" names a
      // folder called -style. If nothing follows, the parser reports the missing value.
      ours.append(FromBytes(arguments[i]));
      ++i;
    }
  }

  const Options& options = TheOptions();
  QCommandLineParser parser;
  AddOptions(parser);
  // parse() only reports, where process() would print and end the program by itself; the caller
  // thus decides on output and status.
  if (!parser.parse(ours)) return UsageError(ToBytes(parser.errorText()));
  const bool bConvert = parser.isSet(options.convert);
  // --convert takes the currency code as the one argument of the line.
  const QStringList positional = parser.positionalArguments();
  // The first argument too many is the one named: "--convert 100 DEM EUR" complains about EUR, as
  // 100 is the option's value and DEM the one positional allowed.
  if (positional.size() > (bConvert ? 1 : 0)) {
    return UsageError("Unexpected argument '" + ToBytes(positional[bConvert ? 1 : 0]) + "'.");
  }
  if (bConvert && positional.isEmpty()) {
    return UsageError(
        "--convert needs an amount and then a currency code, such as --convert 100 DEM.");
  }
  // Both only shape the output of a conversion, so they are refused without one instead of being
  // silently ignored.
  for (const QCommandLineOption* option : {&options.unrounded, &options.to}) {
    if (parser.isSet(*option) && !bConvert) {
      return UsageError("--" + ToBytes(option->names().constFirst()) +
                        " goes with --convert only.");
    }
  }
  if (bConvert && parser.isSet(options.updateRates)) {
    return UsageError("--convert and --update-rates are two commands: give one.");
  }
  if (parser.isSet(options.directory) && parser.isSet(options.userData)) {
    return UsageError("--directory and --user-data name two folders: give one.");
  }

  CommandLine line;
  // Help goes before version, and both before the commands. The checks above still come first, so
  // --help with a stray --to is a usage error. Returning here leaves the work folder unset, so
  // neither creates a folder.
  if (parser.isSet(options.help)) {
    line.m_action = CommandLine::Action::SHOW_HELP;
    return line;
  }
  if (parser.isSet(options.version)) {
    line.m_action = CommandLine::Action::SHOW_VERSION;
    return line;
  }
  if (bConvert) {
    line.m_action = CommandLine::Action::CONVERT;
    line.m_strAmount = ToBytes(parser.value(options.convert));
    line.m_strIso = ToBytes(positional.first());
    // Left unset without --to, which means all currencies; an empty code given as --to= is still
    // set and is looked up like any other.
    if (parser.isSet(options.to)) line.m_toIso = ToBytes(parser.value(options.to));
    line.m_bUnrounded = parser.isSet(options.unrounded);
  } else if (parser.isSet(options.updateRates)) {
    line.m_action = CommandLine::Action::UPDATE_RATES;
  } else {
    // Only a start that opens the window hands Qt's arguments on; the terminal commands leave the
    // list empty.
    line.m_qtArguments = qtArguments;
  }
  if (parser.isSet(options.directory)) {
    line.m_workFolder = ToBytes(parser.value(options.directory));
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

std::string UserDataFolder() {
  // The XDG base directories call a relative XDG_DATA_HOME invalid: it is
  // ignored, as an empty one is (QStandardPaths would take it as it is).
  const char* const xdgDataHome = std::getenv("XDG_DATA_HOME");
  std::string base = xdgDataHome != nullptr ? xdgDataHome : "";
  // One test covers unset, empty and relative values, since none begins with a slash. /data gives
  // /data/tallimer, while a relative value falls back to the home folder.
  if (base.rfind('/', 0) != 0) {
    const char* const home = std::getenv("HOME");
    // HOME is taken byte for byte, so a name that is not UTF-8 stays intact; Qt's idea of the home
    // folder serves only when HOME is unset or empty.
    base =
        home != nullptr && *home != '\0' ? home : QFile::encodeName(QDir::homePath()).toStdString();
    base += "/.local/share";
  }
  return base + '/' + APPLICATION_NAME;
}

std::string EnterWorkFolder(const CommandLine& line) {
  if (!line.m_workFolder) return std::string();
  const std::string& folder = *line.m_workFolder;
  // The mode holds for every folder made on the way, not just the last: 0700 for user data, else
  // 0777 less the umask, which is 0755 under umask 022. Folders already there keep their own mode.
  if (const int error = MakeFolders(folder, line.m_bUserData ? 0700 : 0777); error != 0) {
    return Failure("create", folder, error);
  }
  if (chdir(folder.c_str()) != 0) return Failure("enter", folder, errno);
  return std::string();
}

std::string Printable(const std::string& bytes) {
  std::string shown;
  for (size_t i = 0; i < bytes.size();) {
    const auto [code, length] = DecodeUtf8(bytes, i);
    if (length == 0) {
      // Only one byte is consumed, so decoding picks up again right after it: E2 followed by A
      // shows as \xe2A, and the A is not lost.
      shown += Format("\\x%02x", static_cast<unsigned char>(bytes[i]));
      ++i;
      continue;
    }
    if (code == '\n') {
      shown += "\\n";
    } else if (code == '\r') {
      shown += "\\r";
    } else if (code == '\t') {
      shown += "\\t";
    } else if (code < 0x20 || code == 0x7F) {
      shown += Format("\\x%02x", static_cast<unsigned>(code));
    } else if ((code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029) {
      shown += Format("\\u%04x", static_cast<unsigned>(code));
    } else {
      // The original bytes are copied as they are. A backslash is among them and is not doubled,
      // so the result is for reading and cannot be turned back into the bytes.
      shown.append(bytes, i, length);
    }
    i += length;
  }
  return shown;
}

}  // namespace tallimer
