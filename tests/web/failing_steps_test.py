#!/usr/bin/python3
"""A failing step of a lesson link loses nothing else, in Chromium, WebKit and Firefox: each
failure's box opens in turn, the steps after it still apply (fields, degree label and picture as
this machine draws them), and the graph area's description tells the last failure, as the desktop.

Usage: xvfb-run -a failing_steps_test.py PAGE ZAHYOU_PICTURE
Prints one line per engine and case and closes with 'N passed, N failed'.
"""

import sys
import time
import traceback
from typing import NamedTuple

from engines import FirefoxPage, WebKitPage
from web_page import Page, same_pixels

PAGE, PICTURE_TOOL = sys.argv[1:3]


class Link(NamedTuple):
    address: str
    actions: list  # the same steps in zahyou_picture's words
    boxes: list  # the failure boxes, in the order they open
    edit_one: str
    label: str
    told_failure: str  # how the description begins, or "" where the last step did not fail


ZERO_DIVIDE = "ゼロによる除算"
RANGE = "範囲チェックエラー"
LINKS = [
    Link("#kansuu=9&memori=50&n=3",
         ["type:ComboBoxKansuu:9", "type:EditOne:50", "click:ButtonOne", "type:EditKousuu:3",
          "click:ButtonByouga"],
         [f"{RANGE}."], "50", "ｎ＝ 3", ""),
    Link("#genten=abc&n=3", ["type:EditKousuu:3", "click:ButtonByouga"],
         ["'abc' は整数ではありません."], "100", "ｎ＝ 3", ""),
    Link("#memori=0&n=3",
         ["type:EditOne:0", "click:ButtonOne", "type:EditKousuu:3", "click:ButtonByouga"],
         [f"{ZERO_DIVIDE}.", f"{ZERO_DIVIDE}."], "0", "ｎ＝ 1", f"失敗しました：{ZERO_DIVIDE}。"),
    Link("#kansuu=3&memori=-0&n=4",
         ["pick:2", "type:EditOne:-0", "click:ButtonOne", "type:EditKousuu:4",
          "click:ButtonByouga"],
         [f"{ZERO_DIVIDE}.", f"{ZERO_DIVIDE}."], "-0", "ｎ＝ 1", f"失敗しました：{ZERO_DIVIDE}。"),
    # eˣ leaves the pixels' range at this graduation: the press that fixes the origin fails too,
    # and the origin is still fixed where the link puts it.
    Link("#kansuu=3&memori=20&genten=400,200&n=2",
         ["pick:2", "type:EditOne:20", "click:ButtonOne", "click:ButtonGenten", "move:400:200",
          "down", "type:EditKousuu:2", "click:ButtonByouga"],
         [f"{RANGE}."] * 3, "20", "ｎ＝ 1", f"失敗しました：{RANGE}。"),
]

ANSWER_BOX = """
const box = document.getElementById('FailureBox');
if (!box.open) return null;
const text = document.getElementById('FailureText').textContent;
document.getElementById('FailureOk').click();
return text;
"""

SHOWN = """
const byId = (id) => document.getElementById(id);
return [byId('EditOne').value, byId('LabelKousuu').textContent,
        byId('ZahyouDescription').textContent];
"""


def opened(page, link):
    """The link opened in a fresh page, its boxes answered one by one: the boxes' texts. The next
    box opens a task or more after the one before has closed."""
    page.navigate("about:blank")
    page.open(link.address)
    boxes = []
    while True:
        deadline = time.monotonic() + (2 if len(boxes) < len(link.boxes) else 0.5)
        while (text := page.run(ANSWER_BOX)) is None and time.monotonic() < deadline:
            time.sleep(0.05)
        if text is None:
            return boxes
        boxes.append(text)


def holds(page, link):
    boxes = opened(page, link)
    assert boxes == link.boxes, boxes
    edit_one, label, description = page.run(SHOWN)
    assert (edit_one, label) == (link.edit_one, link.label)
    failure = description.split("。", 1)[0] + "。" if description.startswith("失敗") else ""
    assert failure == link.told_failure, description
    same_pixels(PICTURE_TOOL, page.pixels(), link.actions, page.ratio())


ENGINES = {
    "chromium": lambda: Page(PAGE),
    "webkit": lambda: WebKitPage(PAGE, 1100, 700),
    "firefox": lambda: FirefoxPage(PAGE),
}


def main():
    passed = failed = 0
    for engine, make in ENGINES.items():
        page = make()
        try:
            for link in LINKS:
                try:
                    holds(page, link)
                    passed += 1
                    print(f"ok   {engine} {link.address}")
                except Exception:  # every case is reported, then the next one runs
                    failed += 1
                    print(f"FAIL {engine} {link.address}")
                    traceback.print_exc()
        finally:
            page.close()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
