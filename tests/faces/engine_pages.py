"""The faces test's page in WebKit and in Firefox, driven by WebDriver's input actions, which each
engine dispatches as its own trusted input: keys pressed and released with their modifiers held,
the mouse moved and pressed at a point of the viewport, the wheel turned over it. The engines are
started as the browser tests start them (tests/web/engines.py), with the window's viewport,
1020 by 556, at one device pixel per CSS pixel, so that the window shows at scale 1 as on the
desktop.

What an engine's driver cannot send as a user sends it, the engine's page says by raising
EngineCannot with the reason: the faces test compares the sequence up to that action and says why
it ends there."""

import json
import math
import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "web"))

from engines import FirefoxPage, WebKitPage  # noqa: E402

VIEWPORT = (1020, 556)

# WebDriver's key values of the keys the faces test presses.
KEY_VALUES = {
    "Tab": "\ue004", "Return": "\ue006", "Escape": "\ue00c", "Space": " ",
    "PageDown": "\ue00f", "End": "\ue010", "Home": "\ue011",
    "Left": "\ue012", "Up": "\ue013", "Right": "\ue014", "Down": "\ue015",
}
MODIFIER_VALUES = {"Shift": "\ue008", "Ctrl": "\ue009", "Alt": "\ue00a"}

# Two presses this close in time and place are a double click to GTK (its defaults, 400 ms and
# 5 pixels) and to Firefox: the desktop's actions never make one.
DOUBLE_CLICK_SECONDS = 0.5
DOUBLE_CLICK_PIXELS = 5

# The wheel's notch, in CSS pixels, as a mouse's notch scrolls in the engines and in Chromium.
NOTCH = 100


class EngineCannot(Exception):
    """The engine's driver cannot send this action as a user makes it."""


# WebKitWebDriver (2.50, X11) delivers the first wheel action of a session to the page, and none
# after it, whether in one perform, in several, or with the pointer moved between them.
WHEEL_ONCE = "WebKitWebDriver sends a session's first notch of the wheel alone"
# WebKitWebDriver (2.50, X11) releases the middle button as the left one: the middle stays held,
# and the next press of the left makes no pointerdown.
MIDDLE_HELD = "WebKitWebDriver leaves the middle button held after its click"


def key_value(name, shifted):
    """The key's value; a letter with Shift held is its capital, as a keyboard sends it."""
    if name in KEY_VALUES:
        return KEY_VALUES[name]
    assert len(name) == 1 and name.isalnum(), f"no such key: {name}"
    return name.upper() if shifted else name.lower()


def strokes(*values):
    """Each value pressed and released in turn."""
    return [{"type": kind, "value": value} for value in values for kind in ("keyDown", "keyUp")]


