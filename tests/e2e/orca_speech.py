#!/usr/bin/python3
"""End-to-end test with a real screen reader: what Orca says while a blind
player plays.

    orca_speech.py PATH_TO_TREPIX FOLDER_FOR_LOGS

Run it inside a D-Bus session with the accessibility bus switched on and an
X server (tests/ui/with_accessibility_bus.sh provides both). The test starts
openbox, a speech-dispatcher of its own whose only output module appends
every utterance to a file, Orca with preferences of its own (in a temporary
home) and the program in a German locale. It then presses keys with xdotool
and checks after each what Orca spoke: the focused cell with its place and
content, a commit, the first level of a tip with its cost, an aid with
what it changed and cost, pause and resume, the clock key, a check box,
undo and redo, the last board without a mistake, and the help read to its
end, and that nothing it said named a punctuation mark aloud.
Every wait polls with a deadline, and a failed one prints all that Orca
had said by then. Exits 77 (skipped) where Orca or
speech-dispatcher is not installed.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
GENERIC_MODULE = "/usr/lib/speech-dispatcher-modules/sd_generic"

# How long the test waits for Orca to say something: long enough for the
# build under the sanitizers on a busy two-core machine, so that a wait
# fails only when the words never come. A passing test waits no longer
# than Orca takes.
EVENT_SECONDS = 60
START_SECONDS = 120
STARTED = time.monotonic()

# What Orca and speech-dispatcher say for punctuation they read out by name
# (German and, where a name is untranslated, English). Sentences meant to
# be heard pause at a comma instead.
PUNCTUATION_NAMES = r"\b(Semikolon|semi|semicolon|Doppelpunkt|colon|Klammer|paren|Bindestrich|Strich|dash|" \
                    r"Anführungszeichen|quote|ellipsis|Auslassungspunkte)\b"

children = []
program = None
spoken_file = None
logs = None


def fail(why):
    if program is not None and program.poll() is not None:
        why += " (the program had ended with code %d)" % program.returncode
    print("[%.1f s] FAIL: %s" % (time.monotonic() - STARTED, why), flush=True)
    if logs:
        print("(Orca's own account is in %s)" % os.path.join(logs, "orca-debug.txt"), flush=True)
    if spoken_file and os.path.exists(spoken_file):
        print("--- all that Orca spoke ---\n" + open(spoken_file, encoding="utf-8", errors="replace").read(),
              flush=True)
    sys.exit(1)


def start(name, command, env=None):
    log = open(os.path.join(logs, name + ".log"), "w")
    child = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)
    children.append(child)
    return child


def wait_for(seconds, probe, what):
    """Waits until probe() gives something and returns it. Past the
    deadline it fails with what, or returns None when what is None."""
    deadline = time.monotonic() + seconds
    while True:
        found = probe()
        if found:
            return found
        for child in children:
            if child.poll() is not None:
                fail("%s (%s ended with code %d)" % (what or "waiting", child.args[0], child.returncode))
        if time.monotonic() > deadline:
            if what is None:
                return None
            fail(what)
        time.sleep(0.05)


class Speech:
    """What Orca has spoken, one utterance a line, read from the file the
    output module appends to."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def all(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def since_mark(self):
        return self.all()[self.mark:]

    def set_mark(self):
        self.mark = len(self.all())

    def settle(self, quiet=0.8, longest=8):
        """Waits until nothing more has been spoken for quiet seconds."""
        deadline = time.monotonic() + longest
        last, since = self.all(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.all()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return

    def wait(self, pattern, what, seconds=EVENT_SECONDS, ask_again=False):
        """Waits until the speech since the mark matches pattern; returns it
        once the speech has settled. With ask_again, for a move of the
        focus: Orca gives up on an event when the program is slow to answer
        its questions, as the build under the sanitizers is on a loaded
        machine, and then says nothing; if nothing has come after a
        while, "where am I" (keypad Enter) asks it to name the focus."""
        found = lambda: re.search(pattern, self.since_mark(), re.S)
        if ask_again and not wait_for(seconds / 4, found, None):
            print("[%.1f s] (%s: nothing heard yet, so where am I; heard %r)"
                  % (time.monotonic() - STARTED, what, self.since_mark()), flush=True)
            key("KP_Enter")
        if not wait_for(seconds, found, None):
            fail("%s: Orca never said /%s/; it said %r" % (what, pattern, self.since_mark()))
        self.settle()
        return self.since_mark()


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "80"] + list(names), check=True)


def german_locale():
    found = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    for name in ("de_DE.utf8", "de_DE.UTF-8", "C.utf8", "C.UTF-8"):
        if name in found:
            return name
    return "C"


