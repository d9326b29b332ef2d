#!/usr/bin/python3
"""The browser edition on a classroom's screens, in headless Chromium with device emulation and
touch input: the window fits each screen whole, at the largest scale, without scrolling, its graph
drawn on the screen pixel for pixel as this machine draws it at that ratio; a finger hits every
control; a swipe, a double tap and a pinch move nothing; 終了 and starting again; lesson links.
On an iPad's sizes in Chromium, WebKit and Firefox: the captions where the window puts them. At
the widths of an iPad's Split View in WebKit and Firefox: every text whole. Shift+Tab from a
keyboard in WebKit.

Usage: GDK_SCALE=2 xvfb-run -a -s "-screen 0 2600x2600x24" classroom_test.py PAGE ZAHYOU_PICTURE
(WebKit at an iPad's pixel ratio)
Prints one line per case and closes with 'N passed, N failed'.
"""

import collections
import functools
import math
import subprocess
import sys
import time

from engines import FirefoxPage, WebKitPage
from web_page import Device, Page, run_cases
import web_page

PAGE, PICTURE_TOOL = sys.argv[1:3]

PROJECTOR = Device(1920, 1080, 1)
LAPTOP = Device(1366, 768, 1)
CHROMEBOOK = Device(1366, 768, 1.25)
IPAD_LANDSCAPE = Device(1180, 820, 2, mobile=True)
IPAD_SMALL_LANDSCAPE = Device(1080, 810, 2, mobile=True)
IPAD_PORTRAIT = Device(820, 1180, 2, mobile=True)
IPAD_SMALL_PORTRAIT = Device(810, 1080, 2, mobile=True)
PHONE = Device(390, 844, 3, mobile=True)

START = "#kansuu=1&n=1&memori=100&genten=510,231"
LESSON = "#kansuu=5&n=7&memori=50&genten=400,200"
LESSON_ACTIONS = ["pick:4", "type:EditOne:50", "click:ButtonOne", "click:ButtonGenten",
                  "move:400:200", "down", "type:EditKousuu:7", "click:ButtonByouga"]

GEOMETRY = """
const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
const root = document.documentElement;
return {
  window: rect('window'), canvas: rect('ImageZahyou'),
  viewport: [root.clientWidth, root.clientHeight], scrolled: [root.scrollWidth, root.scrollHeight],
  offsets: [scrollX, scrollY, visualViewport.offsetLeft, visualViewport.offsetTop],
  pinch: visualViewport.scale, device: devicePixelRatio,
};
"""


def address(page):
    """The page's address after "#", once the page has been idle: it gives itself the address
    then, at most a fifth of a second after an action."""
    time.sleep(0.3)
    return page.run("return location.hash")


def same_picture(page, actions):
    web_page.same_pixels(PICTURE_TOOL, page.pixels(), actions, page.ratio())


def graph_on_the_screen_pixels(page):
    """The graph area on whole device pixels inside the viewport's, a canvas pixel on each, and
    the screen showing each of the picture's pixels once, unblurred."""
    left, top, width, height, backing, device, viewport = page.run("""
        const canvas = document.getElementById('ImageZahyou');
        const r = canvas.getBoundingClientRect();
        const root = document.documentElement;
        return [r.left, r.top, r.width, r.height, [canvas.width, canvas.height],
                devicePixelRatio, [root.clientWidth, root.clientHeight]];
    """)
    corner = [v * device for v in (left, top, left + width, top + height)]
    assert all(abs(v - round(v)) < 1e-3 for v in corner), corner
    assert [round(corner[2] - corner[0]), round(corner[3] - corner[1])] == backing, corner
    assert corner[0] >= 0 and corner[1] >= 0, corner
    assert all(round(v) <= math.floor(w * device + 1e-6)
               for v, w in zip(corner[2:], viewport)), (corner, viewport)
    left, top = round(corner[0]), round(corner[1])
    shown = subprocess.run(
        ["convert", "png:-", "-crop", f"{backing[0]}x{backing[1]}+{left}+{top}", "+repage",
         "-depth", "8", "rgba:-"], input=page.screenshot(), capture_output=True, check=True).stdout
    assert shown == page.pixels(), "the screen shows other pixels"


