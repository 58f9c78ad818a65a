#include "launcher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <utility>

namespace tallimer::platform {

namespace {

// A lookup in the desktop's databases answers in well under a second.
constexpr int QUERY_TIMEOUT_MS = 5000;

LaunchHook& Hook() {
  static LaunchHook hook;
  return hook;
}

QueryHook& Query() {
  static QueryHook hook;
  return hook;
}

// The executable file of `program`, or why there is none.
LaunchResult Resolve(const QString& program, QString& path) {
  path = program;
  if (!program.contains(QLatin1Char('/'))) {
    path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return LaunchResult::NotFound;
  }
  const QFileInfo info(path);
  if (!info.exists()) return LaunchResult::NotFound;
  if (!info.isFile() || !info.isExecutable()) return LaunchResult::PermissionDenied;
  return LaunchResult::Started;
}

// The string escapes of a desktop file's values: \s \n \t \r and \\.
QString UnescapeValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (c != QLatin1Char('\\') || i + 1 == value.size()) {
      out += c;
      continue;
    }
    const QChar next = value[++i];
    switch (next.unicode()) {
      case 's': out += QLatin1Char(' '); break;
      case 'n': out += QLatin1Char('\n'); break;
      case 't': out += QLatin1Char('\t'); break;
      case 'r': out += QLatin1Char('\r'); break;
      case '\\': out += QLatin1Char('\\'); break;
      default:
        out += c;
        out += next;
        break;
    }
  }
  return out;
}

// Splits an Exec value into its arguments: blanks separate them, double quotes
// enclose one, and inside quotes a backslash takes the next character as it is.
QStringList SplitExec(const QString& exec) {
  QStringList arguments;
  QString current;
  bool inArgument = false;
  bool quoted = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (quoted) {
      if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
        current += exec[++i];
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
      inArgument = true;
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
      if (inArgument) arguments << current;
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments << current;
  return arguments;
}

// One argument with its field codes expanded: %% is a percent sign, the codes
// for icon, name, location and the deprecated ones vanish. Returns true when the
// argument holds the file or address placeholder; `expanded` is then the text
// before it.
bool ExpandFieldCodes(const QString& argument, QString& expanded) {
  expanded.clear();
  for (qsizetype i = 0; i < argument.size(); ++i) {
    const QChar c = argument[i];
    if (c != QLatin1Char('%') || i + 1 == argument.size()) {
      expanded += c;
      continue;
    }
    const char code = argument[++i].toLatin1();
    switch (code) {
      case '%': expanded += QLatin1Char('%'); break;
      case 'f':
      case 'F':
      case 'u':
      case 'U': return true;
      case 'i':
      case 'c':
      case 'k':
      case 'd':
      case 'D':
      case 'n':
      case 'N':
      case 'v':
      case 'm': break;
      default:
        expanded += c;
        expanded += argument[i];
        break;
    }
  }
  return false;
}

// The Exec value of the [Desktop Entry] group of a desktop file.
QString ReadExecLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  QTextStream in(&file);
  bool inEntry = false;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry) continue;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.left(equals).trimmed() != QLatin1String("Exec")) continue;
    return line.mid(equals + 1).trimmed();
  }
  return QString();
}

}  // namespace

LaunchHook SetLaunchHook(LaunchHook hook) { return std::exchange(Hook(), std::move(hook)); }

QueryHook SetQueryHook(QueryHook hook) { return std::exchange(Query(), std::move(hook)); }

LaunchResult Launch(const QString& program, const QStringList& arguments) {
  if (Hook()) return Hook()(program, arguments);

  QString path;
  const LaunchResult found = Resolve(program, path);
  if (found != LaunchResult::Started) return found;

  QProcess process;
  process.setProgram(path);
  process.setArguments(arguments);
  // The started program must not inherit our terminal output.
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached() ? LaunchResult::Started : LaunchResult::Failed;
}

QueryResult RunQuery(const QString& program, const QStringList& arguments) {
  if (Query()) return Query()(program, arguments);

  QueryResult answer;
  QString path;
  answer.result = Resolve(program, path);
  if (answer.result != LaunchResult::Started) return answer;

  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(path, arguments, QIODevice::ReadOnly);
  if (!process.waitForStarted(QUERY_TIMEOUT_MS)) {
    answer.result = LaunchResult::Failed;
    return answer;
  }
  if (!process.waitForFinished(QUERY_TIMEOUT_MS)) {
    process.kill();
    process.waitForFinished(QUERY_TIMEOUT_MS);
    answer.result = LaunchResult::Failed;
    return answer;
  }
  answer.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  answer.output = QString::fromLocal8Bit(process.readAllStandardOutput());
  return answer;
}

LaunchResult OpenWithDesktop(const QString& target) {
  return Launch(QStringLiteral("xdg-open"), {target});
}

QString DefaultApplication(const QString& mimeType, bool* answered) {
  const QueryResult answer = RunQuery(
      QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  // Some desktops end the lookup with an error when they know no application;
  // a lookup that ran to its end has answered either way.
  if (answered != nullptr) *answered = answer.result == LaunchResult::Started;
  if (answer.result != LaunchResult::Started) return QString();
  // The first line names the desktop file; anything that is not a plain file
  // name is no answer.
  const QString name = answer.output.section(QLatin1Char('\n'), 0, 0).trimmed();
  if (!name.endsWith(QLatin1String(".desktop")) || name.contains(QLatin1Char('/'))) {
    return QString();
  }
  return name;
}

QStringList ExecCommand(const QString& execLine, const QString& target) {
  QStringList command;
  for (const QString& argument : SplitExec(UnescapeValue(execLine))) {
    QString expanded;
    if (ExpandFieldCodes(argument, expanded)) {
      // A placeholder in the program's own place names no program.
      if (command.isEmpty()) return command;
      // Cut at the placeholder: the target takes its place, what follows goes.
      if (!target.isEmpty()) command << expanded + target;
      return command;
    }
    // An argument that was only a field code vanishes with it.
    if (!expanded.isEmpty() || argument.isEmpty()) command << expanded;
  }
  if (command.isEmpty()) return command;
  if (!target.isEmpty()) command << target;
  return command;
}

QStringList ApplicationCommand(const QString& desktopFile, const QString& target) {
  if (desktopFile.isEmpty() || desktopFile.contains(QLatin1Char('/'))) return QStringList();
  const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFile);
  if (path.isEmpty()) return QStringList();
  const QString exec = ReadExecLine(path);
  if (exec.isEmpty()) return QStringList();
  return ExecCommand(exec, target);
}

}  // namespace tallimer::platform
