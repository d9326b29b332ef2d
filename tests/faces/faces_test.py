#!/usr/bin/python3
"""The desktop window and the browser page, side by side: the same user actions on both, and after
every action the state the user sees is compared. At the first difference a sequence stops, both
graph pictures are saved as PNG and the action, the sequence and both states are reported.

The desktop is faces_desktop on an X server of the test's own (Xvfb, with openbox), as on the
X11 desktop that pupils run; the page runs in headless Chromium driven by real input events
through the DevTools Protocol, or with --engine in WebKit or Firefox driven by WebDriver's input
actions (engine_pages). Each sequence starts from a freshly started window and a freshly loaded
page.

Usage: faces_test.py FACES_DESKTOP PAGE [--random N --length L [--seed S]] [--random-only]
                     [--engine chromium|webkit|firefox]
       faces_test.py FACES_DESKTOP PAGE --sequence "click EditOne | type 0 | key Tab" --verbose
Prints one line per sequence and closes with 'N passed, N failed'; --only runs the table's rows
whose name holds a text, --verbose prints both states after every action.
"""

import argparse
import atexit
import base64
import ctypes
import json
import os
import pathlib
import random
import select
import signal
import subprocess
import sys
import tempfile
import time
import traceback
from typing import NamedTuple

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

from engine_pages import EngineCannot, FirefoxInput, WebKitInput

# What the user sees, as both faces report it, and the window's session's state that both show:
# where a face's difference in what the user sees is inherent, the session's may differ too.
STATE_KEYS = ("picture", "box", "focus", "label", "editOne", "editKousuu", "combo", "panelG",
              "told", "following", "closed", "session")

# The controls, named as the window's widgets and the page's elements are.
CONTROLS = ("ComboBoxKansuu", "EditOne", "ButtonOne", "ButtonGenten", "ButtonByouga", "EditKousuu",
            "ButtonClose", "LabelKousuu", "ImageZahyou", "PanelOne", "PanelGenten", "PanelByouga",
            "PanelG", "PanelSentaku", "PanelClose", "UpDownUp", "UpDownDown")

AREA_WIDTH, AREA_HEIGHT = 1020, 462
PANEL_INSET = 3  # a panel is clicked this far inside its bottom-left corner, where no child is

# An action that has not settled on the desktop by then has hung (say, in a box that never shows).
DESKTOP_ANSWER_SECONDS = 30

POINTER = ("the origin button puts the pointer on the origin: the desktop has already redrawn "
           "the grid there, a page cannot move the pointer and redraws at the first move")
POINTER_FAILS = ("the desktop's redraw at the pointer may fail and open its box at once, "
                 "the page's fails at the first move")
# On the press of the origin button, and on the actions after it until the pointer moves.
AT_POINTER_PRESS = {"picture": POINTER, "box": POINTER_FAILS, "focus": POINTER_FAILS,
                    "told": POINTER}
NOT_AT_POINTER = {"picture": POINTER, "told": POINTER}


class Row(NamedTuple):
    """A sequence of actions. notes: {action index: {state key: why its difference is inherent}};
    expect: {action index: {state key: the value both faces must show}}."""
    name: str
    actions: list
    notes: dict = {}
    expect: dict = {}


# A point of the hearing mode is told once its sound has played (0.3 s): both faces are read after.
SOUND_THEN_WORDS_MS = 450


def hearing_point(action, state):
    """Whether the action is a key of the hearing mode that sounds a point and then tells it."""
    keys = ("Left", "Right", "Home", "End", "J", "E")
    return ((state.get("session") or {}).get("hearing", False)
            and action.startswith("key ") and action.split("+")[-1].split(" ")[-1] in keys)


def moves_over_area(action):
    return action.startswith(("move ", "press ")) or action == "click ImageZahyou"


def pointer_notes(actions):
    """The notes of the origin button's presses: see AT_POINTER_PRESS."""
    notes, waiting = {}, False
    for index, action in enumerate(actions):
        if action == "click ButtonGenten":
            notes[index], waiting = AT_POINTER_PRESS, True
        elif waiting and not moves_over_area(action):
            notes[index] = NOT_AT_POINTER
        else:
            waiting = False
    return notes


def origin_row(name, actions, **fields):
    """A row that presses the origin button, noted as pointer_notes says."""
    return Row(name, actions, notes=pointer_notes(actions), **fields)


def graduation(text):
    return ["click EditOne", "key Ctrl+A", f"type {text}"]


TAB_LEAVES_PAGE = ("at the window's last control Tab goes on round the window on the desktop; "
                   "a page hands it to the browser, so that the keyboard can leave the page: "
                   "focus leaves the window, which is no move within it")
HELD_ARROW = ("each face counts its repeats by its own clock, at the same delay and interval: "
              "on a loaded machine a repeat near the release may fall on either side of it; "
              "both must have repeated (2 + 9 steps in 1050 ms)")

X11_LINE_KEYS = ("X11's Ctrl+K and Ctrl+U delete to the field's end and up to the caret on the "
                 "desktop, as in its other programs; a browser has its own uses for them, which a "
                 "page leaves to it")

ENDLESS_BOXES = ["click ButtonGenten", *graduation(0), "move 300 200", "click OK", "move 310 210",
                 "click OK"]