class WebDriverInput:
    """The faces test's actions as WebDriver input actions. Needs click_point and area_point (the
    viewport's point of a control and of the graph area's pixel) and the engine's perform, run
    and put_on_clipboard."""

    def do_click(self, name):
        if name == "OK" and not self.run("return document.getElementById('FailureBox').open"):
            return  # no box, no button to click
        self.pointer(*self.at(self.click_point(name)), ("down", None), ("up", None))

    def do_hold(self, rest):
        name, ms = rest.split()
        self.pointer(*self.at(self.click_point(name)), ("down", None), ("pause", int(ms)),
                     ("up", None))

    def do_move(self, rest):
        self.pointer(*self.at(self.area_point(rest)))

    def do_press(self, rest):
        self.pointer(*self.at(self.area_point(rest)), ("down", None), ("up", None))

    def do_middle(self, rest):
        """The middle button clicked at a point of the graph area."""
        self.pointer(*self.at(self.area_point(rest)), ("down", None), ("up", None), button=1)

    def do_pick(self, index):
        """The list's arrow opens it, a click on the entry picks it."""
        self.do_click("KansuuDrop")
        self.do_click(f"KansuuOption{index}")

    def do_key(self, keys):
        *modifier_names, name = keys.split("+")
        held = [MODIFIER_VALUES[modifier] for modifier in modifier_names]
        value = key_value(name, "Shift" in modifier_names)
        self.keys([{"type": "keyDown", "value": modifier} for modifier in held]
                  + strokes(value)
                  + [{"type": "keyUp", "value": modifier} for modifier in reversed(held)])

    def do_type(self, text):
        self.keys(strokes(*text))

    def do_paste(self, text):
        """The text put on the system's clipboard, as another program copies it, and Ctrl+V."""
        self.put_on_clipboard(text)
        self.do_key("Ctrl+V")

    def do_wheel(self, rest):
        name, notches = rest.split()
        x, y = self.at(self.click_point(name))
        step = NOTCH if int(notches) > 0 else -NOTCH
        self.perform([{"type": "wheel", "id": "wheel", "actions": [
            {"type": "scroll", "origin": "viewport", "x": x, "y": y, "deltaX": 0, "deltaY": step,
             "duration": 0} for _ in range(abs(int(notches)))]}])

    def do_wait(self, ms):
        time.sleep(int(ms) / 1000)

    @staticmethod
    def at(point):
        """The viewport's whole pixel that holds the point (WebDriver's points are pixels)."""
        return math.floor(point[0]), math.floor(point[1])

    def pointer(self, x, y, *then, button=0):
        """The mouse moved to (x, y) at once, then its button (0 the left, 1 the middle) pressed,
        paused and released as asked. A press waits until it cannot make a double click with the
        one before, as the actions' clicks are single clicks."""
        if then:
            self.single_click_at(x, y)
        actions = [{"type": "pointerMove", "origin": "viewport", "x": x, "y": y, "duration": 0}]
        for kind, ms in then:
            if kind == "pause":
                actions.append({"type": "pause", "duration": ms})
            else:
                actions.append({"type": f"pointer{kind.capitalize()}", "button": button})
        self.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": actions}])

    def single_click_at(self, x, y):
        last_x, last_y, last_time = getattr(self, "last_press", (None, None, 0))
        if last_x is not None and max(abs(x - last_x), abs(y - last_y)) <= DOUBLE_CLICK_PIXELS:
            time.sleep(max(0, last_time + DOUBLE_CLICK_SECONDS - time.monotonic()))
        self.last_press = (x, y, time.monotonic())

    def keys(self, actions):
        self.perform([{"type": "key", "id": "keyboard", "actions": actions}])


class WebKitInput(WebDriverInput, WebKitPage):
    """MiniBrowser through WebKitWebDriver, on the X server of DISPLAY at its own scale: its window
    given the X server's input focus, as the window a pupil works in has it (without a window
    manager a new window has none, and the page would take no focus events)."""

    def __init__(self, path):
        # Without an X server WebKitWebDriver waits for its browser for ever.
        assert os.environ.get("DISPLAY"), "WebKit's browser needs an X server: set DISPLAY"
        for name in ("GDK_SCALE", "GDK_DPI_SCALE"):
            os.environ.pop(name, None)
        self.path = path
        self.clipboard = None
        self.start()

    def start(self):
        self.driver = None
        try:
            WebKitPage.__init__(self, self.path, *VIEWPORT)
            self.wheel_sent = False
            self.focus_window()
        except Exception:  # a browser that could not be set up is not left running
            if self.driver is not None:
                self.driver.quit()
            raise

    def focus_window(self):
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "MiniBrowser"],
                                 capture_output=True, text=True, check=True).stdout.split()
        for window in windows:
            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)

    def navigate(self, uri):
        if self.wheel_sent:  # a new session, so that the next sequence has its notch of the wheel
            self.driver.quit()
            self.start()
        super().navigate(uri)
        assert self.run("return devicePixelRatio") == 1, "WebKit's pixel ratio is not 1"
        self.wait_for("return document.hasFocus()")

    def settle(self, script):
        return self.driver.execute_async_script(script)

    def put_on_clipboard(self, text):
        """The X server's clipboard, held by a GTK program of our own while the test runs."""
        self.drop_clipboard()
        self.clipboard = subprocess.Popen(
            [sys.executable, "-c", CLIPBOARD_OWNER, text], stdout=subprocess.PIPE, text=True)
        assert self.clipboard.stdout.readline() == "ready\n", "the clipboard's owner did not start"

    def drop_clipboard(self):
        if self.clipboard is not None:
            self.clipboard.kill()
            self.clipboard.wait()
            self.clipboard.stdout.close()
            self.clipboard = None

    def do_wheel(self, rest):
        if self.wheel_sent or abs(int(rest.split()[1])) != 1:
            raise EngineCannot(WHEEL_ONCE)
        self.wheel_sent = True
        super().do_wheel(rest)

    def do_middle(self, _):
        raise EngineCannot(MIDDLE_HELD)

    def do_away(self, _):
        """Another window takes the page's place and closes: the page loses and regains focus."""
        original = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.close()
        self.driver.switch_to.window(original)
        self.focus_window()
        self.wait_for("return document.hasFocus()")

    def close(self):
        self.drop_clipboard()
        super().close()


