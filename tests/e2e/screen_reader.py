#!/usr/bin/python3
"""End-to-end test through the real accessibility bus: the real program,
as a screen reader sees it over AT-SPI.

    screen_reader.py PATH_TO_TREPIX

Run it inside a D-Bus session with the accessibility bus switched on and an
X server (tests/ui/with_accessibility_bus.sh provides both). The window must
be the one active frame with panels inside, the clock tell its time in its
name, and the board appear as a 9 x 9 table; after arrow keys (sent with xdotool, as a player
would type them) the focused cell is the cursor's, and its name tells what
the board shows there, also after a digit has been written into it. After
H the tip's first level, with its cost, is a showing notification and the
cells it frames say so; after "Feld ausfüllen" a notification names the cell it filled and the
digit, which that cell then holds.
Every wait polls with a deadline.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


program = None


# How long the test waits for the program: long enough for the build under
# the sanitizers on a busy two-core machine, so that a wait fails only when
# what it waits for never comes. A passing test waits no longer than that
# takes.
EVENT_SECONDS = 60
START_SECONDS = 120
STARTED = time.monotonic()


def fail(why):
    if program is not None and program.poll() is not None:
        why += " (the program had ended with code %d)" % program.returncode
    print("[%.1f s] FAIL: %s" % (time.monotonic() - STARTED, why), flush=True)
    sys.exit(1)


def wait_for(seconds, probe, what):
    deadline = time.monotonic() + seconds
    while True:
        if program is not None and program.poll() is not None:
            fail(what)
        try:
            found = probe()
        except Exception:  # the bus may hand out objects that are gone again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail(what)
        # Let the bus's signals in (new applications, changed children),
        # which the client library would otherwise never see.
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        time.sleep(0.05)


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clearCache()
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def find_table(app):
    return pyatspi.findDescendant(app, lambda a: a is not None and a.getRole() == pyatspi.ROLE_TABLE)


def main():
    if len(sys.argv) != 2:
        print("usage: screen_reader.py PATH_TO_TREPIX", file=sys.stderr)
        return 2
    global program
    program = subprocess.Popen([sys.argv[1]], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    try:
        app = wait_for(START_SECONDS, lambda: find_application("Trepix"), "the program never appeared on the accessibility bus")
        table = wait_for(EVENT_SECONDS, lambda: find_table(app), "no table in the program's accessible tree")
        if table.name != "Spielfeld":
            fail("the table is called %r" % table.name)
        grid = table.queryTable()
        if (grid.nRows, grid.nColumns) != (9, 9):
            fail("the board is a %d x %d table" % (grid.nRows, grid.nColumns))
        print("the board is a 9 x 9 table", flush=True)

        # The window is the one frame, active; the panels inside it are
        # panels, which a screen reader passes over.
        window = wait_for(EVENT_SECONDS, lambda: app[0] if app[0].getState().contains(pyatspi.STATE_ACTIVE) else None,
                          "the program's window is not an active top-level object")
        if window.getRole() != pyatspi.ROLE_FRAME or window.name != "Trepix":
            fail("the window is a %s called %r" % (window.getRoleName(), window.name))
        frames = pyatspi.findAllDescendants(window, lambda a: a is not None and a.getRole() == pyatspi.ROLE_FRAME)
        if frames:
            fail("frames inside the window: %r" % [f.name for f in frames])
        up = table.parent
        while up is not None and up != window:
            if up.getRole() != pyatspi.ROLE_PANEL:
                fail("the board sits in a %s" % up.getRoleName())
            up = up.parent
        # The clock tells its time in its name, for a screen reader's review.
        clock = pyatspi.findDescendant(window, lambda a: a is not None and a.name.startswith("Spielzeit"))
        if clock is None or not re.fullmatch(r"Spielzeit, (\d+ Stunden?, )?(\d+ Minuten?, )?\d+ Sekunden?", clock.name) \
                or not clock.getState().contains(pyatspi.STATE_SHOWING):
            fail("the clock reads %r" % (clock.name if clock else None))
        print("the window is an active frame with panels; the clock reads %r" % clock.name, flush=True)

        # The first game starts by itself: open cells list their candidates.
        def first_open_cell():
            for r in range(9):
                for c in range(9):
                    if "Kandidaten" in grid.getAccessibleAt(r, c).name:
                        return (r, c)
            return None
        row, col = wait_for(EVENT_SECONDS, first_open_cell, "no cell of the first game shows candidates")
        place = "Zeile %d, Spalte %d, " % (row + 1, col + 1)

        # The board has the first focus and its cursor starts top left: the
        # arrow keys take it to that cell.
        keys = ["Right"] * col + ["Down"] * row
        if keys:
            subprocess.run(["xdotool", "key", "--delay", "60"] + keys, check=True)
        else:  # already there: any arrow into the edge shows the cursor
            subprocess.run(["xdotool", "key", "Up"], check=True)

        def focused(r, c):
            cell = grid.getAccessibleAt(r, c)
            return cell if cell.getState().contains(pyatspi.STATE_FOCUSED) else None
        cell = wait_for(EVENT_SECONDS, lambda: focused(row, col), "the cell at %s never got the focus" % place)
        print("focused: " + cell.name, flush=True)
        if not re.fullmatch(re.escape(place) + r"leer, Kandidaten [1-9](, [1-9])*", cell.name):
            fail("the focused cell says %r" % cell.name)
        for r in range(9):
            for c in range(9):
                if (r, c) != (row, col) and focused(r, c):
                    fail("another cell is focused too: %r" % grid.getAccessibleAt(r, c).name)

        # A digit and Enter write a value there; the cell says so and has the
        # focus again.
        subprocess.run(["xdotool", "key", "--delay", "60", "5", "Return"], check=True)
        wait_for(EVENT_SECONDS, lambda: grid.getAccessibleAt(row, col).name == place + "5",
                 "after 5 and Enter the cell does not say that it holds 5")
        wait_for(EVENT_SECONDS, lambda: focused(row, col), "the focus did not come back to the cell")
        print("after 5 and Enter: " + grid.getAccessibleAt(row, col).name, flush=True)

        # "Tipp" (H) on the fresh board again (the 5 may be wrong): the first
        # level appears as a notification with its cost, and the cells it
        # frames say so in their names.
        subprocess.run(["xdotool", "key", "ctrl+z"], check=True)
        wait_for(EVENT_SECONDS, lambda: "Kandidaten" in grid.getAccessibleAt(row, col).name, "Ctrl+Z did not take the 5 back")
        def notification(says=lambda name: bool(name)):
            found = pyatspi.findDescendant(app, lambda a: a is not None and a.getRole() == pyatspi.ROLE_NOTIFICATION
                                           and says(a.name))
            if found is None or not found.getState().contains(pyatspi.STATE_SHOWING):
                return None
            return found
        subprocess.run(["xdotool", "key", "h"], check=True)
        note = wait_for(EVENT_SECONDS, lambda: notification(lambda name: bool(name) and not name.startswith("Feld ausfüllen")),
                        "after H no notification with the tip's sentence is showing")
        print("tip: " + note.name, flush=True)
        if not note.name.startswith("Tipp, Stufe 1 von 3, 1 Minute. Schau auf") or not note.name.endswith("?"):
            fail("the tip's first level is %r" % note.name)
        def marked():
            return [grid.getAccessibleAt(r, c).name for r in range(9) for c in range(9)
                    if ", Tipp, " in grid.getAccessibleAt(r, c).name]
        cells = wait_for(EVENT_SECONDS, marked, "no cell says that the tip marks it")
        print("marked: " + "; ".join(cells), flush=True)

        # "Feld ausfüllen", pressed as a screen reader user would, tells
        # which cell it filled with what, as a showing notification.
        button = pyatspi.findDescendant(app, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                        and a.name == "Feld ausfüllen")
        if button is None:
            fail("no button \"Feld ausfüllen\"")
        # The window's spoken lines come from a hidden notification that
        # shows itself for each line: heard as its events, not in the tree.
        shown = []
        def heard(event):
            try:
                if event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                    shown.append(event.source.name)
            except Exception:  # the object may be gone again
                pass
        pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing", "object:property-change:accessible-name")
        button.queryAction().doAction(0)
        said = wait_for(EVENT_SECONDS, lambda: [n for n in shown if n.startswith("Feld ausfüllen, ")],
                        "after \"Feld ausfüllen\" no notification tells which cell it filled")
        print("filled: " + said[0], flush=True)
        told = re.fullmatch(r"Feld ausfüllen, Zeile ([1-9]), Spalte ([1-9]) ausgefüllt mit ([1-9]), kostet 10 Minuten",
                            said[0])
        if not told:
            fail("the notification says %r" % said[0])
        r, c, digit = (int(g) for g in told.groups())
        wait_for(EVENT_SECONDS, lambda: grid.getAccessibleAt(r - 1, c - 1).name == "Zeile %d, Spalte %d, %d" % (r, c, digit),
                 "the cell the notification names does not hold its digit")
        if program.poll() is not None:
            fail("the program ended with code %d" % program.returncode)
        print("PASS", flush=True)
        return 0
    finally:
        if program.poll() is None:
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                program.kill()


if __name__ == "__main__":
    sys.exit(main())
