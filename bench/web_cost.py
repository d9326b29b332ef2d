#!/usr/bin/python3
"""The browser edition's costs in headless Chromium, each against a peer measured in the same run.

- A press of "描く" at degree 50, from the click to the pixels put on the canvas (the click's
  handler runs to the end before the browser paints), against matplotlib drawing the same picture
  (bench/matplotlib_peer.py, CPU per render): batches taken in turn, medians of RUNS.
- The page's first picture, from the start of its loading to the picture drawn, against the
  desktop window's start-up to its painted window (bench/startup_time).
- The file's size, against 1.5 MB.

Usage: /usr/bin/python3 bench/web_cost.py build-web/kinji.html build-bench/kinji [runs]
"""

import pathlib
import re
import statistics
import subprocess
import sys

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


def main():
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


if __name__ == "__main__":
    main()
