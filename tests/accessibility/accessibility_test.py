"""Reads the running program's window over AT-SPI as a screen reader does, and drives it as a
keyboard user does (xdotool). Usage: accessibility_test.py PID"""

import pathlib
import re
import subprocess
import sys
import time

import pyatspi


def fail(message):
    print("accessibility: " + message, file=sys.stderr)
    sys.exit(1)


LAYOUT = (pathlib.Path(__file__).resolve().parents[2] / "app" / "form_layout.h").read_text(
    encoding="utf-8")


def spoken(control):
    """The name the window's layout gives a control for a screen reader: its own, or its
    caption."""
    row = LAYOUT.split(f'{{.Name = "{control}"', 1)[1].split("{.Name = ", 1)[0]
    for field in ("AccessibleName", "Caption"):
        found = re.search(rf'\.{field} = "([^"]*)"', row)
        if found:
            return found.group(1)
    fail(f"the layout names no text for {control}")


def poll(what, check, limit=10.0):
    """Returns check()'s first true value; fails after limit seconds."""
    deadline = time.monotonic() + limit
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def application(pid):
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return poll("the program on the AT-SPI bus", find)


def descendants(node):
    for child in node:
        yield child
        yield from descendants(child)


def has(node, state):
    return node.getState().contains(state)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def focus_window(pattern):
    """Gives the keyboard to the first visible window whose name matches; waits for one."""
    windows = poll("a window named " + pattern, lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", pattern],
        capture_output=True, text=True).stdout.split())
    subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=True)


app = application(int(sys.argv[1]))
nodes = list(descendants(app))


def find(role, name):
    for node in nodes:
        if node.getRoleName() == role and node.name == name:
            return node
    fail(f"no {role} named {name!r}")


# Every control the keyboard reaches is spoken with its role and a name that says what it does.
# The drop-down list's rows and the list's own text field are reached through the list.
expected = {
    ("combo box", spoken("ComboBoxKansuu")),
    ("image", spoken("ImageZahyou")),
    ("text", spoken("EditOne")),
    ("push button", spoken("ButtonOne")),
    ("push button", spoken("ButtonGenten")),
    ("spin button", spoken("EditKousuu")),
    ("push button", spoken("ButtonByouga")),
    ("push button", spoken("ButtonClose")),
}
focusable = set()
for node in nodes:
    inside_list = node.parent is not None and node.parent.getRoleName() in ("combo box", "list")
    if has(node, pyatspi.STATE_FOCUSABLE) and not inside_list:
        focusable.add((node.getRoleName(), node.name))
if focusable != expected:
    fail(f"focusable controls {sorted(focusable)}, expected {sorted(expected)}")
# A frame inside the window is taken for a window of its own, and what it holds is not spoken.
frames = [node.name for node in nodes if node.getRoleName() == "frame"]
if frames:
    fail(f"frames inside the window: {frames}")

# The degree control: a spin button with its value, range and both actions.
spin = find("spin button", spoken("EditKousuu"))
value = spin.queryValue()
if (value.currentValue, value.minimumValue, value.maximumValue) != (2, 0, 50):
    fail(f"spin button value {value.currentValue} in {value.minimumValue}..{value.maximumValue}")
actions = spin.queryAction()
names = [actions.getName(i) for i in range(actions.nActions)]
for wanted, after in (("Increase", 3), ("Decrease", 2)):
    if wanted not in names:
        fail(f"the spin button has no {wanted} action: {names}")
    actions.doAction(names.index(wanted))
    poll(f"the spin button at {after}", lambda: spin.queryValue().currentValue == after)


def act(control, name):
    action = control.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index(name))


def press(button):
    act(button, "Press")


graph = find("image", spoken("ImageZahyou"))
label = find("label", "ｎ＝ 1")


def described(*parts):
    return poll(
        "a description with " + " / ".join(parts),
        lambda: all(part in graph.description for part in parts) and graph.description,
    )


# The graph area's description follows each command, a failed one too.
described("1／(1－ｘ) のグラフ（青）と近似多項式（ｎ＝1、1 次式）のグラフ（赤）", "１目盛 100 ドット")
draw = find("push button", spoken("ButtonByouga"))
press(draw)
described("近似多項式（ｎ＝2、2 次式）")
# The degree drawn is told by its label, and the new picture by a notification; the button keeps
# no description, whose change Orca cannot read.
poll("the degree label at 2", lambda: label.name == "ｎ＝ 2")
notification = next((node for node in nodes if node.getRoleName() == "notification"), None)
if notification is None:
    fail("no notification in the window")
poll("the new picture told", lambda: notification.name == graph.description)
if draw.description:
    fail("the draw button has a description: " + draw.description)

graduation = find("text", spoken("EditOne"))
change_graduation = find("push button", spoken("ButtonOne"))
graduation.queryEditableText().setTextContents("50")
press(change_graduation)
text = described("１目盛 50 ドット")
if "（赤）" in text:
    fail("the description tells a partial sum that a new graduation erased: " + text)

graduation.queryEditableText().setTextContents("abc")
press(change_graduation)
described("失敗しました：'abc' は整数ではありません。", "１目盛 50 ドット")
focus_window("^kinji$")
key("Return")
# Without a window manager the keyboard does not go back to the window by itself.
focus_window("近似多項式")
graduation.queryEditableText().setTextContents("100")
press(change_graduation)
described("１目盛 100 ドット")

# The keyboard's way through the origin mode.
origin = find("push button", spoken("ButtonGenten"))
act(origin, "SetFocus")
poll("the focus on the origin button", lambda: has(origin, pyatspi.STATE_FOCUSED))
key("space")
poll("the focus on the graph area", lambda: has(graph, pyatspi.STATE_FOCUSED))
described("原点は左から 510、上から 231", "原点を移動中")
key("Left")
key("shift+Down")
described("曲線はありません。", "原点は左から 509、上から 331")
key("Escape")
text = described("1／(1－ｘ) のグラフ（青）", "原点は左から 510、上から 231")
if "原点を移動中" in text:
    fail("the origin mode did not end with Escape: " + text)
poll("the focus back on the origin button", lambda: has(origin, pyatspi.STATE_FOCUSED))

key("space")
poll("the focus on the graph area", lambda: has(graph, pyatspi.STATE_FOCUSED))
key("Right")
described("原点は左から 511、上から 231", "原点を移動中")
key("Return")
text = described("1／(1－ｘ) のグラフ（青）", "原点は左から 511、上から 231")
if "原点を移動中" in text:
    fail("the origin mode did not end with Return: " + text)

print("accessibility: passed")
