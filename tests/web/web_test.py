#!/usr/bin/python3
"""The browser edition opened from file:// as a teacher hands it out. In headless Chromium: the
graph area's pixels after the user's actions, held against this machine's (zahyou_picture), the
failure box, the origin moved by mouse and by finger, fitting a small viewport, no request to the
network, and axe-core's accessibility rules. In Firefox (headless, a screenshot) and WebKit (its
WebDriver, under an X server): the start picture.

Usage: web_test.py PAGE ZAHYOU_PICTURE AXE_JS   (under xvfb-run, for WebKit)
Prints one line per case and closes with 'N passed, N failed'.
"""

import math
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions

PAGE, PICTURE_TOOL, AXE = sys.argv[1:4]
AREA_TOP = 53  # the graph area's top in the window


def reference(actions, ratio=1.0):
    """This machine's picture after the actions, as bytes R, G, B, A."""
    with tempfile.NamedTemporaryFile() as out:
        subprocess.run([PICTURE_TOOL, "--ratio", str(ratio), out.name, *actions], check=True)
        return pathlib.Path(out.name).read_bytes()


class Page:
    """The page in headless Chromium at a display scale and window size."""

    def __init__(self, scale=1, size=(1100, 700)):
        options = Options()
        for argument in ("--headless=new", "--no-sandbox", f"--force-device-scale-factor={scale}",
                         f"--window-size={size[0]},{size[1]}"):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def open(self):
        """The page afresh, as a teacher's pupil opens it."""
        self.driver.get(pathlib.Path(PAGE).resolve().as_uri())
        self.wait_for("return document.body.dataset.ready === 'true'")

    def close(self):
        self.driver.quit()

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, condition, timeout=10):
        deadline = time.monotonic() + timeout
        while not self.run(condition):
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for: {condition}")
            time.sleep(0.02)

    def click(self, element_id):
        self.driver.find_element("id", element_id).click()

    def text(self, element_id):
        return self.run(f"return document.getElementById('{element_id}').textContent")

    def value(self, element_id):
        return self.run(f"return document.getElementById('{element_id}').value")

    def type_into(self, element_id, text):
        """Types over the field's text, as a user selects it all and types."""
        field = self.driver.find_element("id", element_id)
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text)

    def pick(self, index):
        """Chooses an entry of the function list from its drop-down."""
        self.click("KansuuDrop")
        self.click(f"KansuuOption{index}")

    def pixels(self):
        return bytes(self.run("""
            const canvas = document.getElementById('ImageZahyou');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
            return Array.from(data.data);
        """))

    def mouse(self, kind, x, y):
        """A mouse event at pixel (x, y) of the graph area."""
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x + 0.5, "y": AREA_TOP + y + 0.5, "button": "left",
            "clickCount": 1 if kind != "mouseMoved" else 0})

    def touch(self, kind, points):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x + 0.5, "y": AREA_TOP + y + 0.5} for x, y in points]})


def same_picture(page, actions, ratio=1.0):
    same_pixels(page.pixels(), actions, ratio)


def same_pixels(actual, actions, ratio=1.0):
    expected = reference(actions, ratio)
    assert len(actual) == len(expected), f"{len(actual)} bytes for {len(expected)}"
    differing = sum(1 for k in range(0, len(expected), 4) if actual[k:k + 4] != expected[k:k + 4])
    assert differing == 0, f"{differing} pixels differ after {actions}"


def start_picture(page):
    same_picture(page, [])
    assert page.text("LabelKousuu") == "ｎ＝ 1"
    assert page.value("EditKousuu") == "2"


def draw_three_times(page):
    for _ in range(3):
        page.click("ButtonByouga")
    same_picture(page, ["click:ButtonByouga"] * 3)
    assert page.text("LabelKousuu") == "ｎ＝ 4"


def draw_up_to_fifty(page):
    for _ in range(52):
        page.click("ButtonByouga")
    same_picture(page, ["click:ButtonByouga"] * 52)
    assert page.text("LabelKousuu") == "ｎ＝50"
    assert page.value("EditKousuu") == "50"


def pick_sine(page):
    page.pick(4)
    same_picture(page, ["pick:4"])
    assert page.value("ComboBoxKansuu") == "sin ｘ"
    assert page.text("LabelKousuu") == "ｎ＝ 0"
    assert page.text("PanelG").startswith(" 近似多項式 ＝ 1/1ｘ")


def graduation_fifty(page):
    page.type_into("EditOne", "50")
    page.click("ButtonOne")
    same_picture(page, ["type:EditOne:50", "click:ButtonOne"])


def bad_graduation(page):
    page.type_into("EditOne", "abc")
    page.click("ButtonOne")
    assert page.run("return document.getElementById('FailureBox').open")
    assert page.text("FailureText") == "'abc' は整数ではありません."
    assert page.text("FailureTitle") == "kinji"
    same_picture(page, [])
    page.click("FailureOk")
    page.wait_for("return !document.getElementById('FailureBox').open")


def origin_by_mouse(page):
    page.click("ButtonGenten")
    page.mouse("mouseMoved", 300, 200)
    same_picture(page, ["click:ButtonGenten", "move:300:200"])
    page.mouse("mousePressed", 300, 200)
    page.mouse("mouseReleased", 300, 200)
    page.mouse("mouseMoved", 100, 100)
    same_picture(page, ["click:ButtonGenten", "move:300:200", "down"])


def origin_by_finger(page):
    page.click("ButtonGenten")
    page.touch("touchStart", [(400, 100)])
    page.touch("touchMove", [(420, 150)])
    same_picture(page, ["click:ButtonGenten", "move:420:150"])
    page.touch("touchEnd", [])
    same_picture(page, ["click:ButtonGenten", "move:420:150", "down"])