NOTHING_DRAWS = {"picture": POINTER + "; with graduation 0 no move draws, so the first never comes"}

TABLE = [
    Row("start-up", []),
    Row("endless boxes: a box per failure, none left after OK", ENDLESS_BOXES,
        notes={index: NOTHING_DRAWS for index in range(len(ENDLESS_BOXES))},
        expect={4: {"box": "ゼロによる除算."}, 7: {"box": None}}),
    Row("switching windows is not leaving the field",
        ["click EditOne", "type abc", "away"],
        expect={2: {"box": None}}),
    origin_row("the origin follows the pointer with the grid alone",
               ["click ButtonGenten", "click EditOne", "move 200 150", "move 250 150"]),
    Row("degree 51 draws the next degree",
        ["click EditKousuu", "key Ctrl+A", "type 51", "click ButtonByouga"],
        expect={3: {"label": "ｎ＝ 2"}}),
    Row("degree in full-width digits",
        ["click EditKousuu", "key Ctrl+A", "type 25", "key Ctrl+A", "type １２",
         "click ButtonByouga"]),
    Row("graduation 0, then an arrow", [*graduation(0), "click UpDownUp"],
        expect={3: {"box": None}}),
    Row("graduation 0, then a click on a panel", [*graduation(0), "click PanelByouga"],
        expect={3: {"box": None}}),
    Row("graduation 0, then a click on the graph", [*graduation(0), "click ImageZahyou"],
        expect={3: {"box": None}}),
    Row("Space draws again after a click on the graph",
        ["click ButtonByouga", "click ImageZahyou", "key Space"],
        expect={2: {"focus": "ButtonByouga"}}),
    Row("bad graduation on Tab, OK returns to the next control",
        [*graduation("abc"), "key Tab", "click OK"],
        expect={3: {"box": "'abc' は整数ではありません."}, 4: {"focus": "ButtonOne"}}),
    Row("the keyboard in a failure box: Tab stays on OK, Return closes it",
        [*graduation("abc"), "click ButtonOne", "key Tab", "key Shift+Tab", "key Return"],
        expect={4: {"focus": "OK"}, 5: {"focus": "OK"}, 6: {"box": None, "focus": "ButtonOne"}}),
    # Between the buttons an arrow key moves the focus, with Ctrl held too.
    Row("arrow keys between the buttons",
        ["click ButtonByouga", "key Left", "key Right", "key Ctrl+Left", "key Ctrl+Right"],
        expect={1: {"focus": "ButtonGenten"}, 2: {"focus": "ButtonByouga"},
                3: {"focus": "ButtonGenten"}, 4: {"focus": "ButtonByouga"}}),
    Row("tab order", ["click EditOne", *["key Tab"] * 7],
        notes={7: {"focus": TAB_LEAVES_PAGE}}),
    origin_row("tab order from the origin button", ["click ButtonGenten", "key Tab", "key Tab"]),
    Row("tab order backwards", ["key Shift+Tab"] * 7,
        notes={6: {"focus": TAB_LEAVES_PAGE, "picture": TAB_LEAVES_PAGE, "told": TAB_LEAVES_PAGE}},
        expect={5: {"focus": "EditOne"}}),
    origin_row("origin by keyboard after a draw",
               ["click ButtonGenten", "move 300 200", "click ButtonByouga", "key Left",
                "key Return"]),
    # The page has not drawn at the pointer when the click's move fails.
    Row("while the origin follows, graduation -0, then a click on the graph",
        ["click ButtonGenten", *graduation("-0"), "click ImageZahyou", "click OK"],
        notes={index: NOTHING_DRAWS for index in range(6)},
        expect={4: {"box": "ゼロによる除算.", "focus": "OK", "following": True},
                5: {"box": None, "focus": "EditOne", "following": True}}),
    # The press's move fails, then the press itself once that box has closed. The press is a later
    # action: its words take the place of the first failure's, told once its own box has closed.
    origin_row("a failure told after two boxes",
               ["pick 2", "click ButtonGenten", "move 891 21", "key Right", "click ButtonOne",
                "key Up", "type 28", "press 443 61", "click OK", "click OK"],
               expect={7: {"box": "範囲チェックエラー."},
                       8: {"box": "範囲チェックエラー.", "told": "原点は左から 892、上から 21 ドット。"},
                       9: {"box": None,
                           "told": lambda told: told.startswith("失敗しました：範囲")
                           and "原点を移動中" not in told}}),
    origin_row("a failing move and a press back to back",
               ["click ButtonGenten", "move 300 200", *graduation("-0"), "press 310 210",
                "click OK"],
               expect={5: {"box": "ゼロによる除算."}}),
    # The session's state holds the mode's speed, volume and point: a key the faces read apart
    # shows there.
    Row("the hearing mode from a field: its keys, then Escape back to the field",
        ["click EditOne", "key Alt+T", "key H", "key Right", "key Shift+Right", "key Home",
         "key End", "key A", "key 3", "key V", "key Shift+V", "key Return", "key F", "key P",
         "key K", "key J", "key Shift+J", "key E", "key E", "key Shift+E", "key Left",
         "key Escape", "key Tab"],
        expect={1: {"focus": "ImageZahyou"}, 21: {"focus": "EditOne"}}),
    origin_row("the hearing mode while the origin follows, and Tab out of it",
               ["click ButtonGenten", "key Alt+T", "key Left", "key Escape", "key Left",
                "key Alt+T", "key Tab", "key Return"],
               expect={3: {"focus": "ImageZahyou", "following": True}}),
    Row("arrow keys in the function list",
        ["click ComboBoxKansuu", "key Down", "key Down", "key Up"]),
    Row("Shift with an arrow key in the function list steps it too",
        ["click ComboBoxKansuu", "key Shift+Down", "key Shift+Down", "key Shift+Up"],
        expect={1: {"combo": "√(1－ｘ)"}, 2: {"combo": "ｅ^ｘ"}, 3: {"combo": "√(1－ｘ)"}}),
    # The open drop-down keeps the keyboard: Tab moves nowhere, Down moves in it, Return picks.
    Row("Tab with the drop-down open",
        ["click ComboBoxKansuu", "key Alt+Down", "key Tab", "key Shift+Tab", "key Down",
         "key Return"],
        expect={2: {"focus": "ComboBoxKansuu"}, 3: {"focus": "ComboBoxKansuu"},
                4: {"combo": "1／(1－ｘ)"}, 5: {"combo": "√(1－ｘ)"}}),
    # The failure of the field left comes first; the drop-down opens once its box has closed.
    Row("a bad graduation, then the list's arrow",
        [*graduation(" 30 "), "click KansuuDrop", "click OK", "key Escape"],
        expect={3: {"box": "' 30 ' は整数ではありません."},
                4: {"box": None, "focus": "ComboBoxKansuu"}}),
    # X11 pastes the selection with the middle button into the field clicked, and the graph area
    # is none.
    Row("the middle button on the graph pastes nothing",
        ["click ComboBoxKansuu", "middle 300 200"],
        expect={1: {"box": None, "focus": "ComboBoxKansuu", "combo": "1／(1－ｘ)"}}),
    Row("a held arrow repeats", ["hold UpDownUp 1050"],
        notes={0: {"editKousuu": HELD_ARROW}},
        expect={0: {"editKousuu": lambda text: 8 <= int(text) <= 12}}),
    Row("a function name pasted", ["click ComboBoxKansuu", "key Ctrl+A", "paste cos ｘ",
                                   "key Return", "click OK"]),
    Row("undo in the function list",
        ["click ComboBoxKansuu", "key Ctrl+A", "type x", "key Ctrl+Z"]),
    # Ctrl+Shift+Z redoes; each undo or redo of the list's text runs its command.
    Row("undo and redo in the function list",
        ["click ComboBoxKansuu", "key Ctrl+A", "type x", "click OK", "key Ctrl+Z", "click OK",
         "key Ctrl+Shift+Z", "click OK", "key Ctrl+Z", "click OK", "key Ctrl+Shift+Z"],
        expect={4: {"combo": "1／(1－ｘ)"}, 6: {"combo": "x"}, 10: {"combo": "x"}}),
    # Ctrl+Y is Windows' redo, not X11's.
    Row("Ctrl+Y redoes nothing",
        [*graduation(50), "key Ctrl+Z", "key Ctrl+Y", "click ComboBoxKansuu", "key Ctrl+A",
         "type x", "click OK", "key Ctrl+Z", "click OK", "key Ctrl+Y"],
        expect={4: {"editOne": "100"}, 11: {"combo": "1／(1－ｘ)", "box": None}}),
    # Not Ctrl+U, which opens a tab of the page's source in Chromium, and the page is lost.
    Row("Ctrl+K in a field", ["click EditOne", "key Left", "key Ctrl+K"],
        notes={2: {"editOne": X11_LINE_KEYS}}, expect={2: {"focus": "EditOne", "box": None}}),
    # Left or Right on a selection puts the caret at that end of it.
    Row("Left and Right on a selection",
        [*graduation(123), "key Shift+Left", "key Left", "type 7", "key Shift+Left",
         "key Shift+Left", "key Right", "type 8"],
        expect={5: {"editOne": "1273"}, 9: {"editOne": "12783"}}),
    # An undo selects what its run replaced; typing straight after a redo, or after a key that
    # moves no caret, joins the run before it.
    Row("undo and redo in a field",
        [*graduation(50), "key Ctrl+Z", "key Ctrl+Shift+Z", "key Ctrl+Z", "type 7",
         "key Ctrl+Shift+Z", "key Ctrl+Z", "key Ctrl+Shift+Z", "type 9", "key Left", "key Ctrl+Z",
         "type 3", "key Right", "type 4", "key Ctrl+Z", "key Ctrl+Z", "key Ctrl+Shift+Z",
         "key Ctrl+Shift+Z"],
        expect={3: {"editOne": "100"}, 4: {"editOne": "50"}, 6: {"editOne": "7"},
                7: {"editOne": "7"}, 10: {"editOne": "79"}, 12: {"editOne": "100"},
                15: {"editOne": "34"}, 16: {"editOne": "100"}, 19: {"editOne": "34"}}),
    Row("the wheel over the focused function list steps through it",
        ["click ComboBoxKansuu", "wheel ComboBoxKansuu 1", "wheel ComboBoxKansuu 2",
         "wheel ComboBoxKansuu -1"],
        expect={1: {"combo": "√(1－ｘ)"}, 2: {"combo": "log(1－ｘ)"}, 3: {"combo": "ｅ^ｘ"}}),
    Row("the wheel over the list without the focus does nothing",
        [*graduation("abc"), "wheel ComboBoxKansuu 1"],
        expect={3: {"combo": "1／(1－ｘ)", "box": None, "focus": "EditOne"}}),
    Row("pick sin", ["pick 4"]),
    Row("pick entry 1", ["pick 1"]),
    Row("draw up to degree 50 and once more", ["click ButtonByouga"] * 51),
    Row("graduation 50", [*graduation(50), "click ButtonOne"]),
    origin_row("origin moved, then fixed by a press",
               ["click ButtonGenten", "move 300 200", "press 300 200", "move 100 100"]),
    Row("graduation abc", [*graduation("abc"), "click ButtonOne", "click OK"],
        expect={3: {"box": "'abc' は整数ではありません."}}),
    Row("graduation 0", [*graduation(0), "click ButtonOne", "click OK"]),
    Row("graduation 28 with function 3 is out of range",
        ["pick 2", *graduation(28), "click ButtonOne", "click OK"],
        expect={4: {"box": "範囲チェックエラー."}}),
    Row("typed text in the function list",
        ["click ComboBoxKansuu", "key Ctrl+A", "type abc", "click OK"],
        expect={2: {"box": "範囲チェックエラー."}}),
    # Typing selects no entry, but the drop-down opens at the one picked last, and Return picks it.
    Row("the drop-down after typed text",
        ["pick 2", "click ComboBoxKansuu", "type x", "click OK", "key Alt+Down", "key Return"],
        expect={5: {"combo": "ｅ^ｘ"}}),
    # An entry picked again is put into the field afresh, the caret at its end.
    Row("the entry picked again",
        ["pick 4", "click ComboBoxKansuu", "key Left", "click EditKousuu", "pick 4", "type -"],
        expect={5: {"combo": "sin ｘ-"}}),
]