def write_speech_dispatcher_config(folder, spoken):
    os.makedirs(os.path.join(folder, "modules"))
    with open(os.path.join(folder, "speechd.conf"), "w") as f:
        f.write('AddModule "spoken" "sd_generic" "spoken.conf"\n'
                'DefaultModule spoken\n'
                'LanguageDefaultModule "de" "spoken"\n'
                'LanguageDefaultModule "en" "spoken"\n'
                'DefaultLanguage "de"\n'
                # No sound card: libao's null driver (see the home's .libao).
                'AudioOutputMethod "libao"\n'
                # The symbols speech-dispatcher speaks as words, as on a desktop.
                'SymbolsPreproc "char"\n'
                'SymbolsPreprocFile "symbols.dic"\n'
                'SymbolsPreprocFile "orca.dic"\n'
                'SymbolsPreprocFile "orca-chars.dic"\n')
    with open(os.path.join(folder, "modules", "spoken.conf"), "w") as f:
        # The module runs this command for every utterance, the text in
        # single quotes (it escapes the text's own quotes).
        f.write('GenericExecuteSynth "printf \'%%s\\\\n\' \\\'$DATA\\\' >> %s"\n' % spoken +
                'GenericMaxChunkLength 2000\n'
                'AddVoice "de" "MALE1" "de"\n'
                'AddVoice "en" "MALE1" "en"\n'
                'DefaultVoice "de"\n'
                'GenericLanguage "de" "de" "utf-8"\n'
                'GenericLanguage "en" "en" "utf-8"\n')


def write_orca_settings(folder):
    # Orca's defaults (full rows in tables, punctuation "most", verbose),
    # only without the echo of every key pressed, which would drown what
    # the game says.
    os.makedirs(folder)
    general = {"enableKeyEcho": False, "enableEchoByCharacter": False, "enableEchoByWord": False,
               "enableTutorialMessages": False, "enableSpeech": True,
               "speechServerFactory": "orca.speechdispatcherfactory", "enableBraille": False,
               "enableSound": False, "firstStart": False}
    with open(os.path.join(folder, "user-settings.conf"), "w") as f:
        json.dump({"general": general, "profiles": {"default": {"profile": ["Default", "default"]}},
                   "pronunciations": {}, "keybindings": {}}, f, indent=4)


