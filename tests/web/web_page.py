"""The browser edition in headless Chromium as the browser tests drive it: the page opened from
file:// on a device of a given size, pixel density and input, this machine's picture of the graph
area to hold it against (zahyou_picture), and the loop that runs a table of cases."""

import base64
import pathlib
import subprocess
import tempfile
import time
import traceback
from dataclasses import dataclass

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys

AREA_WIDTH = 1020  # the graph area's width in the window


@dataclass(frozen=True)
class Device:
    """A screen: its viewport in CSS pixels, device pixels per CSS pixel, and whether it is a
    phone or tablet (mobile viewport rules and touch input)."""
    width: int = 1020
    height: int = 556
    ratio: float = 1
    mobile: bool = False


def reference(tool, actions, ratio=1.0):
    """This machine's picture after the actions, as bytes R, G, B, A."""
    with tempfile.NamedTemporaryFile() as out:
        subprocess.run([tool, "--ratio", repr(ratio), out.name, *actions], check=True)
        return pathlib.Path(out.name).read_bytes()


def same_pixels(tool, actual, actions, ratio=1.0):
    expected = reference(tool, actions, ratio)
    assert len(actual) == len(expected), f"{len(actual)} bytes for {len(expected)}"
    differing = sum(1 for k in range(0, len(expected), 4) if actual[k:k + 4] != expected[k:k + 4])
    assert differing == 0, f"{differing} pixels differ after {actions} at ratio {ratio}"


class ScriptedPage:
    """What a test does with the page through its scripts (run), in any engine that can navigate
    to an address (navigate)."""

    # How long the page may take to start, in seconds.
    start_timeout = 10

    def __init__(self, path):
        self.uri = pathlib.Path(path).resolve().as_uri()

    def open(self, fragment=""):
        """The page afresh, as a pupil opens it, at an address after "#" if one is given."""
        self.navigate(self.uri + fragment)
        self.wait_for("return document.body.dataset.ready === 'true'", timeout=self.start_timeout)

    def wait_for(self, condition, timeout=10):
        deadline = time.monotonic() + timeout
        while not self.run(condition):
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for: {condition}")
            time.sleep(0.02)

    def pixels(self):
        """The picture's pixels as bytes R, G, B, A, passed as base64 (as numbers, the millions of
        them at a high pixel ratio take the drivers seconds)."""
        return base64.b64decode(self.run("""
            const canvas = document.getElementById('ImageZahyou');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let at = 0; at < data.length; at += 0x8000) {
              text += String.fromCharCode.apply(null, data.subarray(at, at + 0x8000));
            }
            return btoa(text);
        """))

    def ratio(self):
        """The graph area's device pixels per window pixel, as the page drew it."""
        return float(self.run("return document.getElementById('ImageZahyou').dataset.ratio"))


class Page(ScriptedPage):
    """The page in headless Chromium on a device."""

    def __init__(self, path, device=Device()):
        super().__init__(path)
        options = Options()
        # The screen's own scale, not an emulated one, whose screenshots are scaled again.
        for argument in ("--headless=new", "--no-sandbox", "--window-size=2000,1400",
                         f"--force-device-scale-factor={device.ratio}"):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.cdp("Emulation.setDeviceMetricsOverride", width=device.width, height=device.height,
                 deviceScaleFactor=0, mobile=device.mobile)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=device.mobile, maxTouchPoints=5)

    def navigate(self, uri):
        self.driver.get(uri)

    def screenshot(self):
        return base64.b64decode(self.cdp("Page.captureScreenshot", format="png")["data"])

    def close(self):
        self.driver.quit()

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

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

    def area_point(self, x, y):
        """The middle of the graph area's pixel (x, y), in the page's CSS pixels."""
        left, top, width = self.run("""
            const r = document.getElementById('ImageZahyou').getBoundingClientRect();
            return [r.left, r.top, r.width];
        """)
        scale = width / AREA_WIDTH
        return left + (x + 0.5) * scale, top + (y + 0.5) * scale

    def mouse(self, kind, x, y):
        """A mouse event at the graph area's pixel (x, y)."""
        px, py = self.area_point(x, y)
        self.cdp("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left",
                 clickCount=1 if kind != "mouseMoved" else 0)

    def touch(self, kind, points):
        """Fingers at the graph area's pixels."""
        self.touch_page(kind, [self.area_point(x, y) for x, y in points])

    def touch_page(self, kind, points):
        """Fingers at the page's CSS pixels."""
        self.cdp("Input.dispatchTouchEvent", type=kind,
                 touchPoints=[{"x": x, "y": y, "id": k} for k, (x, y) in enumerate(points)])

    def tap(self, x, y):
        self.touch_page("touchStart", [(x, y)])
        self.touch_page("touchEnd", [])


def run_cases(cases, make_page, others=()):
    """Runs each (case, options) on a page opened afresh, one browser for each set of options,
    then each case of others, which starts a browser of its own. Prints one line per case and
    'N passed, N failed'; returns the exit status."""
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
        for case, options in cases:
            def run(case=case, options=options):
                key = tuple(sorted(options.items()))
                if key not in pages:
                    pages[key] = make_page(**options)
                pages[key].open()
                case(pages[key])
            attempt(case.__name__, run)
    finally:
        for page in pages.values():
            page.close()
    for case in others:
        attempt(case.__name__, case)
    passed = results.count(True)
    failed = results.count(False)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