def end_with_this_process():
    """Has the child ended when this script ends, however it ends (a test's time running out)."""
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class XServer:
    """An X server of the test's own (Xvfb) with a window manager (openbox), as on the X11 desktop
    that pupils run: its keyboard rules, and the window manager activating a new window, and the
    window a box belonged to when the box closes. KINJI_FACES_DISPLAY names the display (":91");
    the server takes a free one otherwise."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="kinji-faces-x-")
        self.display = os.environ.get("KINJI_FACES_DISPLAY")
        if self.display and pathlib.Path(f"/tmp/.X{self.display.lstrip(':')}-lock").exists():
            raise RuntimeError(f"another X server runs on {self.display}")
        read, write = os.pipe()
        where = [self.display] if self.display else ["-displayfd", str(write)]
        self.server = subprocess.Popen(
            ["Xvfb", *where, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=() if self.display else (write,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, preexec_fn=end_with_this_process)
        os.close(write)
        with os.fdopen(read) as answer:
            self.display = self.display or f":{answer.readline().strip()}"
        self.env = {**os.environ, "DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb",
                    "XDG_RUNTIME_DIR": self.folder.name}
        self.wait_for(lambda: self.query("-root"), "the X server")
        self.manager = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=end_with_this_process)
        self.wait_for(lambda: "window id" in self.query("-root", "_NET_SUPPORTING_WM_CHECK"),
                      "openbox")

    def query(self, *arguments):
        done = subprocess.run(["xprop", *arguments], env=self.env, capture_output=True, text=True)
        return done.stdout if done.returncode == 0 else ""

    def wait_for(self, condition, what):
        deadline = time.monotonic() + 20
        while not condition():
            if time.monotonic() > deadline or self.server.poll() is not None:
                raise RuntimeError(f"{what} did not start on {self.display}")
            time.sleep(0.05)

    def close(self):
        for process in (self.manager, self.server):
            process.terminate()
            process.wait()
        self.folder.cleanup()


class Desktop:
    """faces_desktop, one action a line in, one state a line out, on the test's X server."""

    server = None  # one for the whole run, started with the first window

    def __init__(self, program):
        if Desktop.server is None:
            Desktop.server = XServer()
            atexit.register(Desktop.server.close)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [program, "--managed"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=self.log, env=Desktop.server.env)
        self.pending = b""
        self.layout = self.read()["layout"]

    def ask(self, line):
        self.process.stdin.write(line.encode() + b"\n")
        self.process.stdin.flush()
        answer = self.read()
        if "error" in answer:
            raise RuntimeError(f"faces_desktop: {answer['error']}")
        return answer

    def read(self):
        deadline = time.monotonic() + DESKTOP_ANSWER_SECONDS
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise RuntimeError(f"faces_desktop gave no answer:\n{self.errors()}")
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise RuntimeError(f"faces_desktop ended:\n{self.errors()}")
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return json.loads(line)

    def errors(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()
        self.log.close()


STATE_SCRIPT = """
const byId = (id) => document.getElementById(id);
const win = byId('window');
if (!byId('Ended').hidden) return {closed: true};
const canvas = byId('ImageZahyou');
const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
// FNV-1a over R<<16|G<<8|B as four little-endian bytes: B, G, R, 0.
let hash = 0x811c9dc5;
for (let k = 0; k < pixels.length; k += 4) {
  hash = Math.imul(hash ^ pixels[k + 2], 0x01000193);
  hash = Math.imul(hash ^ pixels[k + 1], 0x01000193);
  hash = Math.imul(hash ^ pixels[k], 0x01000193);
  hash = Math.imul(hash, 0x01000193);
}
const active = document.activeElement;
let focus = '';
if (active && active.id === 'FailureOk') focus = 'OK';
else if (active && active !== win && win.contains(active)) {
  focus = active.id || '?' + active.tagName;
}
return {
  picture: hash >>> 0,
  box: byId('FailureBox').open ? byId('FailureText').textContent : null,
  focus: focus,
  label: byId('LabelKousuu').textContent,
  editOne: byId('EditOne').value,
  editKousuu: byId('EditKousuu').value,
  combo: byId('ComboBoxKansuu').value,
  panelG: byId('PanelG').textContent,
  // The same words told again carry a blank after them, which is no part of what is said.
  told: byId('ZahyouTold').textContent.replace(/\u00a0+$/, ''),
  following: canvas.classList.contains('following'),
  closed: false,
  session: JSON.parse(kinjiModule.cwrap('KinjiState', 'string', [])()),
};
"""

LAYOUT_SCRIPT = """
const win = document.getElementById('window').getBoundingClientRect();
const layout = {};
for (const name of arguments[0]) {
  const r = document.getElementById(name).getBoundingClientRect();
  layout[name] = [r.left - win.left, r.top - win.top, r.width, r.height];
}
return layout;
"""

# The pixel a click lands on, in the page's coordinates: the centre, a panel's free corner, or a
# text field's right end (left of the list's arrow), after its text: where a click between two
# characters puts the caret depends on each face's glyph positions. As faces_desktop clicks.
CLICK_POINT_SCRIPT = """
const element = document.getElementById(arguments[0]);
const r = element.getBoundingClientRect();
const middle = r.top + Math.floor(r.height / 2);
if (arguments[1]) return [r.left + arguments[2], r.bottom - 1 - arguments[2]];
if (element.getAttribute('role') === 'combobox') return [r.right - 1 - 2 - 28, middle];
if (element.tagName === 'INPUT') return [r.right - 1 - 2, middle];
return [r.left + Math.floor(r.width / 2), middle];
"""

# Keys as a keyboard sends them: DOM key, code, Windows key code, the character typed.
KEYS = {
    "Tab": ("Tab", "Tab", 9, ""),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "Down": ("ArrowDown", "ArrowDown", 40, ""),
    "PageDown": ("PageDown", "PageDown", 34, ""),
    "Return": ("Enter", "Enter", 13, "\r"),
    "Space": (" ", "Space", 32, " "),
    "Escape": ("Escape", "Escape", 27, ""),
    "Home": ("Home", "Home", 36, ""),
    "End": ("End", "End", 35, ""),
}
MODIFIERS = {"Alt": 1, "Ctrl": 2, "Shift": 8}


def key_of(name):
    if name in KEYS:
        return KEYS[name]
    if len(name) == 1 and name.isdigit():
        return (name, f"Digit{name}", ord(name), name)
    letter = name.lower()
    assert len(letter) == 1 and letter.isalpha(), f"no such key: {name}"
    return (letter, f"Key{letter.upper()}", ord(letter.upper()), letter)


class Page:
    """The page in headless Chromium, driven by the DevTools Protocol's input events. The other
    engines' pages (WebKitFace, FirefoxFace) read the page as this one does, their own drivers'
    methods (engine_pages) coming before these."""

    def __init__(self, path, throttle=1):
        self.uri = pathlib.Path(path).resolve().as_uri()
        options = Options()
        for argument in ("--headless=new", "--no-sandbox", "--force-device-scale-factor=1",
                         "--window-size=1100,700"):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        # A viewport of the window's size, so that the page shows it at scale 1, as the desktop.
        self.cdp("Emulation.setDeviceMetricsOverride", width=1020, height=556, deviceScaleFactor=1,
                 mobile=False)
        self.cdp("Browser.grantPermissions",
                 permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        # As a slow Chromebook runs the page: the answer to each action must not depend on speed.
        self.cdp("Emulation.setCPUThrottlingRate", rate=throttle)

    def open(self):
        self.navigate(self.uri)
        self.wait_for("return document.body.dataset.ready === 'true'")

    def wait_for(self, condition):
        deadline = time.monotonic() + 20
        while not self.run(condition):
            assert time.monotonic() < deadline, f"timed out waiting for: {condition}"
            time.sleep(0.02)

    def close(self):
        self.driver.quit()

    def navigate(self, uri):
        self.driver.get(uri)

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def settle(self, script):
        self.driver.execute_async_script(script)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def state(self):
        # What a failure box's closing tells comes with its close event, a task after it closed.
        self.settle("const done = arguments[0]; setTimeout(() => setTimeout(done, 0), 0);")
        state = self.run(STATE_SCRIPT)
        return {key: state.get(key) for key in STATE_KEYS}

    def layout(self):
        return self.run(LAYOUT_SCRIPT, list(CONTROLS))

    def save_picture(self, path):
        url = self.run("return document.getElementById('ImageZahyou')?.toDataURL('image/png')")
        if url:
            pathlib.Path(path).write_bytes(base64.b64decode(url.split(",", 1)[1]))

    def act(self, action):
        verb, _, rest = action.partition(" ")
        getattr(self, f"do_{verb}")(rest)

    # The actions, as in faces_desktop. A mouse moves to a point before it presses there, as Qt
    # too makes a move and a press of a press at a new place.

    def do_click(self, name):
        if name == "OK" and not self.run("return document.getElementById('FailureBox').open"):
            return  # no box, no button to click
        x, y = self.click_point(name)
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def do_wait(self, ms):
        time.sleep(int(ms) / 1000)

    def do_hold(self, rest):
        name, ms = rest.split()
        x, y = self.click_point(name)
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y)
        time.sleep(int(ms) / 1000)
        self.mouse("mouseReleased", x, y)

    def do_key(self, keys):
        *modifier_names, name = keys.split("+")
        modifiers = sum(MODIFIERS[m] for m in modifier_names)
        key, code, number, text = key_of(name)
        if modifiers & MODIFIERS["Shift"] and text.isalpha():
            key = text = text.upper()  # as faces_desktop's Shift+letter types it
        commands = ["paste"] if keys == "Ctrl+V" else []
        self.key(key, code, number, "" if modifiers & MODIFIERS["Ctrl"] else text, modifiers,
                 commands)

    def do_type(self, text):
        """Each character a key event that carries it, as faces_desktop sends. (Input.insertText
        commits to the page's last text selection even while a button has the focus, which no
        keyboard does.)"""
        for character in text:
            self.cdp("Input.dispatchKeyEvent", type="keyDown", key=character, text=character,
                     unmodifiedText=character)
            self.cdp("Input.dispatchKeyEvent", type="keyUp", key=character)

    def do_paste(self, text):
        self.run("return navigator.clipboard.writeText(arguments[0])", text)
        self.do_key("Ctrl+V")

    def do_wheel(self, rest):
        name, notches = rest.split()
        x, y = self.click_point(name)
        for _ in range(abs(int(notches))):
            self.cdp("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0,
                     deltaY=100 if int(notches) > 0 else -100)

    def do_move(self, rest):
        self.mouse("mouseMoved", *self.area_point(rest))

    def do_press(self, rest):
        x, y = self.area_point(rest)
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def do_middle(self, rest):
        """The middle button clicked at a point of the graph area."""
        x, y = self.area_point(rest)
        self.mouse("mouseMoved", x, y)
        for kind, buttons in (("mousePressed", 4), ("mouseReleased", 0)):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="middle",
                     buttons=buttons, clickCount=1)

    def do_pick(self, index):
        """The list's arrow opens it, a click on the entry picks it."""
        self.do_click("KansuuDrop")
        self.do_click(f"KansuuOption{index}")

    def do_away(self, _):
        """Another tab takes the window's place and closes: the page loses and regains focus."""
        original = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.close()
        self.driver.switch_to.window(original)
        self.wait_for("return document.hasFocus()")

    # Input events.

    def click_point(self, name):
        element = "FailureOk" if name == "OK" else name
        x, y = self.run(CLICK_POINT_SCRIPT, element, name.startswith("Panel"), PANEL_INSET)
        return x + 0.5, y + 0.5  # the middle of the pixel

    def area_point(self, rest):
        x, y = (int(word) for word in rest.split())
        left, top = self.run("""
            const r = document.getElementById('ImageZahyou').getBoundingClientRect();
            return [r.left, r.top];
        """)
        return left + x + 0.5, top + y + 0.5

    def mouse(self, kind, x, y):
        pressed = kind == "mousePressed"
        self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y,
                 button="none" if kind == "mouseMoved" else "left", buttons=1 if pressed else 0,
                 clickCount=0 if kind == "mouseMoved" else 1)

    def key(self, key, code, number, text, modifiers, commands):
        common = {"key": key, "code": code, "windowsVirtualKeyCode": number,
                  "nativeVirtualKeyCode": number, "modifiers": modifiers}
        self.cdp("Input.dispatchKeyEvent", type="rawKeyDown", commands=commands, **common)
        if text:
            self.cdp("Input.dispatchKeyEvent", type="char", text=text, unmodifiedText=text,
                     **common)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", **common)


