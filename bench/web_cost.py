#!/usr/bin/python3
"""The browser edition's costs in headless Chromium, each against a peer measured in the same run.

- A press of "描く" at degree 50, from the click to the pixels put on the canvas (the click's
  handler runs to the end before the browser paints), against matplotlib drawing the same picture
  (bench/matplotlib_peer.py, CPU per render): batches taken in turn, medians of RUNS.
- The page's first picture, from the start of its loading to the picture drawn, against the
  desktop window's start-up to its painted window (bench/startup_time).
- The file's size, against 1.5 MB.
- As a low-end Chromebook feels it (Chromium's CPU throttling at 1, 4 and 6 times): a real click on
  "描く" from the click's time stamp to the canvas updated, median of PRESSES single presses, at
  degree 50 again (the curve drawn before), stepping from degree 20 with a pause before each click
  (as a class does: the page works the next curve out while it waits) and stepping back to back
  (PRESSES clicks in one task, nothing worked out ahead); a mouse move while the origin follows,
  from the page's handling of it to the canvas updated; the page's
  longest main-thread task while it starts (at 1 time, in a browser just started), against 50 ms.

With --before naming another build of the page, only the throttled click and move are measured,
at CPU x1 and x6, for both pages in turn (ROUNDS rounds, a browser each), and the other build's
medians are given as a ratio to this one's.

Usage: /usr/bin/python3 bench/web_cost.py build-web/kinji.html build-bench/kinji [runs]
       /usr/bin/python3 bench/web_cost.py build-web/kinji.html --before other/kinji.html [rounds]
"""

import pathlib
import re
import statistics
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

HERE = pathlib.Path(__file__).resolve().parent
PRESSES = 20


def chromium():
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--force-device-scale-factor=1",
                     "--window-size=1100,700"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # A viewport of the window's size: the page shows it at scale 1, the picture matplotlib draws.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1020, "height": 556, "deviceScaleFactor": 1, "mobile": False})
    return driver


# Before the page's own script: when each canvas update happens, and the long tasks.
INSTRUMENT = """
window.kinjiPuts = [];
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  put.apply(this, args);
  window.kinjiPuts.push(performance.now());
};
// A click from its time stamp; a move, which the browser holds for the next frame, from when the
// page is given it.
window.kinjiEvents = [];
addEventListener('click', (e) => window.kinjiEvents.push(e.timeStamp), { capture: true });
addEventListener('pointermove', () => window.kinjiEvents.push(performance.now()), { capture: true });
window.kinjiLongTasks = [];
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) window.kinjiLongTasks.push(entry.duration);
}).observe({ type: 'longtask', buffered: true });
"""


def instrumented(driver):
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": INSTRUMENT})


def centre(driver, element_id):
    return driver.execute_script(f"""
        const r = document.getElementById('{element_id}').getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
    """)


def mouse(driver, kind, x, y):
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
        "type": kind, "x": x, "y": y, "button": "none" if kind == "mouseMoved" else "left",
        "clickCount": 0 if kind == "mouseMoved" else 1})


def event_to_canvas_ms(driver, act):
    """Milliseconds from the event that act causes to the canvas's update that answers it."""
    driver.execute_script("window.kinjiPuts = []; window.kinjiEvents = [];")
    act()
    driver.execute_script("return 1")  # the page has handled the event
    event, put = driver.execute_script(
        "return [window.kinjiEvents.at(-1), window.kinjiPuts.at(-1)]")
    assert put is not None and put >= event, (event, put)
    return put - event


def throttled_costs(page, rate):
    """The press of 描く at degree 50 and a move of the origin, single real events, medians."""
    driver = chromium()
    try:
        instrumented(driver)
        open_page(driver, page)
        for _ in range(50):
            driver.execute_script("document.getElementById('ButtonByouga').click()")
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
        x, y = centre(driver, "ButtonByouga")

        def press():
            mouse(driver, "mousePressed", x, y)
            mouse(driver, "mouseReleased", x, y)

        presses = [event_to_canvas_ms(driver, press) for _ in range(PRESSES)]
        degree_20 = """
            const field = document.getElementById('EditKousuu');
            field.value = '20';
            field.dispatchEvent(new Event('input'));
        """
        driver.execute_script(degree_20)
        stepping = []
        for _ in range(PRESSES):
            time.sleep(0.3)
            stepping.append(event_to_canvas_ms(driver, press))
        driver.execute_script(degree_20)
        back_to_back = press_us(driver) / 1000
        gx, gy = centre(driver, "ButtonGenten")
        mouse(driver, "mousePressed", gx, gy)
        mouse(driver, "mouseReleased", gx, gy)
        ax, ay = centre(driver, "ImageZahyou")
        moves = [event_to_canvas_ms(driver, lambda k=k: mouse(driver, "mouseMoved", ax + k % 40,
                                                              ay + k % 7))
                 for k in range(PRESSES)]
        return (statistics.median(presses), statistics.median(stepping), back_to_back,
                statistics.median(moves))
    finally:
        driver.quit()


