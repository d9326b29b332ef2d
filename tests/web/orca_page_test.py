"""The page with Orca in browse mode, in Chromium and in Firefox, each in a window on the X
server, driven with real key events (xdotool) as a pupil who cannot see the screen drives it: to
描く with Shift+Tab, Space, then Alt+T and every key of the hearing mode, Shift+Alt+T (leaving
the mode, and entering it from a field), and the origin mode's arrows. After each key: the graph
area received it (its keydown) and did what it does (the live region told, the sound played, the
focus moved), and Orca took none of them (in its debug log no key press consumed; in browse mode
it consumes H for its next heading and answers "No more headings.", which its log does not show
with speech off).
Usage: orca_page_test.py PAGE ORCA_LOG   (run by orca_page_test.sh, with Orca running)"""

import json
import pathlib
import re
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

from engines import FirefoxPage

PAGE, LOG = sys.argv[1], pathlib.Path(sys.argv[2])


class Log:
    """Orca's log as it grows: the whole lines written since the last call."""

    def __init__(self):
        self.offset = LOG.stat().st_size

    def new(self):
        with LOG.open("rb") as log:
            log.seek(self.offset)
            text = log.read()
        whole = text[: text.rfind(b"\n") + 1]
        self.offset += len(whole)
        return whole.decode("utf-8", errors="replace")


def consumed(log_text):
    """The keys whose press Orca consumed itself, as its log names them."""
    blocks = re.findall(r"vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '(.*?)' .*?vvvvv(.*?)\^\^\^\^\^",
                        log_text, re.S)
    return [key for key, block in blocks if "CONSUME:  True" in block]




def in_focus_mode(log_text):
    """Whether Orca was in focus mode as it last logged it."""
    modes = re.findall(r"_inFocusMode: (True|False)", log_text)
    return modes[-1] == "True" if modes else None


# Counts what the page plays and records the keys the graph area receives.
WATCH = """
    window.kinjiPlayed = 0;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...rest) {
      window.kinjiPlayed += 1;
      return start.apply(this, rest);
    };
    window.kinjiKeys = [];
    document.getElementById('ImageZahyou').addEventListener('keydown',
        (event) => window.kinjiKeys.push(event.key), { capture: true });
"""
TOLD = "document.getElementById('ZahyouTold').textContent"


def told(start):
    """The live region told anew (the page tells the same words again with a blank after them)
    words that begin so."""
    return f"return {TOLD} !== {{before}} && {TOLD}.trim().startsWith({start!r})"


def focus_on(element_id):
    return f"return document.activeElement.id === {element_id!r}"


PLAYED = "return window.kinjiPlayed > {played}"
# Each step: the keys (xdotool's names), the key the graph area receives ("" for a key it need not
# receive, None for one that is not the mode's), and what the page shows once it has acted (a
# condition of a script).
TO_BYOUGA = [("shift+Tab", None, focus_on("ButtonClose")),
             ("shift+Tab", None, focus_on("EditKousuu")),
             ("shift+Tab", None, focus_on("ButtonByouga")),
             ("space", None, told("1／(1－ｘ) のグラフ（青）と近似多項式"))]
HEARING = [
    ("alt+t", "", told("音で聞くモード：")),
    ("h", "h", PLAYED),
    ("f", "f", PLAYED),
    ("p", "p", PLAYED),
    ("k", "k", told("H で再生")),
    ("3", "3", told("速さ 3。")),
    ("v", "v", told("音量 ")),
    ("shift+v", "V", told("音量 ")),
    ("a", "a", told("近似多項式は x が ")),
    ("Right", "ArrowRight", told("x が 0.1 で、")),
    ("shift+Right", "ArrowRight", told("x が 1.1 で、")),
    ("shift+Left", "ArrowLeft", told("x が 0.1 で、")),
    ("Left", "ArrowLeft", told("x が 0.0 で、")),
    ("End", "End", told("x が 5.0 で、")),
    ("shift+j", "J", PLAYED),
    ("shift+e", "E", PLAYED),
    ("Home", "Home", told("x が マイナス 5.1 で、")),
    ("Escape", "Escape", focus_on("ButtonByouga")),
    ("alt+t", "", told("音で聞くモード：")),
    ("Right", "ArrowRight", told("x が マイナス 5.0 で、")),
    ("shift+alt+t", "", told("音で聞くモードを終わりました。")),
    # Shift+Alt+T is Orca's own in browse mode (its list of tables): from a field, in focus mode.
    ("Tab", None, focus_on("EditKousuu")),
    ("shift+alt+t", "", told("音で聞くモード：")),
    ("alt+t", "", focus_on("EditKousuu")),
]
ORIGIN = [("shift+Tab", None, focus_on("ButtonByouga")),
          ("shift+Tab", None, focus_on("ButtonGenten")),
          ("space", None, focus_on("ImageZahyou")),
          ("Right", "ArrowRight", told("原点は左から 511、上から 231 ドット。")),
          ("Escape", "Escape", focus_on("ButtonGenten"))]