class WebKitFace(WebKitInput, Page):
    """The page in WebKit, the engine of every browser on an iPad (needs an X server)."""


class FirefoxFace(FirefoxInput, Page):
    """The page in headless Firefox."""


ENGINES = {"chromium": Page, "webkit": WebKitFace, "firefox": FirefoxFace}


class Step(NamedTuple):
    action: str
    inherent: dict  # state key: why its difference is inherent
    expected: dict  # state key: the value both faces must show


def table_steps(row):
    def steps(_states):
        for index, action in enumerate(row.actions):
            yield Step(action, row.notes.get(index, {}), row.expect.get(index, {}))
    return steps


# The random part's vocabulary.
TYPED = ("0", "1", "2", "28", "29", "50", "51", "100", "-1", "abc", "１２", "", "x", " 12",
         "2147483648", "$1F", "s")
# Not Ctrl+Z: where failure boxes break a run of typing, the desktop's field and the page's group
# what one undo takes back differently (the table holds the plain cases).
RANDOM_KEYS = ("Tab", "Shift+Tab", "Left", "Right", "Up", "Down", "Shift+Left", "Shift+Right",
               "Shift+Up", "Shift+Down", "Ctrl+Left", "PageDown", "Return", "Space", "Escape",
               "Ctrl+A", "Ctrl+Y", "Alt+T")