def fits(page):
    """Whole, at the largest scale, not scrolled; the graph on the screen as drawn."""
    g = page.run(GEOMETRY)
    width, height = g["viewport"]
    box = g["window"]
    assert box["left"] >= 0 and box["top"] >= 0, box
    assert box["right"] <= width + 0.01 and box["bottom"] <= height + 0.01, (box, width, height)
    assert g["scrolled"] == g["viewport"], g
    assert g["offsets"] == [0, 0, 0, 0] and g["pinch"] == 1, g
    # The limiting dimension filled, but for the device pixel that puts the graph on the grid.
    filled = max(box["width"] / width, box["height"] / height)
    assert filled > 0.995, filled
    scale = box["width"] / 1020
    assert abs(page.ratio() - scale * g["device"]) < 1e-3, (page.ratio(), scale, g["device"])
    same_picture(page, [])
    graph_on_the_screen_pixels(page)


TARGETS = ["ComboBoxKansuu", "KansuuDrop", "EditOne", "ButtonOne", "ButtonGenten", "EditKousuu",
           "ButtonByouga", "ButtonClose"]


def hit_areas(page, names=TARGETS):
    """Every control a finger aims at: a square of 24 CSS pixels all of whose points hit it, and
    no point hitting it over another control. The spin arrows are smaller; their steps are also
    the degree field's number keypad and 描く."""
    result = page.run("""
      const names = arguments[0];
      // A field's pad is the field's.
      const owner = (x, y) => {
        const hit = document.elementFromPoint(x, y);
        const named = hit && hit.closest('[id]');
        return named ? named.dataset.field ?? named.id : '';
      };
      const report = {};
      for (const name of names) {
        const r = document.getElementById(name).getBoundingClientRect();
        const x0 = Math.floor(r.left) - 24, y0 = Math.floor(r.top) - 24;
        const w = Math.ceil(r.width) + 48, h = Math.ceil(r.height) + 48;
        // Rows of points a CSS pixel apart, 1 where the point hits the control.
        const hits = [];
        for (let y = 0; y < h; y++) {
          hits.push([]);
          for (let x = 0; x < w; x++) hits[y].push(owner(x0 + x + 0.5, y0 + y + 0.5) === name ? 1 : 0);
        }
        let square = false;
        for (let y = 0; y + 24 <= h && !square; y++)
          for (let x = 0; x + 24 <= w && !square; x++)
            square = hits.slice(y, y + 24).every((row) => row.slice(x, x + 24).every(Boolean));
        report[name] = square;
      }
      return report;
    """, names)
    assert all(result.values()), result
    # Both fields take a whole number: a finger types it on the number keypad.
    for field in ("EditOne", "EditKousuu"):
        assert page.run(f"return document.getElementById('{field}').inputMode") == "numeric", field


# Each caption character's box and each control's, in the window's pixels, from their rectangles
# and the top panel's, which spans the window's width at its top (WebKit gives the rectangles
# inside a zoomed element unzoomed).
CAPTION_GLYPHS = """
const origin = document.getElementById('PanelKansuu').getBoundingClientRect();
const scale = origin.width / 1020;
const box = (r) => [r.left - origin.left, r.top - origin.top, r.right - origin.left,
  r.bottom - origin.top].map((v) => v / scale);
const glyphs = [];
for (const caption of document.querySelectorAll('.caption')) {
  const walker = document.createTreeWalker(caption, NodeFilter.SHOW_TEXT);
  for (let node; (node = walker.nextNode());) {
    for (let i = 0; i < node.length; i++) {
      if (node.data[i] === ' ' || node.data[i] === '\u3000') continue;
      const range = document.createRange();
      range.setStart(node, i);
      range.setEnd(node, i + 1);
      glyphs.push([caption.parentElement.id, node.data[i], ...box(range.getBoundingClientRect())]);
    }
  }
}
const controls = {};
for (const element of document.querySelectorAll('#window > :not(.panel, #ImageZahyou, [data-field])')) {
  if (element.getClientRects().length > 0) controls[element.id] = box(element.getBoundingClientRect());
}
return { glyphs, controls };
"""