def play(speech):
    # The game comes up with the board focused: Orca names its first cell.
    said = speech.wait(r"Zeile 1, Spalte 1", "the program's start", seconds=START_SECONDS)
    print("at start:", said.replace("\n", " | "), flush=True)
    # Orca's "where am I" (keypad Enter) names the focused cell.
    speech.set_mark()
    key("KP_Enter")
    said = speech.wait(r"Zeile 1, Spalte 1", "where am I")
    print("where am I:", said.replace("\n", " | "), flush=True)

    # A move to the right: the cell's place and content, once, and nothing
    # of the rest of its row.
    speech.set_mark()
    key("Right")
    said = speech.wait(r"Zeile 1, Spalte 2\b", "a move to the right")
    print("right:", said.replace("\n", " | "), flush=True)
    if said.count("Zeile") != 1:
        fail("a move to the right said more than its cell: %r" % said)
    # A move down: only the new cell, not its row.
    speech.set_mark()
    key("Down")
    said = speech.wait(r"Zeile 2, Spalte 2\b", "a move down")
    print("down:", said.replace("\n", " | "), flush=True)
    if said.count("Zeile") != 1:
        fail("a move down read more than its cell (the whole row?): %r" % said)
    for noise in ("Doppelpunkt", "colon", "Semikolon", "semicolon"):
        if noise in said:
            fail("punctuation spoken as a word: %r" % said)

    # Find an open cell in the top row: the right arrow until Orca says
    # "Kandidaten".
    speech.set_mark()
    key("Up")
    col = 2
    speech.wait(r"Zeile 1, Spalte 2\b", "back up")
    while "Kandidaten" not in speech.since_mark():
        if col == 9:
            fail("no open cell with candidates in the top row: %r" % speech.since_mark())
        speech.set_mark()
        key("Right")
        col += 1
        said = speech.wait(r"Zeile 1, Spalte %d\b" % col, "moving along the top row")
    said = speech.since_mark()
    print("open cell:", said.replace("\n", " | "), flush=True)
    if not re.search(r"Kandidaten [1-9](, [1-9])*", said):
        fail("candidates not spoken as single digits: %r" % said)

    # Enter opens the entry box: it says which cell it edits.
    speech.set_mark()
    key("Return")
    # Orca then reads the field's text, the notes written together, as it
    # reads any text field: all of it, the last digit too.
    said = speech.wait(r"Zeile 1, Spalte %d, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9\b.*123456789" % col,
                       "the entry box")
    print("entry box:", said.replace("\n", " | "), flush=True)
    # A value and Enter: the cell's new content is said.
    speech.set_mark()
    key("5", "Return")  # the notes are selected: 5 replaces them
    said = speech.wait(r"Zeile 1, Spalte %d, 5\b" % col, "a commit of 5")
    print("commit:", said.replace("\n", " | "), flush=True)
    # Back on the board only the cell is said, not the table it lies in.
    if "Spielfeld" in said or "Tabelle" in said:
        fail("a commit said the board before its cell: %r" % said)

    # Undo and redo: which cell changed and what it shows now.
    speech.set_mark()
    key("ctrl+z")
    said = speech.wait(r"Rückgängig, Zeile 1, Spalte %d, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9\b" % col,
                       "undo of the commit")
    print("undo:", said.replace("\n", " | "), flush=True)
    speech.set_mark()
    key("ctrl+y")
    said = speech.wait(r"Wiederholen, Zeile 1, Spalte %d, 5\b" % col, "redo of the commit")
    print("redo:", said.replace("\n", " | "), flush=True)

    # The box open again and the game paused with the Pause key: the focus
    # stays on the board, and after the pause the arrows go on at once.
    speech.set_mark()
    key("Return")
    speech.wait(r"Zeile 1, Spalte %d, 5" % col, "the entry box again")
    speech.set_mark()
    key("Pause")
    said = speech.wait(r"Pause", "Pause with the box open")
    print("pause with the box open:", said.replace("\n", " | "), flush=True)
    if "Rahmen" in said or "Bereich" in said:
        fail("the focus went to a panel: %r" % said)
    speech.set_mark()
    key("Pause")
    said = speech.wait(r"Weiter, Zeile 1, Spalte %d, 5" % col, "Pause again")
    print("resumed:", said.replace("\n", " | "), flush=True)
    speech.set_mark()
    key("Down")
    said = speech.wait(r"Zeile 2, Spalte %d" % col, "a move after the pause")
    print("down after the pause:", said.replace("\n", " | "), flush=True)

    # "Tipp" (H): its first level, with the level and its cost. (The 5 may
    # be wrong: then the tip is about that mistake.)
    speech.set_mark()
    key("h")
    said = speech.wait(r"Tipp, Stufe 1 von 3, 1 Minute\W+(Schau auf|Mindestens ein eingetragener Wert)",
                       "H for a tip")
    print("tip:", said.replace("\n", " | "), flush=True)
    for noise in ("Doppelpunkt", "colon"):
        if noise in said:
            fail("the tip's cost and sentence are joined by a spoken colon: %r" % said)

    # Back to the last board without a mistake: what it did (the shown
    # sentence has a semicolon, said as a pause) and what it cost.
    speech.set_mark()
    key("ctrl+shift+f")
    said = speech.wait(r"Zurück zum letzten fehlerfreien Stand, .*(zurück|wie es ist)\b",
                       "Ctrl+Shift+F for the last board without a mistake")
    print("back to the last board without a mistake:", said.replace("\n", " | "), flush=True)

    # An aid: what it changed and what it cost.
    key("shift+Tab", "shift+Tab")  # from the board back to "Hilfe geben"
    speech.set_mark()
    key("shift+Tab")
    speech.wait(r"Hilfe geben", "Tab to the aid's button", ask_again=True)
    speech.set_mark()
    key("space")
    said = speech.wait(r"Hilfe geben, \d+ Kandidaten? gestrichen, kostet 1 Minute", "Hilfe geben pressed")
    print("aid:", said.replace("\n", " | "), flush=True)

    speech.set_mark()
    key("Tab")
    speech.wait(r"Feld ausfüllen", "Tab to the next aid", ask_again=True)
    speech.set_mark()
    key("space")
    said = speech.wait(r"Feld ausfüllen, Zeile \d, Spalte \d ausgefüllt mit \d, kostet 10 Minuten",
                       "Feld ausfüllen pressed")
    print("aid:", said.replace("\n", " | "), flush=True)

    # A check box: its state.
    key("shift+Tab", "shift+Tab", "shift+Tab")
    speech.set_mark()
    key("shift+Tab")
    said = speech.wait(r"korrekte Einträge", "Tab to the check box", ask_again=True)
    speech.set_mark()
    key("space")
    said = speech.wait(r"korrekte Einträge ausgewählt, kostet 2 Minuten", "the check box ticked")
    print("check box:", said.replace("\n", " | "), flush=True)

    # Pause and resume, then the clock key.
    speech.set_mark()
    key("p")
    said = speech.wait(r"Pause", "P for pause")
    print("pause:", said.replace("\n", " | "), flush=True)
    speech.set_mark()
    key("p")
    said = speech.wait(r"\bWeiter\b", "P for resume")
    print("resume:", said.replace("\n", " | "), flush=True)
    speech.set_mark()
    key("t")
    said = speech.wait(r"Spielzeit, (\d+ Stunden?, )?(\d+ Minuten?, )?\d+ Sekunden?", "T for the time")
    print("clock:", said.replace("\n", " | "), flush=True)

    # The help, read line by line; closed, the focus is back where it was.
    speech.set_mark()
    key("F1")
    said = speech.wait(r"Spielregeln und Tasten.*Spielregeln", "F1 for the help")
    print("help:", said.replace("\n", " | "), flush=True)
    for marker in ("\ufdd0", "\ufdd1"):
        if marker in said:
            fail("the help is read with Qt's table marks: %r" % said)
    speech.set_mark()
    key("Down")
    said = speech.wait(r"Es gibt weiße", "the help's next line")
    print("help, next line:", said.replace("\n", " | "), flush=True)
    # The line sets „Straßen“ in German quotation marks; they are not read
    # out by name at Orca's default punctuation level.
    if not re.search(r"Es gibt weiße\W+Straßen\W+aus\b", said):
        fail("the help's quoted word was not read as a word: %r" % said)
    if re.search(r"quot|Anführung", said, re.I):
        fail("the help's quotation marks were read out: %r" % said)
    if "Spielregeln" in said or "Tasten" in said:
        fail("Down read more than the next line: %r" % said)
    # Orca's "say all" (keypad plus) reads on to the end, the table of keys
    # with its last row, "Beenden", too: no bracket, colon or semicolon of
    # the text is named aloud (checked at the end with everything said).
    speech.set_mark()
    key("KP_Add")
    said = speech.wait(r"Tipp anwenden.*Beenden", "say all in the help")
    print("help, said all:", said.replace("\n", " | "), flush=True)
    speech.set_mark()
    key("Escape")
    # (The pause took the focus off "korrekte Einträge", which rests while
    # the game does, to the next check box.)
    said = speech.wait(r"Trepix.*mögliche Werte", "the help closed")
    print("help closed:", said.replace("\n", " | "), flush=True)

    # Orca's flat review, a line up at a time, comes to the clock with its
    # time.
    # (Keypad Home: KP_7 would make xdotool switch the number lock on, and
    # the key would type a 7 rather than move the review.)
    for _ in range(30):
        speech.set_mark()
        key("KP_Home")
        speech.settle(quiet=0.5)
        said = speech.since_mark()
        if re.search(r"Spielzeit, (\d+ Stunden?, )?(\d+ Minuten?, )?\d+ Sekunden?", said):
            break
    else:
        fail("flat review never came to the clock with its time")
    print("flat review:", said.replace("\n", " | "), flush=True)

    # The editor for a puzzle from paper: its verdict is read out, without
    # its dash and colon spoken as words, and its board's cursor names its
    # cell.
    speech.set_mark()
    key("ctrl+e")
    # The verdict comes from a thread of its own: Orca may name the cell
    # before or after it, and reads it as a notification or, when it is
    # there before the dialog is presented, with the dialog's text.
    said = speech.wait(r"(?=.*Mehrere Lösungen, zum Beispiel in Zeile \d, Spalte \d, \d oder \d)"
                       r"(?=.*Zeile 1, Spalte 1, leer)", "the editor opened")
    print("editor:", said.replace("\n", " | "), flush=True)
    for noise in ("Doppelpunkt", "colon", "dash", "Strich"):
        if noise in said:
            fail("punctuation spoken as a word: %r" % said)
    speech.set_mark()
    key("Escape")
    said = speech.wait(r"Trepix", "the editor closed")
    print("editor closed:", said.replace("\n", " | "), flush=True)

    # "Spiel › Statistik…": the table of the grades, its first row read.
    speech.set_mark()
    key("alt+s")
    speech.settle(quiet=0.5)
    key("s")
    said = speech.wait(r"Statistik.*Spiele je Stufe.*Tabelle", "the statistics opened")
    print("statistics:", said.replace("\n", " | "), flush=True)
    # Down to the second row and up again: the first row, cell by cell
    # with the columns' names or as a row, as Orca is set.
    speech.set_mark()
    key("Down")
    said = speech.wait(r"mittel", "the statistics table's second row")
    speech.set_mark()
    key("Up")
    said = speech.wait(r"leicht", "the statistics table's first row")
    print("statistics, first row:", said.replace("\n", " | "), flush=True)
    if "mittel" in said:
        fail("Up read more than the first row: %r" % said)
    speech.set_mark()
    key("Escape")
    said = speech.wait(r"Trepix", "the statistics closed")
    print("statistics closed:", said.replace("\n", " | "), flush=True)
    # The puzzle school: the first lesson with its state and idea as it
    # opens, and the verdict of "Prüfen" on a position left as it was.
    speech.set_mark()
    key("ctrl+l")
    said = speech.wait(r"Die letzte Ziffer eines Feldes\W+nicht begonnen\W+In jeder Zeile und jeder Spalte",
                       "the school opened")
    print("school:", said.replace("\n", " | "), flush=True)
    speech.set_mark()
    key("alt+b")
    said = speech.wait(r"Stellung \d+ von \d+", "the practice page")
    print("practice:", said.replace("\n", " | "), flush=True)
    speech.set_mark()
    key("alt+p")
    said = speech.wait(r"Teilweise richtig\W+Es fehlt noch etwas", "the verdict of Prüfen")
    print("verdict:", said.replace("\n", " | "), flush=True)
    speech.set_mark()
    key("Escape")
    said = speech.wait(r"Trepix", "the school closed")
    print("school closed:", said.replace("\n", " | "), flush=True)

    # Across the whole game, no punctuation was named aloud.
    named = [m.group(0) for m in re.finditer(r"^.*%s.*$" % PUNCTUATION_NAMES, speech.all(), re.M | re.I)]
    if named:
        fail("punctuation spoken as a word: %r" % named)