class Chromium:
    def __init__(self, path):
        options = Options()
        for argument in ("--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
                         "--window-size=1100,750"):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.get(pathlib.Path(path).resolve().as_uri())

    def run(self, script):
        return self.driver.execute_script(script)

    def close(self):
        self.driver.quit()


class Firefox(FirefoxPage):
    def __init__(self, path):
        super().__init__(path, headless=False)
        self.navigate(self.uri)


def press(keys):
    """The keys as a hand presses them. With Alt, T is let go a moment before Alt: xdotool's chord
    lets go of Alt first, at once, and Orca takes the lone T let go for its own key (next table)
    and then ignores the focus moving ("Event ignored: Last command was struct nav")."""
    if not keys.endswith("alt+t"):
        subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)
        return
    subprocess.run(["xdotool", "keydown", keys], check=True)
    time.sleep(0.15)
    subprocess.run(["xdotool", "keyup", "t"], check=True)
    subprocess.run(["xdotool", "keyup", keys.removesuffix("+t")], check=True)


def wait(page, condition, limit=3.0):
    deadline = time.monotonic() + limit
    while not page.run(condition):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def give_keyboard(page):
    """The browser's window activated and the page given the keyboard: a click on the fixed graph
    area leaves the focus where the page has it."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "近似多項式"],
                           capture_output=True, text=True, check=True, timeout=20)
    window = found.stdout.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    geometry = dict(line.split("=") for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
        check=True).stdout.split())
    x = int(geometry["X"]) + int(geometry["WIDTH"]) // 2
    y = int(geometry["Y"]) + int(geometry["HEIGHT"]) // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
    assert wait(page, "return document.hasFocus()", 10), "the page has no keyboard"


def run_steps(page, log, steps):
    """Presses each step's keys; returns the first failure, or None."""
    for keys, key, shown in steps:
        received = page.run("return window.kinjiKeys.length")
        played = page.run("return window.kinjiPlayed")
        before = json.dumps(page.run(f"return {TOLD}"))
        press(keys)
        ok = wait(page, shown.format(played=played, before=before)) if shown else True
        if key:
            ok = ok and wait(page, f"return window.kinjiKeys.length > {received} && "
                                   f"window.kinjiKeys.at(-1) === {key!r}")
        time.sleep(0.3)  # what Orca does with the key and the page's answer
        text = log.new()
        took = consumed(text) if key is not None else []
        if not ok or took:
            keys_seen = page.run("return window.kinjiKeys.slice(-3)")
            now = page.run(f"return {TOLD}.trim()")
            said = re.findall(r"SPEECH OUTPUT: '([^']*)'", text)
            return (f"{keys}: the page {'acted' if ok else 'did not act'} (its last keys "
                    f"{keys_seen}, told {now!r}); Orca consumed {took}, said {said}")
    return None


def engine(make):
    """The steps in one browser; the failures."""
    page = make(PAGE)
    try:
        assert wait(page, "return document.body.dataset.ready === 'true'", 30), "no page"
        page.run(WATCH)
        give_keyboard(page)
        log = Log()
        failures = []
        failure = run_steps(page, log, TO_BYOUGA)
        if failure:
            return [f"on the way to 描く: {failure}"]
        if in_focus_mode(LOG.read_text(encoding="utf-8", errors="replace")) is not False:
            failures.append("Orca was not in browse mode on 描く")
        # Each part starts where the one before left the focus.
        for name, steps in (("the hearing mode", HEARING), ("the origin mode", ORIGIN)):
            failure = run_steps(page, log, steps)
            if failure:
                return failures + [f"{name}: {failure}"]
        return failures
    finally:
        page.close()


def main():
    failures = []
    for make in (Chromium, Firefox):
        failures += [f"{make.__name__}: {failure}" for failure in engine(make)]
    if failures:
        print("orca_page: failed:\n  " + "\n  ".join(failures), file=sys.stderr)
        return 1
    print("orca_page: passed in Chromium and Firefox")
    return 0


if __name__ == "__main__":
    sys.exit(main())