def overlapped(glyph, controls):
    """The controls over a caption character by more than half a window pixel either way."""
    left, top, right, bottom = glyph[2:]
    return {name for name, (l, t, r, b) in controls.items()
            if min(right, r) - max(left, l) > 0.5 and min(bottom, b) - max(top, t) > 0.5}


@functools.cache
def captions_at_scale_one():
    """Where the window's layout puts the captions: Chromium lays text out at its own size
    exactly."""
    page = Page(PAGE, Device(1020, 556, 1))
    try:
        page.open()
        return page.run(CAPTION_GLYPHS)
    finally:
        page.close()


def captions_where_the_window_puts_them(page):
    """Scaled, in any engine, each character of a caption that controls stand on sits where the
    window's layout puts it, under the same controls as at scale 1 and clear of the others."""
    shown, expected = page.run(CAPTION_GLYPHS), captions_at_scale_one()
    holding = {g[0] for g in expected["glyphs"] if overlapped(g, expected["controls"])}
    pairs = [(s, e) for s, e in zip(shown["glyphs"], expected["glyphs"]) if e[0] in holding]
    assert [s[:2] for s, _ in pairs] == [e[:2] for _, e in pairs], "other captions"
    assert pairs, "no caption that controls stand on"
    for s, e in pairs:
        assert abs(s[2] - e[2]) < 0.5, f"{e[:2]} at {s[2]:.2f}, not {e[2]:.2f}"
        assert overlapped(s, shown["controls"]) == overlapped(e, expected["controls"]), (s, e)


def webkit_on_ipads():
    """WebKit, the engine of every browser on an iPad, at an iPad's sizes (the X server's scale
    is 2): the captions, and the graph on the screen's pixels."""
    for width, height in [(810, 1080), (1180, 820), (1080, 810), (820, 1180)]:
        page = WebKitPage(PAGE, width, height)
        try:
            assert page.run("return [innerWidth, innerHeight, devicePixelRatio]") == [
                width, height, 2], "run under GDK_SCALE=2 on a screen large enough"
            page.open()
            captions_where_the_window_puts_them(page)
            graph_on_the_screen_pixels(page)
        finally:
            page.close()


def firefox_on_tablets_and_a_chromebook():
    for width, height, ratio in [(810, 1080, 2), (1180, 820, 2), (1366, 768, 1.25)]:
        page = FirefoxPage(PAGE, width, height, ratio)
        try:
            page.open()
            captions_where_the_window_puts_them(page)
            graph_on_the_screen_pixels(page)
        finally:
            page.close()


# Every text shown in the elements that the selector names and in theirs: each on as many lines as
# it has, inside its element's box (a caption's character inside its panel); a field's text, in
# the field's font, no wider than the field's inside. Returns what is not.
TEXTS_WHOLE = """
const problems = [];
const shown = (element) => element.getClientRects().length > 0 && !element.closest('.hidden');
const measure = document.createElement('canvas').getContext('2d');
for (const root of document.querySelectorAll(arguments[0])) {
  for (const element of [root, ...root.querySelectorAll('*')].filter(shown)) {
    const name = `${element.id || element.tagName} `;
    if (element instanceof HTMLInputElement) {
      const style = getComputedStyle(element);
      measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
      const width = measure.measureText(element.value).width;
      const inside = element.clientWidth - parseFloat(style.paddingLeft) -
        parseFloat(style.paddingRight);
      if (width > inside + 0.25) problems.push(`${name}"${element.value}" ${width} in ${inside}`);
      continue;
    }
    const box = (element.closest('.panel') ?? element).getBoundingClientRect();
    for (const node of element.childNodes) {
      if (node.nodeType !== Node.TEXT_NODE || node.data.trim() === '') continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      const rects = [...range.getClientRects()];
      const lines = 1 + rects.filter((r) => r.top >= rects[0].bottom - 0.5).length;
      if (lines !== node.data.split('\\n').length) {
        problems.push(`${name}"${node.data}" on ${lines} lines`);
      }
      const out = rects.filter((r) => r.left < box.left - 0.25 || r.right > box.right + 0.25 ||
        r.top < box.top - 0.25 || r.bottom > box.bottom + 0.25);
      if (out.length > 0) problems.push(`${name}"${node.data}" beyond its box`);
    }
  }
}
return problems;
"""


