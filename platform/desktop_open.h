// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file or an address with the desktop's default application for it,
// as a file manager does. GIO reads the desktop's associations (its mimeapps.list
// files and desktop entries) without starting a process, and starts the
// application by the desktop entry's rules: its Exec line, Terminal, TryExec and
// D-Bus activation. Where the desktop names no application, its opener xdg-open
// gets the target. Nothing waits for a started application.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "launcher.h"

namespace tallimer::platform {

// The content type the desktop looks up for a target: "x-scheme-handler/SCHEME"
// for an address ("mailto:...", "http://..."), the type of a file's name and
// first bytes for a file (a path or a "file:" address); empty for what is not a
// regular file that can be read.
QString ContentTypeOf(const QString& target);

// The desktop file id ("firefox-esr.desktop") of the desktop's default
// application for a content type; empty for none.
QString DefaultApplicationFor(const QString& contentType);

// Opens `target` with the default application of its content type; where that
// cannot be started, or the desktop names none, with the default application of
// each of `alsoTypes` in turn. Where no application is named at all, xdg-open
// gets the target (NO_APPLICATION when there is no xdg-open either). Otherwise
// the result of the last application tried. An empty target is NOT_FOUND.
LaunchResult OpenWithDesktop(const QString& target, const QStringList& alsoTypes = {});

// Starts the default application of a content type on nothing (a browser on its
// own start page); NO_APPLICATION when the desktop names none.
LaunchResult StartApplicationFor(const QString& contentType);

// The file name of GIO, loaded when a file or an address is first opened, so that
// a start of the program does not load it. Without it the desktop names no
// application: files and addresses go to xdg-open. Tests only: another name,
// such as one that does not exist; an empty name restores the default. Returns
// the previous name.
std::string SetDesktopLibraryFile(const std::string& file);

// Replaces the desktop's associations (an empty hook restores them): the hook
// answers DefaultApplicationFor. Returns the previous hook.
using AssociationHook = std::function<QString(const QString& contentType)>;
AssociationHook SetAssociationHook(AssociationHook hook);

}  // namespace tallimer::platform