# In the hearing mode its own keys, which the session's state shows the effect of.
HEARING_KEYS = ("H", "F", "P", "J", "Shift+J", "E", "Shift+E", "V", "Shift+V", "3", "A", "K",
                "Left", "Shift+Right", "Home", "End", "Escape", "Tab", "Alt+T")
BOX_ANSWERS = ("click OK", "key Escape", "key Return")


def presses(action, state, button):
    """Whether the action presses the button: a click, or a key or a typed space on it."""
    by_key = action in ("key Space", "key Return") or action.startswith("type  ")
    return action == f"click {button}" or (by_key and state["focus"] == button)


def random_steps(rng, length):
    """Actions chosen one by one from the desktop's state: a box is answered, and the origin
    button is followed by a move (once its box, if any, is answered), as a user moves the pointer
    after pressing it. The pictures are noted as pointer_notes notes them."""
    def steps(states):
        move_pending = False
        for _ in range(length):
            state = states[-1]
            if state["box"] is not None and move_pending:
                # The desktop's redraw at the pointer failed (AT_POINTER_PRESS); the page has no
                # box yet, and a click on OK without a box does nothing there.
                action, notes = "click OK", NOT_AT_POINTER
            elif state["box"] is not None:
                action, notes = rng.choice(BOX_ANSWERS), {}
            elif move_pending:
                action, notes, move_pending = random_area_action(rng, "move"), {}, False
            else:
                action, notes = random_action(rng, state), {}
                if presses(action, state, "ButtonGenten"):
                    notes, move_pending = AT_POINTER_PRESS, True
            yield Step(action, notes, {})
    return steps