def screen_rgb(page):
    """The screenshot's width and height in device pixels and its bytes R, G, B."""
    shot = page.screenshot()
    width, height = (int(v) for v in subprocess.run(
        ["identify", "-format", "%w %h", "png:-"], input=shot, capture_output=True,
        check=True).stdout.split())
    rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=shot,
                         capture_output=True, check=True).stdout
    return width, height, rgb


def labels_inked_inside(page):
    """On the screen, under each of the window's buttons, its panel is clear for 3 CSS pixels of
    the label's black: no part of its label drawn on a line of its own, cut off. The buttons are
    where the window's layout puts them, placed from the window's corner at its scale (WebKit
    measures a zoomed element unzoomed); a focus ring there is coloured."""
    boxes, device = page.run("""
        const win = document.getElementById('window').getBoundingClientRect();
        const scale = win.width / 1020;
        const boxes = [...document.querySelectorAll('#window > button')].map((b) => {
          const [left, top, width, height] = ['left', 'top', 'width', 'height'].map(
            (side) => parseFloat(b.style[side]) * scale);
          return [b.id, win.left + left, win.left + left + width, win.top + top + height];
        });
        return [boxes, devicePixelRatio];
    """)
    width, height, rgb = screen_rgb(page)
    assert len(boxes) == 4, boxes
    for name, left, right, bottom in boxes:
        top = math.ceil(bottom * device) + 1
        band = [max(rgb[3 * (y * width + x):3 * (y * width + x) + 3])
                for y in range(top, min(top + 3 * round(device), height))
                for x in range(math.ceil(left * device) + 1, math.floor(right * device) - 1)]
        assert band and min(band) > 0x60, f"{name}'s label is drawn under it"


def shows_whole(page, roots):
    """Once the screen shows what the page has become, the roots shown and their texts whole."""
    page.run("return new Promise((shown) => requestAnimationFrame(() => "
             "requestAnimationFrame(() => shown(true))))")
    assert page.run("return getComputedStyle(document.querySelector(arguments[0])).display",
                    roots) != "none", roots
    assert page.run(TEXTS_WHOLE, roots) == [], (page.viewport(), roots)


def whole_at_split_view_widths(page):
    """The failure box, the window and the screen after 終了, each text whole and on its line,
    by its layout, and the buttons' labels on the screen. (The page is opened at the failure box
    first: an opening that only changed the address after "#" would not load it again.)"""
    page.open("#kansuu=9")
    shows_whole(page, "#FailureBox")
    page.open()
    shows_whole(page, "#window")
    labels_inked_inside(page)
    page.run("document.getElementById('ButtonClose').click()")
    shows_whole(page, "#Ended")


@functools.cache
def webkit_narrowest():
    """The width of WebKit's viewport in its window narrowed as far as it goes."""
    page = WebKitPage(PAGE, 535, 810)
    try:
        page.driver.set_window_size(1, page.driver.get_window_size()["height"])
        return page.viewport()[0]
    finally:
        page.close()


SPLIT_VIEW = [(535, 810), (500, 810)]  # half an iPad 10.2 across, and narrower