CLIPBOARD_OWNER = """
import sys
import gi
gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, Gtk
Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text(sys.argv[1], -1)
print("ready", flush=True)
Gtk.main()
"""


# The page's own global, as the web console reaches it: through a debugger, from Marionette's
# sandbox of system access. The answer comes back as JSON text.
IN_PAGE_REALM = """
const { addDebuggerToGlobal } =
    ChromeUtils.importESModule('resource://gre/modules/jsdebugger.sys.mjs');
addDebuggerToGlobal(globalThis);
const debug = new Debugger();
try {
  const completion = debug.addDebuggee(window.wrappedJSObject).executeInGlobal(
      `JSON.stringify((function () {\n${arguments[0]}\n}).apply(null, ${arguments[1]}) ?? null)`);
  if (completion === null) return {error: 'the script was ended'};
  if ('throw' in completion) {
    const thrown = completion.throw;
    return {error: String(thrown?.unsafeDereference ? thrown.unsafeDereference() : thrown)};
  }
  return {value: completion.return};
} finally {
  debug.removeAllDebuggees();
}
"""


class FirefoxInput(WebDriverInput, FirefoxPage):
    """Headless Firefox through Marionette at one device pixel per CSS pixel, started with system
    access: its clipboard is written from Firefox's own chrome, as a copy in another program writes
    it, and the test's scripts reach the page's own global."""

    def __init__(self, path):
        self.on_page = False  # until then the start page, which has no module
        try:
            super().__init__(path, *VIEWPORT, ratio=1.0,
                             arguments=["-remote-allow-system-access"])
        except Exception:  # a Firefox that could not be set up is not left running
            if hasattr(self, "process"):
                self.process.kill()
                self.process.wait()
            raise

    def navigate(self, uri):
        super().navigate(uri)
        self.on_page = True

    def run(self, script, *args):
        """On the page, the script run in the page's own global, as Chromium and WebKit run it:
        Marionette's scripts run in a sandbox of their own, which does not see the page's lexical
        globals (its module), and the page's policy allows no script of ours into it."""
        if not self.on_page:
            return super().run(script, *args)
        answer = self.command("WebDriver:ExecuteScript", script=IN_PAGE_REALM,
                              args=[script, json.dumps(list(args))], sandbox="system")["value"]
        if "error" in answer:
            raise RuntimeError(f"script failed in the page: {answer['error']}")
        return json.loads(answer["value"])

    def settle(self, script):
        return self.command("WebDriver:ExecuteAsyncScript", script=script, args=[])["value"]

    def put_on_clipboard(self, text):
        self.command("Marionette:SetContext", value="chrome")
        try:
            self.run("Cc['@mozilla.org/widget/clipboardhelper;1']"
                     ".getService(Ci.nsIClipboardHelper).copyString(arguments[0])", text)
        finally:
            self.command("Marionette:SetContext", value="content")

    def do_away(self, _):
        """Another tab takes the page's place and closes: the page loses and regains focus."""
        original = self.command("WebDriver:GetWindowHandle")["value"]
        opened = self.command("WebDriver:NewWindow", type="tab")["handle"]
        self.command("WebDriver:SwitchToWindow", handle=opened)
        self.command("WebDriver:CloseWindow")
        self.command("WebDriver:SwitchToWindow", handle=original)
        self.wait_for("return document.hasFocus()")
