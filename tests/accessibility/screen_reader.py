#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the converter and does with it, through the
# AT-SPI bus (run by real_stack_test.sh): it finds the Deutsche Mark field by
# its name, sets 100 through EditableText and reads 51.13 in the euro field and
# the summary line, hears the summary announced, ticks "Rounded off", opens the
# settings and country values dialogs and finds every field named, and quits.
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT = 60  # seconds for anything to appear or change; the machine may be loaded


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Dispatches what the bus delivers, events included, for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, probe):
    end = time.monotonic() + WAIT
    while True:
        try:
            found = probe()
        except Exception:  # an object gone or not there yet
            found = None
        if found:
            return found
        if time.monotonic() > end:
            fail("waited %d s for %s" % (WAIT, what))
        pump(0.1)


def descendants(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    for accessible in descendants(root):
        if accessible.getRole() == role and accessible.name == name:
            return accessible
    return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def do_action(accessible, name):
    actions = accessible.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == name:
            actions.doAction(i)
            return
    fail("%r has no action %r" % (accessible.name, name))


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "tallimer":
            return app
    return None


def top_level(app, role, name):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getRole() == role and window.name == name:
            return window
    return None


def expect_text(accessible, expected, what):
    wait_for("%s to read %r (it reads %r)" % (what, expected, text_of(accessible)),
             lambda: text_of(accessible) == expected)


def expect_named_fields(dialog, names, what):
    """Every text field of the dialog has a name, and these are among them."""
    fields = [a for a in descendants(dialog) if a.getRole() == pyatspi.ROLE_TEXT]
    unnamed = [f for f in fields if not f.name]
    if unnamed:
        fail("%s: %d text fields without a name" % (what, len(unnamed)))
    missing = set(names) - {f.name for f in fields}
    if missing:
        fail("%s: no field named %s" % (what, sorted(missing)))


heard = []


def listen(event):
    heard.append((event.type, event.source, event.any_data))


def main():
    app = wait_for("the converter on the accessibility bus", application)
    window = wait_for("its main window", lambda: top_level(app, pyatspi.ROLE_FRAME, "Tallimer v3.0"))
    mark = wait_for("the Deutsche Mark field",
                    lambda: find(window, pyatspi.ROLE_TEXT, "Deutschland, Deutsche Mark"))
    euro = find(window, pyatspi.ROLE_TEXT, "European, Euro")
    summary = find(window, pyatspi.ROLE_STATUS_BAR, "Summary")
    date = find(window, pyatspi.ROLE_STATUS_BAR, "Date of the exchange values")
    rounded = find(window, pyatspi.ROLE_CHECK_BOX, "Rounded off")
    for accessible, what in ((euro, "euro field"), (summary, "summary status"),
                             (date, "rates' date status"), (rounded, "Rounded off box")):
        if accessible is None:
            fail("no %s" % what)
    # The built-in rates' date, and their age below it.
    wait_for("the rates' date to read 04/01/2001 (it reads %r)" % text_of(date),
             lambda: text_of(date).startswith("04/01/2001\n"))

    pyatspi.Registry.registerEventListener(
        listen, "object:text-changed:insert", "object:property-change:accessible-description")
    mark.queryComponent().grabFocus()
    wait_for("the Deutsche Mark field to take the focus",
             lambda: mark.getState().contains(pyatspi.STATE_FOCUSED))

    del heard[:]
    mark.queryEditableText().setTextContents("100")
    expect_text(euro, "51.13", "the euro field")
    expect_text(summary, "100 DEM = 51.13 EUR", "the summary")
    # Announced: the summary status reports its new text, and the focused field
    # says its description changed, to the summary.
    wait_for("the summary's text-changed event",
             lambda: any(t.startswith("object:text-changed:insert") and s == summary
                         and d == "100 DEM = 51.13 EUR" for t, s, d in heard))
    wait_for("the field's description-changed event",
             lambda: any(t == "object:property-change:accessible-description" and s == mark
                         for t, s, d in heard))
    if mark.description != "100 DEM = 51.13 EUR":
        fail("the Deutsche Mark field is described by %r" % mark.description)

    do_action(rounded, "Toggle")
    expect_text(euro, "      51.129188", "the unrounded euro field")
    do_action(rounded, "Toggle")
    expect_text(euro, "51.13", "the rounded euro field")

    do_action(find(window, pyatspi.ROLE_PUSH_BUTTON, "Settings"), "Press")
    settings = wait_for("the settings dialog",
                        lambda: top_level(app, pyatspi.ROLE_DIALOG,
                                          "Current currencies and settings"))
    expect_named_fields(settings, ["Current rates", "Shared file path", "Intranet Web URL",
                                   "INTERNET Web URL", "Web Country"], "settings")
    for name in ("Shared file path", "Intranet Web URL *", "INTERNET Web URL *"):
        if find(settings, pyatspi.ROLE_RADIO_BUTTON, name) is None:
            fail("settings: no radio button named %r" % name)
    do_action(find(settings, pyatspi.ROLE_PUSH_BUTTON, "Cancel"), "Press")
    wait_for("the settings dialog to close",
             lambda: top_level(app, pyatspi.ROLE_DIALOG, "Current currencies and settings") is None)

    do_action(find(window, pyatspi.ROLE_PUSH_BUTTON, "Values of U.Kingdom, GBP"), "Press")
    values = wait_for("the country values dialog",
                      lambda: top_level(app, pyatspi.ROLE_DIALOG, "U.Kingdom (Pound sterling)"))
    expect_named_fields(values, ["Exchange value for one euro", "ISO code"], "country values")
    do_action(find(values, pyatspi.ROLE_PUSH_BUTTON, "Cancel"), "Press")
    wait_for("the country values dialog to close",
             lambda: top_level(app, pyatspi.ROLE_DIALOG, "U.Kingdom (Pound sterling)") is None)

    do_action(find(window, pyatspi.ROLE_PUSH_BUTTON, "Quit"), "Press")
    print("the converter was worked through the accessibility bus")


main()