def in_split_view(make_page, sizes):
    for width, height in sizes:
        page = make_page(width, height)
        try:
            assert page.viewport() == [width, height], page.viewport()
            whole_at_split_view_widths(page)
        finally:
            page.close()


def webkit_in_split_view():
    """WebKit at the widths of an iPad's Split View and at its narrowest window, at an iPad's
    pixel ratio: the fonts of a window shown small are scaled with it, as a desktop scales them,
    so that no smallest font size wraps a label or cuts it off."""
    in_split_view(lambda width, height: WebKitPage(PAGE, width, height),
                  [*SPLIT_VIEW, (webkit_narrowest(), 810)])


def firefox_in_split_view():
    """The same in Firefox, whose window is no narrower than 500 CSS pixels."""
    in_split_view(lambda width, height: FirefoxPage(PAGE, width, height, 2), SPLIT_VIEW)


def keyboard(page, *keys):
    """Keys pressed on the X server's keyboard (xdotool's names) into WebKit's window, each once
    the page has had the last one's release: real key events, not the driver's, which name
    every key."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "MiniBrowser"],
                            capture_output=True, text=True, check=True).stdout.split()[-1]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    page.run("if (window.released === undefined) {"
             " window.released = 0; addEventListener('keyup', () => ++released, true); }")
    for key in keys:
        before = page.run("return released")
        subprocess.run(["xdotool", "key", key], check=True)
        page.wait_for(f"return released >= {before + len(key.split('+'))}")


FOCUS = "return [document.activeElement.id, document.getElementById('FailureBox').open]"


def webkit_shift_tab_from_a_keyboard():
    """From a keyboard WebKitGTK gives Shift+Tab no key value, only its code (X11 sends it as
    ISO_Left_Tab): in the failure box it still keeps the focus on OK, where Return closes the
    box; in the hearing mode it leaves the graph area for the control before it, as Tab leaves
    it for the one after."""
    page = WebKitPage(PAGE)
    try:
        page.open("#kansuu=9")
        for key in ["shift+Tab", "shift+Tab", "Tab"]:
            keyboard(page, key)
            assert page.run(FOCUS) == ["FailureOk", True], (key, page.run(FOCUS))
        keyboard(page, "Return")
        assert page.run(FOCUS) == ["ComboBoxKansuu", False]
        page.open()
        page.run("document.getElementById('ButtonGenten').focus()")
        for key, focus in [("alt+t", "ImageZahyou"), ("shift+Tab", "ButtonGenten"),
                           ("alt+t", "ImageZahyou"), ("Tab", "ButtonByouga")]:
            keyboard(page, key)
            assert page.run(FOCUS) == [focus, False], (key, page.run(FOCUS))
    finally:
        page.close()


def point_on(page, element_id, dx=0.5, dy=0.5):
    """The point of an element at fractions of its width and height, in CSS pixels."""
    return page.run("""
        const r = document.getElementById(arguments[0]).getBoundingClientRect();
        return [r.left + r.width * arguments[1], r.top + r.height * arguments[2]];
    """, element_id, dx, dy)


def tap_on(page, element_id, dx=0.5, dy=0.5):
    page.tap(*point_on(page, element_id, dx, dy))


def finger_taps(page):
    """One tap on each control does what a click does."""
    tap_on(page, "ButtonByouga")
    assert page.text("LabelKousuu") == "ｎ＝ 2"
    tap_on(page, "UpDownUp")
    assert page.value("EditKousuu") == "4"
    tap_on(page, "KansuuDrop")
    assert page.run("return !document.getElementById('KansuuList').hidden")
    tap_on(page, "KansuuOption4")
    assert page.value("ComboBoxKansuu") == "sin ｘ"
    tap_on(page, "EditOne")
    assert page.run("return document.activeElement.id") == "EditOne"
    tap_on(page, "ButtonOne")
    assert page.run("return document.activeElement.id") == "ButtonOne"
    tap_on(page, "ButtonGenten")
    assert page.run("return document.getElementById('ImageZahyou').classList.contains('following')")
    page.touch("touchStart", [(300, 100)])
    page.touch("touchEnd", [])
    assert address(page).endswith("&genten=300,100")
    tap_on(page, "ButtonClose")
    assert page.run("return !document.getElementById('Ended').hidden")


def a_press_beside_a_field(page):
    """Scaled down, a press just beside a field, in its hit area, puts the caret in it at the end
    of its text nearer the press. (With the mouse: Chromium moves a finger's tap that lands near a
    field onto it by itself.)"""
    for field, dx, dy, caret in [("EditOne", 0.9, 1.05, 3), ("EditKousuu", -0.04, 0.5, 0)]:
        x, y = point_on(page, field, dx, dy)
        for kind in ("mousePressed", "mouseReleased"):
            page.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        assert page.run("return [document.activeElement.id, document.activeElement.selectionStart,"
                        " document.activeElement.selectionEnd]") == [field, caret, caret]
    page.cdp("Input.insertText", text="3")
    page.click("ButtonByouga")
    assert page.text("LabelKousuu") == "ｎ＝32"


def hint_rect(page):
    return page.run("""
        const hint = document.getElementById('TurnHint');
        if (hint.hidden) return null;
        const r = hint.getBoundingClientRect();
        return { top: r.top, bottom: r.bottom, height: r.height };
    """)


def turn_hint_on_a_phone_upright(page):
    """Upright, a phone shows the window very small: a hint under it says to turn the phone; the
    window stays as it is and the page does not scroll."""
    hint = hint_rect(page)
    g = page.run(GEOMETRY)
    assert hint is not None and hint["height"] > 0
    assert g["window"]["bottom"] <= hint["top"] and hint["bottom"] <= g["viewport"][1], (hint, g)
    assert g["scrolled"] == g["viewport"], g
    assert page.text("TurnHint") == "横向きにすると大きく表示されます。"


def no_turn_hint_where_the_window_is_large(page):
    """An iPad upright shows the window at four fifths: no hint."""
    assert hint_rect(page) is None


def a_tap_outside_the_open_list(page):
    """With the function list's drop-down open, a tap elsewhere only closes it, as a click does:
    on 描く it draws nothing, on 終了 it ends nothing."""
    for button in ("ButtonByouga", "ButtonClose"):
        tap_on(page, "KansuuDrop")
        assert page.run("return !document.getElementById('KansuuList').hidden")
        tap_on(page, button)
        assert page.run("return document.getElementById('KansuuList').hidden")
        assert page.text("LabelKousuu") == "ｎ＝ 1"
        assert page.run("return document.getElementById('Ended').hidden")
    # The tap after it is the button's.
    tap_on(page, "ButtonByouga")
    assert page.text("LabelKousuu") == "ｎ＝ 2"


def nothing_moves(page):
    """A swipe and a double tap on the graph and on panels, and a pinch while the origin follows,
    leave the page where it was and the picture as it was. (Headless Chromium zooms on no double
    tap, whatever the page's touch-action: what stops a device's is the page's style.)"""
    before = page.run(GEOMETRY)
    for x, y in [(500, 200), (100, 400)]:
        page.touch("touchStart", [(x, y)])
        for step in range(1, 6):
            page.touch("touchMove", [(x - 40 * step, y - 30 * step)])
        page.touch("touchEnd", [])
    for element in ["ImageZahyou", "PanelG", "PanelByouga"]:
        tap_on(page, element, 0.3, 0.3)
        tap_on(page, element, 0.3, 0.3)
    page.click("ButtonGenten")
    page.touch("touchStart", [(300, 100)])
    page.touch("touchStart", [(300, 100), (350, 150)])
    page.touch("touchMove", [(280, 80), (380, 180)])
    page.touch("touchEnd", [])
    assert page.run(GEOMETRY) == before
    # Still following, the origin where it was: the grid at the start-up's origin.
    assert page.run("return document.getElementById('ImageZahyou').classList.contains('following')")
    same_picture(page, ["click:ButtonGenten", "move:510:231"])


def ending_and_starting_again(page):
    """終了 cannot close a tab the page did not open: it says so, and starts again on request,
    at the start-up picture also when the page was opened at a lesson."""
    page.open(LESSON)
    page.click("ButtonClose")
    assert page.run("return document.getElementById('stage').hidden")
    assert page.run("return document.activeElement.id") == "Restart"
    assert page.text("EndedText") == "kinji を終了しました。"
    page.run("document.body.dataset.ready = 'restarting'")
    page.click("Restart")
    page.wait_for("return document.body.dataset.ready === 'true'")
    assert address(page) == START
    same_picture(page, [])


def ink_rows(rgb, width, box, ratio):
    """The width of the ink in each row inside an element's box on the screen (its borders left
    out): pixels far from the colour most of the inside has, for the rows that have any."""
    left, top, right, bottom = (round(v * ratio) for v in box)
    inset = 2 * math.ceil(ratio)
    pixel = lambda x, y: rgb[3 * (y * width + x):3 * (y * width + x) + 3]
    inside = [(x, y) for y in range(top + inset, bottom - inset)
              for x in range(left + inset, right - inset)]
    ground = collections.Counter(pixel(x, y) for x, y in inside).most_common(1)[0][0]
    far = lambda x, y: max(abs(a - b) for a, b in zip(pixel(x, y), ground)) > 0x60
    rows = collections.Counter(y for x, y in inside if far(x, y))
    return [rows[y] for y in sorted(rows)]


def arrows_under_forced_colours(page):
    """Under forced colours, as Windows' high contrast sets them, the list's arrow and the spin
    arrows are still triangles: the ink of each narrows toward its point."""
    page.cdp("Emulation.setEmulatedMedia", features=[{"name": "forced-colors", "value": "active"}])
    try:
        assert page.run("return matchMedia('(forced-colors: active)').matches")
        boxes = page.run("""return Object.fromEntries(['KansuuDrop', 'UpDownUp', 'UpDownDown'].map(
            (id) => { const r = document.getElementById(id).getBoundingClientRect();
                      return [id, [r.left, r.top, r.right, r.bottom]]; }));""")
        width, _, rgb = screen_rgb(page)
        for name, box in boxes.items():
            rows = ink_rows(rgb, width, box, page.run("return devicePixelRatio"))
            toward_point = rows if name != "UpDownUp" else rows[::-1]
            assert len(rows) >= 3 and toward_point[0] > toward_point[-1], (name, rows)
            assert all(a >= b for a, b in zip(toward_point, toward_point[1:])), (name, rows)
    finally:
        page.cdp("Emulation.setEmulatedMedia", features=[])


def ending_in_a_tab_of_its_own(page):
    """A tab opened at the page from a link to a new tab, as a course page opens it, is one a
    script may close: 終了 still shows that the program has ended, with its way back, in it."""
    first = page.driver.current_window_handle
    page.run("window.open(arguments[0], '_blank', 'noopener')", page.uri)
    deadline = time.monotonic() + 10
    while len(page.driver.window_handles) < 2:
        assert time.monotonic() < deadline, "no tab opened"
        time.sleep(0.05)
    tab = next(handle for handle in page.driver.window_handles if handle != first)
    try:
        page.driver.switch_to.window(tab)
        page.wait_for("return document.body.dataset.ready === 'true'")
        assert page.run("return history.length") == 1
        page.click("ButtonClose")
        time.sleep(0.5)  # a tab the page closed would be gone by then
        assert tab in page.driver.window_handles, "終了 closed the tab"
        assert page.text("EndedText") == "kinji を終了しました。"
        assert page.run("return document.activeElement.id") == "Restart"
    finally:
        if len(page.driver.window_handles) > 1:
            page.driver.switch_to.window(tab)
            page.driver.close()
        page.driver.switch_to.window(first)


def lesson_link(page):
    page.open(LESSON)
    same_picture(page, LESSON_ACTIONS)
    assert page.text("LabelKousuu") == "ｎ＝ 7"
    assert address(page) == LESSON


def lesson_link_with_a_refused_value(page):
    """A function number the window refuses is typed into the list and fails there, with its
    box; the rest still applies."""
    page.open("#kansuu=9&memori=50&n=3")
    assert page.run("return document.getElementById('FailureBox').open")
    assert page.text("FailureText") == "範囲チェックエラー."
    page.click("FailureOk")
    assert page.run("return document.getElementById('FailureBox').open") is False
    same_picture(page, ["type:ComboBoxKansuu:9", "type:EditOne:50", "click:ButtonOne",
                        "type:EditKousuu:3", "click:ButtonByouga"])
    assert address(page) == "#kansuu=1&n=3&memori=50&genten=510,231"


def address_follows_commands(page):
    """Replaced after each command, never added to the history; while the origin follows the
    pointer it waits for the origin to be fixed."""
    entries = page.run("return history.length")
    assert address(page) == START
    page.click("ButtonByouga")
    assert address(page) == "#kansuu=1&n=2&memori=100&genten=510,231"
    page.click("ButtonGenten")
    page.mouse("mouseMoved", 300, 200)
    assert address(page) == "#kansuu=1&n=2&memori=100&genten=510,231"
    page.mouse("mousePressed", 300, 200)
    page.mouse("mouseReleased", 300, 200)
    assert address(page) == "#kansuu=1&n=2&memori=100&genten=300,200"
    assert page.run("return history.length") == entries


def address_typed_over(page):
    """A lesson link pasted over the address of an open page opens its picture."""
    page.run("document.body.dataset.ready = 'reloading'; location.hash = arguments[0]", LESSON)
    page.wait_for("return document.body.dataset.ready === 'true'")
    same_picture(page, LESSON_ACTIONS)


CASES = [
    *((fits, {"device": device}) for device in
      (LAPTOP, CHROMEBOOK, PROJECTOR, IPAD_LANDSCAPE, IPAD_SMALL_LANDSCAPE, IPAD_PORTRAIT,
       IPAD_SMALL_PORTRAIT, PHONE)),
    *((captions_where_the_window_puts_them, {"device": device}) for device in
      (IPAD_SMALL_PORTRAIT, IPAD_LANDSCAPE)),
    *((hit_areas, {"device": device}) for device in
      (IPAD_LANDSCAPE, IPAD_PORTRAIT, IPAD_SMALL_PORTRAIT)),
    (a_press_beside_a_field, {"device": IPAD_SMALL_PORTRAIT}),
    (turn_hint_on_a_phone_upright, {"device": PHONE}),
    (no_turn_hint_where_the_window_is_large, {"device": IPAD_PORTRAIT}),
    (finger_taps, {"device": IPAD_LANDSCAPE}),
    (a_tap_outside_the_open_list, {"device": IPAD_LANDSCAPE}),
    (nothing_moves, {"device": IPAD_PORTRAIT}),
    (ending_and_starting_again, {}),
    (ending_in_a_tab_of_its_own, {}),
    (arrows_under_forced_colours, {"device": IPAD_LANDSCAPE}),
    (lesson_link, {"device": IPAD_LANDSCAPE}),
    (lesson_link_with_a_refused_value, {}),
    (address_follows_commands, {}),
    (address_typed_over, {}),
]


def main():
    return run_cases(CASES, lambda **options: Page(PAGE, **options),
                     [webkit_on_ipads, firefox_on_tablets_and_a_chromebook, webkit_in_split_view,
                      firefox_in_split_view, webkit_shift_tab_from_a_keyboard])


if __name__ == "__main__":
    sys.exit(main())