def main():
    global program, spoken_file, logs
    if len(sys.argv) != 3:
        print("usage: orca_speech.py PATH_TO_TREPIX FOLDER_FOR_LOGS", file=sys.stderr)
        return 2
    missing = [tool for tool in ("orca", "speech-dispatcher") if not shutil.which(tool)]
    if not os.path.exists(GENERIC_MODULE):
        missing.append(GENERIC_MODULE)
    if missing:
        print("SKIP: Orca cannot run here, missing: %s (scripts/install-deps.sh installs them)"
              % ", ".join(missing), flush=True)
        return SKIP
    for tool in ("openbox", "xdotool", "xprop"):
        if not shutil.which(tool):
            fail("%s is missing (scripts/install-deps.sh installs it)" % tool)
    logs = sys.argv[2]
    os.makedirs(logs, exist_ok=True)
    work = tempfile.mkdtemp(prefix="trepix-orca-")
    try:
        home = os.path.join(work, "home")
        os.makedirs(home)
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        spoken_file = os.path.join(logs, "orca-spoken.txt")
        if os.path.exists(spoken_file):
            os.remove(spoken_file)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   LANG=german_locale(), LANGUAGE="de", LC_ALL="")
        env.pop("LC_ALL")

        start("openbox", ["openbox", "--sm-disable"], env)
        wait_for(START_SECONDS, lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout,
            "openbox did not start managing the screen")

        speechd_config = os.path.join(work, "speechd")
        write_speech_dispatcher_config(speechd_config, spoken_file)
        socket = os.path.join(work, "speechd.sock")
        start("speech-dispatcher", ["speech-dispatcher", "-s", "-t", "0", "-C", speechd_config,
                                    "-c", "unix_socket", "-S", socket, "-L", logs], env)
        wait_for(START_SECONDS, lambda: os.path.exists(socket), "speech-dispatcher did not open its socket")
        env["SPEECHD_ADDRESS"] = "unix_socket:" + socket

        prefs = os.path.join(work, "orca")
        write_orca_settings(prefs)
        speech = Speech(spoken_file)
        start("orca", ["orca", "--replace", "-u", prefs, "--debug-file", os.path.join(logs, "orca-debug.txt")],
              env)
        wait_for(START_SECONDS, lambda: speech.all().strip(), "Orca said nothing on its start")
        speech.settle()
        print("Orca started:", speech.all().replace("\n", " | "), flush=True)

        speech.set_mark()
        program = start("trepix", [sys.argv[1]], dict(env, QT_QPA_PLATFORM="xcb"))
        play(speech)
        if program.poll() is not None:
            fail("the program ended with code %d" % program.returncode)
        print("PASS", flush=True)
        return 0
    finally:
        for child in reversed(children):
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(10)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
