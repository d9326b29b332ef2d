"""Drives the running program with the keyboard as a pupil who cannot see the screen does, and
checks after each step what Orca said (its debug log's SPEECH OUTPUT lines): the new picture after
描く, 変更 and leaving the graduation field, the origin after each arrow and the picture when the
origin mode ends, the hearing mode's keys and a point in it, the description after a failure box;
and no error of Orca's.
Usage: speech_test.py ORCA_LOG"""

import pathlib
import re
import subprocess
import sys
import time

LOG = pathlib.Path(sys.argv[1])
LAYOUT = (pathlib.Path(__file__).resolve().parents[2] / "app" / "form_layout.h").read_text(
    encoding="utf-8")


def fail(message):
    print("speech: " + message, file=sys.stderr)
    sys.exit(1)


def spoken(control):
    """The name the window's layout gives a control for a screen reader: its own, or its
    caption."""
    row = LAYOUT.split(f'{{.Name = "{control}"', 1)[1].split("{.Name = ", 1)[0]
    for field in ("AccessibleName", "Caption"):
        found = re.search(rf'\.{field} = "([^"]*)"', row)
        if found:
            return found.group(1)
    fail(f"the layout names no text for {control}")


def button(control):
    return (spoken(control) + " push button",)


def told(*parts):
    """A notification of the window that holds every part."""
    return ("notification ",) + parts


PICTURE = "のグラフ（青）"
# Each step: what the user does, the keys, and what Orca then says, in that order: for each line
# expected, the parts it holds.
STEPS = [
    ("the window opens in the function list", [],
     [(spoken("ComboBoxKansuu") + " editable combo box",), ("1／(1－ｘ)",)]),
    ("Tab into the graduation field", ["Tab"],
     [(spoken("EditOne") + " text",), ("100 selected",)]),
    ("leaving the graduation field for 変更", ["5", "0", "Tab"],
     [button("ButtonOne"), told(PICTURE, "１目盛 50 ドット")]),
    ("変更", ["space"], [told(PICTURE, "１目盛 50 ドット")]),
    ("the origin mode begins", ["Tab", "space"],
     [button("ButtonGenten"), (spoken("ImageZahyou") + " image",), ("原点を移動中",)]),
    ("an arrow", ["Right"], [told("原点は左から 511、上から 231 ドット。")]),
    ("Return", ["Return"], [button("ButtonGenten"), told(PICTURE, "原点は左から 511、上から 231")]),
    ("an arrow in the origin mode again", ["space", "Left"],
     [("原点を移動中",), told("原点は左から 510、上から 231 ドット。")]),
    ("Escape", ["Escape"], [told(PICTURE, "原点は左から 511、上から 231")]),
    ("描く", ["Tab", "space"],
     [button("ButtonByouga"),
      told("近似多項式（ｎ＝2、2 次式）のグラフ（赤）", "近似多項式 ＝ 1 ＋ ｘ ＋ ", "近似多項式は x が ", "まで関数と 1 ドット以内で重なっています")]),
    ("the hearing mode begins", ["alt+t"],
     [(spoken("ImageZahyou") + " image",), told("音で聞くモード：H で")]),
    ("an arrow in the hearing mode", ["Right"], [told("x が 0.1 で、関数 1.111、近似 1.110")]),
    # Letters and digits reach the window too, with Orca on: its keys are the mode's.
    ("the keys told", ["k"], [told("H で再生、F で関数だけ")]),
    ("the speed", ["3"], [told("速さ 3。")]),
    ("the agreement", ["a"], [told("近似多項式は x が ")]),
    ("where the curves part", ["j"], [told("離れます。x が 0.")]),
    ("the hearing mode ends", ["Escape"],
     [button("ButtonByouga"), told("音で聞くモードを終わりました。")]),
    ("a failure box", ["shift+Tab", "shift+Tab", "shift+Tab", "a", "b", "c", "Tab"],
     [("'abc' は整数ではありません",), ("OK push button",)]),
    ("the failure box closed", ["Return"],
     [button("ButtonOne"), told("失敗しました：'abc' は整数ではありません。")]),
]
# The origin mode's instruction is read once each time the mode begins, with the graph area.
INSTRUCTIONS = 2
ERRORS = ("Traceback", "IndexError", "ERROR: Could not process")


class Log:
    """Orca's log as it grows: the lines said since the last step."""

    def __init__(self):
        self.offset = 0

    def said(self):
        with LOG.open("rb") as log:
            log.seek(self.offset)
            text = log.read()
        # A line still being written is read with the next step.
        whole = text[: text.rfind(b"\n") + 1]
        self.offset += len(whole)
        lines = whole.decode("utf-8", errors="replace").splitlines()
        # SPEECH OUTPUT: 'text' {voice}
        return [
            line.split("SPEECH OUTPUT: ", 1)[1].rsplit("{", 1)[0].strip()
            for line in lines
            if "SPEECH OUTPUT: " in line
        ]


def step(log, what, keys, expected, limit=10.0):
    """Presses the keys, then waits until Orca has said each expected line in order; returns all
    it said."""
    for key in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
    said = []
    found = 0
    deadline = time.monotonic() + limit
    while True:
        for line in log.said():
            said.append(line)
            if found < len(expected) and all(part in line for part in expected[found]):
                found += 1
        if found == len(expected):
            return said
        if time.monotonic() > deadline:
            heard = "\n  ".join(said) if said else "(nothing)"
            wanted = " … ".join(part.strip() for part in expected[found])
            fail(f"after {what}, Orca did not say {wanted!r}; it said:\n  {heard}")
        time.sleep(0.05)


log = Log()
everything = []
for what, keys, expected in STEPS:
    everything += step(log, what, keys, expected)

instructions = sum("原点を移動中" in line for line in everything)
if instructions != INSTRUCTIONS:
    fail(f"the origin mode's instruction was said {instructions} times, not {INSTRUCTIONS}")
text = LOG.read_text(encoding="utf-8", errors="replace")
errors = [line for line in text.splitlines() if any(error in line for error in ERRORS)]
if errors:
    fail("Orca failed on the program's events:\n  " + "\n  ".join(errors))
print("speech: passed; Orca said:\n  " + "\n  ".join(everything))