def longest_startup_tasks_ms(page, loads=8):
    """The longest main-thread task while the page starts, unthrottled, in each of a few loads,
    each in a browser just started, as a pupil opening a link meets it; 0 when none took 50 ms."""
    longest = []
    for _ in range(loads):
        driver = chromium()
        try:
            instrumented(driver)
            open_page(driver, page)
            time.sleep(0.3)  # the tasks after the load event
            longest.append(max(driver.execute_script("return window.kinjiLongTasks"), default=0))
        finally:
            driver.quit()
    return sorted(round(t) for t in longest)


def open_page(driver, page):
    driver.get(pathlib.Path(page).resolve().as_uri())
    driver.execute_script("return 1")
    assert driver.execute_script("return document.body.dataset.ready") == "true"


def press_us(driver):
    """Microseconds per press of PRESSES presses, timed inside the page."""
    return driver.execute_script(f"""
        const button = document.getElementById('ButtonByouga');
        const start = performance.now();
        for (let k = 0; k < {PRESSES}; ++k) button.click();
        return (performance.now() - start) * 1000 / {PRESSES};
    """)


def first_picture_ms(driver, page):
    open_page(driver, page)
    return driver.execute_script(
        "return performance.getEntriesByName('kinji-first-picture')[0].startTime")


def side_by_side(page, before, rounds):
    """The throttled costs of both pages, taken in turn so that both see the same load."""
    names = ("again at degree 50", "stepping with a pause", "back to back", "move of the origin")
    for rate in (1, 6):
        costs = {page: [], before: []}
        for round_number in range(rounds):
            for which in (page, before):
                costs[which].append(throttled_costs(which, rate))
                label = "this build" if which == page else "the build before"
                print(f"CPU x{rate} round {round_number + 1}, {label}: " +
                      ", ".join(f"{name} {cost:.1f} ms" for name, cost in
                                zip(names, costs[which][-1])), flush=True)
        for k, name in enumerate(names):
            now = statistics.median(c[k] for c in costs[page])
            then = statistics.median(c[k] for c in costs[before])
            print(f"CPU x{rate} {name}: this build {now:.2f} ms, the build before {then:.2f} ms "
                  f"({then / now:.2f} times this build's)")


def main():
    if len(sys.argv) > 3 and sys.argv[2] == "--before":
        side_by_side(sys.argv[1], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 3)
        return
    page, desktop = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    peer = subprocess.Popen(["/usr/bin/python3", str(HERE / "matplotlib_peer.py"), "--serve"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    driver = chromium()
    try:
        open_page(driver, page)
        for _ in range(50):
            driver.execute_script("document.getElementById('ButtonByouga').click()")
        label = driver.execute_script("return document.getElementById('LabelKousuu').textContent")
        assert label == "ｎ＝50", label
        presses, renders = [], []
        for run in range(runs):
            presses.append(press_us(driver))
            peer.stdin.write(f"{PRESSES}\n")
            peer.stdin.flush()
            renders.append(float(peer.stdout.readline()))
            print(f"run {run + 1}: press {presses[-1]:.0f} us, matplotlib {renders[-1]:.0f} us")
        firsts = [first_picture_ms(driver, page) for _ in range(7)]
    finally:
        driver.quit()
        peer.stdin.close()
        peer.wait()
    press = statistics.median(presses)
    render = statistics.median(renders)
    print(f"median: press at degree 50 {press:.0f} us, matplotlib {render:.0f} us per render: "
          f"{render / press:.1f} times the press")
    startup = subprocess.run(["bash", str(HERE / "startup_time"), desktop], capture_output=True,
                             text=True, check=True).stdout
    desktop_ms = float(re.search(r"median: (\d+) ms", startup).group(1))
    first = statistics.median(firsts)
    print(f"first picture: page {first:.0f} ms (median of {sorted(round(f) for f in firsts)}), "
          f"desktop start-up {desktop_ms:.0f} ms: {first / desktop_ms:.2f} times")
    size = pathlib.Path(page).stat().st_size
    print(f"file: {size} bytes, {size / 1.5e6:.2f} of 1.5 MB")
    for rate in (1, 4, 6):
        again, stepping, back_to_back, move = throttled_costs(page, rate)
        print(f"CPU x{rate}: a click on 描く to the canvas: at degree 50 again {again:.1f} ms, "
              f"stepping from 20 with a pause {stepping:.1f} ms, back to back {back_to_back:.1f} ms;"
              f" a move of the origin {move:.1f} ms (medians of {PRESSES}; a frame 16.7 ms)")
    print(f"longest task while starting, in each load by a browser just started: "
          f"{longest_startup_tasks_ms(page)} ms (0 for none over 50 ms)")


if __name__ == "__main__":
    main()