def random_area_action(rng, verb):
    return f"{verb} {rng.randrange(AREA_WIDTH)} {rng.randrange(AREA_HEIGHT)}"


def random_action(rng, state):
    # The mode lasts a while once entered, as a pupil explores with its keys.
    if (state.get("session") or {}).get("hearing") and rng.random() < 0.8:
        return f"key {rng.choice(HEARING_KEYS)}"
    while True:
        kind = rng.choices(("click", "type", "key", "move", "press", "pick", "middle"),
                           (5, 2, 4, 2, 1, 1, 0.5))[0]
        if kind == "click":
            action = f"click {rng.choice(CONTROLS)}"
        elif kind == "type":
            action = f"type {rng.choice(TYPED)}"
        elif kind == "key":
            action = f"key {rng.choice(RANDOM_KEYS)}"
        elif kind == "pick":
            action = f"pick {rng.randrange(8)}"
        else:
            action = random_area_action(rng, kind)
        # Closing ends a sequence: let it happen now and then only.
        if presses(action, state, "ButtonClose") and rng.random() >= 0.1:
            continue
        if not tabs_out(action, state):
            return action


def tabs_out(action, state):
    """Whether the key would take the focus out of the window's first or last control, which a
    page hands to the browser (TAB_LEAVES_PAGE)."""
    return ((action == "key Tab" and state["focus"] == "ComboBoxKansuu")
            or (action == "key Shift+Tab" and state["focus"] == "EditOne"))