def origin_by_keyboard(page):
    """The mode's button gives the graph area the keyboard; Shift+Right moves a grid unit."""
    page.click("ButtonGenten")
    assert page.run("return document.activeElement.id") == "ImageZahyou"
    area = page.driver.switch_to.active_element
    area.send_keys(Keys.SHIFT, Keys.ARROW_RIGHT)
    area.send_keys(Keys.ARROW_UP)
    area.send_keys(Keys.ENTER)
    same_picture(page, ["click:ButtonGenten", "key:ArrowRight:1", "key:ArrowUp:0",
                        "key:Enter:0"])
    assert page.run("return document.activeElement.id") == "ButtonGenten"


def graph_described(page):
    """The graph area's name and the description that follows each command."""
    assert page.run("return document.getElementById('ImageZahyou').getAttribute('aria-label')") == "グラフ"
    before = page.text("ZahyouDescription")
    page.click("ButtonByouga")
    after = page.text("ZahyouDescription")
    assert "（ｎ＝2）" in after and after != before, after
    page.type_into("EditOne", "x")
    page.click("ButtonOne")
    page.click("FailureOk")
    assert page.text("ZahyouDescription").startswith("失敗しました"), page.text("ZahyouDescription")


def nothing_fetched(page):
    page.click("ButtonByouga")
    entries = page.run("return performance.getEntriesByType('resource').map(e => e.name)")
    assert entries == [], entries


def crisp_at_scale_two(page):
    assert page.run("return document.getElementById('ImageZahyou').width") == 2040
    same_picture(page, [], ratio=2)


def fits_a_small_viewport(page):
    inner = page.run("return [innerWidth, innerHeight]")
    scale = min(1, inner[0] / 1020, inner[1] / 556)
    box = page.run("return document.getElementById('window').getBoundingClientRect().toJSON()")
    assert box["right"] <= inner[0] + 0.5 and box["bottom"] <= inner[1] + 0.5, (box, inner)
    assert page.run("return document.getElementById('ImageZahyou').width") == math.ceil(1020 * scale - 1e-6)
    same_picture(page, [], ratio=scale)


def axe_finds_nothing_but_the_red_label(page):
    page.run(pathlib.Path(AXE).read_text(encoding="utf-8"))
    page.run("window.axeResult = null; axe.run().then(r => { window.axeResult = r; });")
    page.wait_for("return window.axeResult !== null", timeout=30)
    violations = page.run("""
        return window.axeResult.violations.map(v => [v.id, v.nodes.map(n => n.target.join(' '))]);
    """)
    # The degree label is red on the panel's face, as the window has it (3.5:1).
    allowed = [["color-contrast", ["#LabelKousuu"]]]
    assert violations in ([], allowed), violations


def firefox_start_picture():
    """Firefox's screenshot, taken once the page has loaded, which is after its first picture."""
    with tempfile.TemporaryDirectory() as home:
        shot = f"{home}/shot.png"
        subprocess.run(
            ["firefox-esr", "--headless", "--screenshot", shot, "--window-size=1100,700",
             pathlib.Path(PAGE).resolve().as_uri()],
            env={**os.environ, "HOME": home}, capture_output=True, timeout=120, check=True)
        area = subprocess.run(
            ["convert", shot, "-crop", f"1020x462+0+{AREA_TOP}", "+repage", "-depth", "8", "rgba:-"],
            capture_output=True, check=True).stdout
    same_pixels(area, [])


def webkit_start_picture():
    """WebKit, the engine of every browser on an iPad, through its WebDriver."""
    options = WebKitOptions()
    options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
    options.add_argument("--automation")
    driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
    try:
        driver.set_window_size(1100, 700)
        driver.get(pathlib.Path(PAGE).resolve().as_uri())
        deadline = time.monotonic() + 20
        while driver.execute_script("return document.body.dataset.ready") != "true":
            assert time.monotonic() < deadline, "the page did not start"
            time.sleep(0.05)
        same_pixels(bytes(driver.execute_script("""
            const canvas = document.getElementById('ImageZahyou');
            return Array.from(canvas.getContext('2d')
                .getImageData(0, 0, canvas.width, canvas.height).data);
        """)), [])
    finally:
        driver.quit()


# Cases in Chromium, each on the page opened afresh, with the browser's display scale and size.
CASES = [
    (start_picture, {}),
    (draw_three_times, {}),
    (draw_up_to_fifty, {}),
    (pick_sine, {}),
    (graduation_fifty, {}),
    (bad_graduation, {}),
    (origin_by_mouse, {}),
    (origin_by_finger, {}),
    (origin_by_keyboard, {}),
    (graph_described, {}),
    (nothing_fetched, {}),
    (crisp_at_scale_two, {"scale": 2}),
    (fits_a_small_viewport, {"size": (640, 480)}),
    (axe_finds_nothing_but_the_red_label, {}),
]


# Cases that start a browser of their own.
OTHER_ENGINES = [firefox_start_picture, webkit_start_picture]


def main():
    results = []

    def attempt(name, run):
        try:
            run()
            results.append(True)
            print(f"ok   {name}")
        except Exception:  # every failure of a case is reported, then the next case runs
            results.append(False)
            print(f"FAIL {name}")
            traceback.print_exc()

    pages = {}
    try:
        for case, options in CASES:
            def run(case=case, options=options):
                key = tuple(sorted(options.items()))
                if key not in pages:
                    pages[key] = Page(**options)
                pages[key].open()
                case(pages[key])
            attempt(case.__name__, run)
    finally:
        for page in pages.values():
            page.close()
    for case in OTHER_ENGINES:
        attempt(case.__name__, case)
    passed = results.count(True)
    failed = results.count(False)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