class Difference(Exception):
    pass


def holds(expected, value):
    """Whether a state's value is the one expected, or passes the expectation's test."""
    return expected(value) if callable(expected) else value == expected


def show_states(action, desktop_state, page_state):
    """One line an action: the desktop's state, and what differs on the page."""
    differing = {key: page_state[key] for key in STATE_KEYS
                 if page_state[key] != desktop_state[key]}
    print(f"    {action:24} {json.dumps(desktop_state, ensure_ascii=False)}")
    if differing:
        print(f"    {'page':>24} {json.dumps(differing, ensure_ascii=False)}")


class Runner:
    def __init__(self, program, page, verbose=False):
        self.verbose = verbose
        self.program = program
        self.page = page
        self.folder = None
        self.results = []

    def check_layout(self):
        desktop = Desktop(self.program)
        try:
            self.page.open()
            page_layout = self.page.layout()
            differing = [name for name in CONTROLS if desktop.layout[name] != page_layout[name]]
            for name in differing:
                print(f"  {name}: desktop {desktop.layout[name]}, page {page_layout[name]}")
            self.record("layout", not differing)
        finally:
            desktop.close()

    def run(self, name, steps, compare_start=False):
        desktop = Desktop(self.program)
        done = []
        try:
            self.page.open()
            states = [desktop.ask("state")]
            if compare_start:
                self.compare(name, done, states[0], self.page.state(), {}, {}, desktop)
            for step in steps(states):
                done.append(step.action)
                desktop_state = desktop.ask(step.action)
                try:
                    self.page.act(step.action)
                except EngineCannot as cannot:
                    print(f"  {name}: ends at `{step.action}` ({cannot})")
                    break
                if hearing_point(step.action, states[-1]):
                    desktop_state = desktop.ask(f"wait {SOUND_THEN_WORDS_MS}")
                    self.page.act(f"wait {SOUND_THEN_WORDS_MS}")
                if desktop_state["closed"]:
                    print(f"  {name}: ends at 終了 (a page cannot close its tab)")
                    break
                page_state = self.page.state()
                if self.verbose:
                    show_states(step.action, desktop_state, page_state)
                self.compare(name, done, desktop_state, page_state, step.inherent, step.expected,
                             desktop)
                states.append(desktop_state)
            self.record(name, True, f" ({len(done)} actions)")
        except Difference as difference:
            self.record(name, False)
            print(difference)
        except Exception:  # a sequence that breaks the harness fails, and the next one runs
            self.record(name, False)
            print(f"  sequence: {' | '.join(done)}")
            traceback.print_exc(file=sys.stdout)
        finally:
            desktop.close()

    def compare(self, name, done, desktop_state, page_state, inherent, expected, desktop):
        excused = set(inherent) | ({"session"} if inherent else set())
        differing = [key for key in STATE_KEYS
                     if key not in excused and desktop_state[key] != page_state[key]]
        wrong = [key for key, value in expected.items()
                 if not (holds(value, desktop_state[key]) and holds(value, page_state[key]))]
        if not differing and not wrong:
            return
        lines = [f"  after action {len(done)} `{done[-1] if done else 'start'}`:"]
        if differing:
            lines.append(f"  differs in {', '.join(differing)}")
        for key in wrong:
            lines.append(f"  {key} should be {expected[key]!r} on both")
        lines += [f"  sequence: {' | '.join(done)}",
                  f"  desktop: {json.dumps(desktop_state, ensure_ascii=False)}",
                  f"  page:    {json.dumps(page_state, ensure_ascii=False)}",
                  f"  pictures: {self.save_pictures(name, desktop)}"]
        raise Difference("\n".join(lines))

    def save_pictures(self, name, desktop):
        if self.folder is None:
            self.folder = pathlib.Path(tempfile.mkdtemp(prefix="kinji-faces-"))
        stem = "".join(c if c.isalnum() else "_" for c in name)[:60]
        desktop_png = self.folder / f"{len(self.results) + 1:02d}-{stem}-desktop.png"
        page_png = self.folder / f"{len(self.results) + 1:02d}-{stem}-page.png"
        desktop.ask(f"save {desktop_png}")
        self.page.save_picture(page_png)
        return f"{desktop_png} {page_png}"

    def record(self, name, passed, detail=""):
        self.results.append(passed)
        print(f"{'ok  ' if passed else 'FAIL'} {name}{detail if passed else ''}", flush=True)


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("desktop", help="the faces_desktop program")
    parser.add_argument("page", help="the browser edition, kinji.html")
    parser.add_argument("--random", type=int, default=0, help="number of random sequences")
    parser.add_argument("--length", type=int, default=20, help="actions in a random sequence")
    parser.add_argument("--seed", type=int, help="the random part's seed (new when not given)")
    parser.add_argument("--random-only", action="store_true", help="leave out the table")
    parser.add_argument("--only", help="run only the rows whose name contains this")
    parser.add_argument("--sequence", help="run these actions alone, separated by ' | ' as a "
                        "report prints them")
    parser.add_argument("--verbose", action="store_true", help="print the states after each action")
    parser.add_argument("--throttle", type=float, default=1,
                        help="slow the page's CPU this many times, as on a low-end Chromebook "
                        "(Chromium only)")
    parser.add_argument("--engine", choices=ENGINES, default="chromium",
                        help="the browser engine the page runs in (WebKit's needs DISPLAY)")
    args = parser.parse_args()
    if args.throttle != 1 and args.engine != "chromium":
        parser.error("--throttle slows Chromium only")
    return args


def main():
    args = arguments()
    started = time.monotonic()
    page = Page(args.page, args.throttle) if args.engine == "chromium" else \
        ENGINES[args.engine](args.page)
    runner = Runner(args.desktop, page, args.verbose)
    try:
        if args.sequence is not None:
            actions = args.sequence.split(" | ")
            runner.run("sequence", table_steps(Row("sequence", actions, pointer_notes(actions))))
        elif not args.random_only:
            if args.only is None:
                runner.check_layout()
            for row in (row for row in TABLE if args.only is None or args.only in row.name):
                runner.run(row.name, table_steps(row), compare_start=not row.actions)
        if args.random:
            seed = args.seed if args.seed is not None else int.from_bytes(os.urandom(4), "big")
            print(f"random part: seed {seed}, {args.random} sequences of {args.length} actions")
            rng = random.Random(seed)
            for number in range(1, args.random + 1):
                runner.run(f"random {number} (seed {seed})", random_steps(rng, args.length))
    finally:
        page.close()
    passed = runner.results.count(True)
    failed = runner.results.count(False)
    print(f"took {time.monotonic() - started:.0f} s")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
