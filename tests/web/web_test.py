#!/usr/bin/python3
"""The browser edition opened from file:// as a teacher hands it out. In headless Chromium: the
graph area's pixels after the user's actions, held against this machine's (zahyou_picture), the
failure box, the origin moved by mouse and by finger, at display scale 2, no request to the
network, and axe-core's accessibility rules. In Firefox (headless, a screenshot) and WebKit (its
WebDriver, under an X server): the picture a lesson link opens at; in both, the hearing mode.

Usage: web_test.py PAGE ZAHYOU_PICTURE AXE_JS   (under xvfb-run, for WebKit)
Prints one line per case and closes with 'N passed, N failed'.
"""

import base64
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from engines import FirefoxPage, WebKitPage
from web_page import Device, Page, run_cases
import web_page

PAGE, PICTURE_TOOL, AXE = sys.argv[1:4]
AREA_TOP = 53  # the graph area's top in the window


def same_picture(page, actions):
    same_pixels(page.pixels(), actions, page.ratio())


def same_pixels(actual, actions, ratio=1.0):
    web_page.same_pixels(PICTURE_TOOL, actual, actions, ratio)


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


def close_box(page, text):
    """The failure box shows the text; OK closes it."""
    assert page.run("return document.getElementById('FailureBox').open")
    shown = page.text("FailureText")
    assert shown == text, f"{shown[:40]}… ({len(shown)} characters)"
    page.click("FailureOk")
    page.wait_for("return !document.getElementById('FailureBox').open")


def draws_on(page):
    """描く draws the next degree, with no box."""
    before = page.text("LabelKousuu")
    page.type_into("EditOne", "100")
    page.click("ButtonByouga")
    assert not page.run("return document.getElementById('FailureBox').open")
    assert page.text("LabelKousuu") != before


def paste_into(page, element_id, text):
    """Pastes over the field's text from the clipboard, as a user does with Ctrl+A, Ctrl+V."""
    page.cdp("Browser.grantPermissions",
             permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    page.run("return navigator.clipboard.writeText(arguments[0])", text)
    page.driver.find_element("id", element_id).click()
    for key, commands in (("a", ["selectAll"]), ("v", ["paste"])):
        for kind in ("rawKeyDown", "keyUp"):
            page.cdp("Input.dispatchKeyEvent", type=kind, key=key, code=f"Key{key.upper()}",
                     windowsVirtualKeyCode=ord(key.upper()), modifiers=2,
                     commands=commands if kind == "rawKeyDown" else [])


def long_texts(page):
    """Texts of millions of characters, pasted into a field or carried by a lesson link: the field
    holds the 32,767 characters the desktop's holds, the box says what the desktop's says, and the
    page draws on."""
    held = "1" * 32767
    for length in (1_500_000, 10_000_000):
        paste_into(page, "EditOne", "1" * length)
        assert page.value("EditOne") == held, len(page.value("EditOne"))
        page.click("ButtonOne")
        close_box(page, f"'{held}' は整数ではありません.")
        draws_on(page)
    # 150,000 full-width "１", percent-encoded as the address keeps them, and a link of 2 MB.
    page.open("#memori=" + "%EF%BC%91" * 150_000)
    close_box(page, f"'{'１' * 32767}' は整数ではありません.")
    draws_on(page)
    page.open("#kansuu=" + "9" * 2_000_000)
    close_box(page, "範囲チェックエラー.")
    assert page.value("ComboBoxKansuu") == "9" * 32767
    draws_on(page)


def window_text(page, name):
    """What the window holds in a control, as its session says."""
    return page.run("return JSON.parse(kinjiModule.cwrap('KinjiState', 'string', [])())"
                    ".texts[arguments[0]]", name)


def compose(page, element_id, steps, committed, during=lambda: None):
    """An input method's composition in the field, over its text, step by step, then committed;
    during is checked after each step."""
    page.driver.find_element("id", element_id).click()
    page.run("document.getElementById(arguments[0]).select()", element_id)
    for step in steps:
        page.cdp("Input.imeSetComposition", text=step, selectionStart=len(step),
                 selectionEnd=len(step))
        during()
    page.cdp("Input.insertText", text=committed)


def input_method(page):
    """A composition reaches the window once, when it is committed, as the desktop's fields take
    it: in the function list its first key opens no box, and the committed text one; a field
    holds its text before until then."""
    def no_box():
        assert not page.run("return document.getElementById('FailureBox').open")

    compose(page, "ComboBoxKansuu", ["s", "す", "すい"], "水", no_box)
    assert page.value("ComboBoxKansuu") == "水"
    close_box(page, "範囲チェックエラー.")
    # The degree field first: leaving the graduation field would apply its text.
    for field, steps, committed in (("EditKousuu", ["１"], "１"),
                                    ("EditOne", ["５", "５０"], "５０")):
        before = window_text(page, field)

        def unchanged(field=field, before=before):
            assert window_text(page, field) == before, field

        compose(page, field, steps, committed, unchanged)
        assert window_text(page, field) == committed == page.value(field)
    no_box()


def keys_before_the_box_has_gone(page):
    """Alt+Down and Return pressed at once after OK, before the page hears that the box closed:
    the list opens and Return picks its entry, as on the desktop, however fast the keys come."""
    page.pick(2)
    page.type_into("ComboBoxKansuu", "x")
    page.wait_for("return document.getElementById('FailureBox').open")
    key = """
        document.getElementById('ComboBoxKansuu').dispatchEvent(new KeyboardEvent('keydown',
            { bubbles: true, cancelable: true, ...arguments[0] }));
    """
    # The box's close event comes in a task between the two scripts.
    page.run("document.getElementById('FailureOk').click();" + key, {"key": "ArrowDown",
                                                                       "altKey": True})
    page.run(key, {"key": "Enter"})
    page.wait_for("return !document.getElementById('FailureBox').open")
    time.sleep(0.2)
    assert page.value("ComboBoxKansuu") == "ｅ^ｘ", page.value("ComboBoxKansuu")
    assert page.run("return document.getElementById('KansuuList').hidden")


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
    assert "（ｎ＝2、2 次式）" in after and after != before, after
    page.type_into("EditOne", "x")
    page.click("ButtonOne")
    page.click("FailureOk")
    assert page.text("ZahyouDescription").startswith("失敗しました"), page.text("ZahyouDescription")


def accessible(page, element_id):
    """The element as Chromium's accessibility tree gives it to a screen reader: role, name,
    description and value."""
    root = page.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
    node = page.cdp("DOM.querySelector", nodeId=root, selector=f"#{element_id}")["nodeId"]
    ax = page.cdp("Accessibility.getPartialAXTree", nodeId=node, fetchRelatives=False)["nodes"][0]
    return {key: ax.get(key, {}).get("value", "") for key in ("role", "name", "description", "value")}


def live_regions(page):
    nodes = page.cdp("Accessibility.getFullAXTree")["nodes"]
    return [n for n in nodes
            if any(p["name"] == "live" and p["value"]["value"] != "off" for p in n.get("properties", []))]


def read_by_a_screen_reader(page):
    """What a screen reader is given: the list's name and role; one live region, told each change
    once (描く and 変更 again when nothing changed); the graph a slider while the origin follows, so
    that the reader passes the keys on, its value the instruction, read once; the box's message on
    its button only, the focus back where it was and the failure told after the box."""
    told = lambda: page.text("ZahyouTold").rstrip("\u00a0")
    assert accessible(page, "ComboBoxKansuu") == {
        "role": "combobox", "name": "関数", "description": "", "value": "1／(1－ｘ)"}
    assert len(live_regions(page)) == 1
    page.click("ButtonByouga")
    assert "（ｎ＝2、2 次式）" in told() and "まで関数と 1 ドット以内で重なっています。" in told(), told()
    first = page.text("ZahyouTold")
    page.click("ButtonOne")
    page.click("ButtonOne")
    assert page.text("ZahyouTold") != first and told() == page.text("ZahyouDescription")
    page.click("ButtonGenten")
    assert accessible(page, "ImageZahyou")["role"] == "slider"
    assert page.run("return document.activeElement.id") == "ImageZahyou"
    # The DevTools Protocol leaves a slider's text value out; Orca reads it through AT-SPI.
    value_text = "return document.getElementById('ImageZahyou').getAttribute('aria-valuetext')"
    instruction = page.run(value_text)
    assert "矢印キー" in instruction, instruction
    page.driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT)
    assert told() == "原点は左から 511、上から 231 ドット。", told()
    assert page.run(value_text) == instruction
    page.driver.switch_to.active_element.send_keys(Keys.ENTER)
    assert page.run("return document.activeElement.id") == "ButtonGenten"
    assert accessible(page, "ImageZahyou")["role"] == "image"
    page.type_into("EditOne", "abc")
    page.click("ButtonOne")
    assert accessible(page, "FailureOk")["description"] == "'abc' は整数ではありません."
    assert not told().startswith("失敗しました")
    before = page.text("ZahyouTold")
    page.click("FailureOk")
    # The box's close event, which gives the focus back and tells, comes a task after it closed.
    page.wait_for("return !document.getElementById('FailureBox').open && "
                  "document.getElementById('ZahyouTold').textContent !== " + json.dumps(before))
    assert page.run("return document.activeElement.id") == "ButtonOne"
    assert told().startswith("失敗しました："), told()
    assert len(live_regions(page)) == 1


# Records each buffer the page starts playing through Web Audio, as 16-bit samples left and right
# after each other, base64, with its channels and rate; when each started and when the live region
# told each text (performance.now(), ms); and for each sound stopped, in how many seconds it stops
# and the last ramp of the gain it plays through: [value, seconds from now].
RECORD_PLAYED = """
    window.kinjiPlayed = [];
    window.kinjiStarts = [];
    window.kinjiTolds = [];
    new MutationObserver(() => window.kinjiTolds.push(
        [document.getElementById('ZahyouTold').textContent.trim(), performance.now()]))
      .observe(document.getElementById('ZahyouTold'), { childList: true, characterData: true,
                                                        subtree: true });
    const ramps = new Map();
    const ramp = AudioParam.prototype.linearRampToValueAtTime;
    AudioParam.prototype.linearRampToValueAtTime = function (value, time) {
      ramps.set(this, [value, time]);
      return ramp.call(this, value, time);
    };
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (to, ...rest) {
      if (this instanceof AudioBufferSourceNode) this.kinjiTo = to;
      return connect.call(this, to, ...rest);
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...rest) {
      window.kinjiStarts.push(performance.now());
      const b = this.buffer;
      const bytes = new Uint8Array(b.length * 4);
      const view = new DataView(bytes.buffer);
      for (let k = 0; k < b.length; ++k) {
        for (let c = 0; c < 2; ++c) view.setInt16(4 * k + 2 * c, b.getChannelData(c)[k] * 32768, true);
      }
      let text = '';
      for (let at = 0; at < bytes.length; at += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
      }
      window.kinjiPlayed.push([b.numberOfChannels, b.sampleRate, btoa(text)]);
      return start.apply(this, rest);
    };
    window.kinjiStopped = 0;
    window.kinjiStops = [];
    const stop = AudioBufferSourceNode.prototype.stop;
    AudioBufferSourceNode.prototype.stop = function (...rest) {
      window.kinjiStopped += 1;
      const now = this.context.currentTime;
      const faded = this.kinjiTo instanceof GainNode ? ramps.get(this.kinjiTo.gain) : undefined;
      window.kinjiStops.push([Math.max(rest[0] ?? 0, now) - now,
                              faded === undefined ? null : [faded[0], faded[1] - now]]);
      return stop.apply(this, rest);
    };
"""


def faded_out(page, what):
    """The sound stopped last fades out: its gain ramps to 0 by the time it stops, a few
    milliseconds on."""
    stops_in, ramp = page.run("return window.kinjiStops.at(-1)")
    assert 0.002 <= stops_in <= 0.02, f"{what}: stops in {stops_in} s"
    assert ramp is not None and ramp[0] == 0 and abs(ramp[1] - stops_in) < 1e-6, \
        f"{what}: its gain ramps {ramp}, it stops in {stops_in} s"


def sound_reference(actions):
    """This machine's last sound of the hearing mode after the actions, as bytes."""
    with tempfile.NamedTemporaryFile() as out:
        subprocess.run([PICTURE_TOOL, "--sound", out.name, *actions], check=True)
        return pathlib.Path(out.name).read_bytes()


def hearing_mode(page):
    """Alt+T from a field types nothing and gives the graph area the keys, as a slider to a screen
    reader; H plays through Web Audio the very samples the program makes, an arrow the point's,
    told in the live region once its sound has played, the words of arrows pressed before dropped;
    a new sound and Escape fade the one playing out; Escape gives the focus back."""
    told = lambda: page.text("ZahyouTold").rstrip("\u00a0")
    page.run(RECORD_PLAYED)
    played = lambda: page.run("return window.kinjiPlayed")
    alt_t = lambda: ActionChains(page.driver).key_down(Keys.ALT).send_keys("t").key_up(Keys.ALT).perform()
    page.click("ButtonByouga")
    page.type_into("EditOne", "100")
    alt_t()
    assert page.value("EditOne") == "100"
    assert page.run("return document.activeElement.id") == "ImageZahyou"
    assert accessible(page, "ImageZahyou")["role"] == "slider"
    assert told().startswith("音で聞くモード：H で再生、K でキーの説明。"), told()
    keys = lambda *k: page.driver.switch_to.active_element.send_keys(*k)
    keys("k")
    page.wait_for("return document.getElementById('ZahyouTold').textContent.includes("
                  "'エスケープ で戻ります')")
    actions = ["click:ButtonByouga", "focus:EditOne", "hear:Alt+T:0"]
    keys("h")
    page.wait_for("return window.kinjiPlayed.length === 1")
    channels, rate, samples = played()[0]
    assert (channels, rate) == (2, 48000), (channels, rate)
    assert base64.b64decode(samples) == sound_reference(actions + ["hear:h:0"]), "the sweep differs"
    page.run("window.kinjiTolds.length = 0")
    keys(Keys.ARROW_RIGHT)
    faded_out(page, "the sweep cut short by an arrow")
    for _ in range(4):
        keys(Keys.ARROW_RIGHT)
    point = "x が 0.5 で、関数 2.000、近似 1.750"
    page.wait_for(f"return window.kinjiTolds.some(([text]) => text === {json.dumps(point)})")
    tolds = page.run("return window.kinjiTolds")
    assert [text for text, _ in tolds] == [point], tolds
    seconds = len(base64.b64decode(played()[-1][2])) / 4 / 48000
    waited = tolds[0][1] - page.run("return window.kinjiStarts.at(-1)")
    assert waited >= seconds * 1000 - 5, f"told {waited} ms after its sound of {seconds} s began"
    assert base64.b64decode(played()[-1][2]) == sound_reference(
        actions + ["hear:ArrowRight:0"] * 5), "the point's sound differs"
    keys("a")
    assert told().startswith("近似多項式は x が "), told()
    keys("h")
    stopped = page.run("return window.kinjiStopped")
    keys(Keys.ESCAPE)
    assert page.run("return window.kinjiStopped") == stopped + 1, "the sweep plays on"
    faded_out(page, "the sweep stopped by Escape")
    assert page.run("return document.activeElement.id") == "EditOne"
    assert accessible(page, "ImageZahyou")["role"] == "image"
    assert told() == "音で聞くモードを終わりました。", told()


def nothing_fetched(page):
    page.click("ButtonByouga")
    entries = page.run("return performance.getEntriesByType('resource').map(e => e.name)")
    assert entries == [], entries


def no_policy_violation(page):
    """The page carries its Content-Security-Policy, and runs under it with no violation: start-up,
    a press, a pick, the origin moved and fixed, and a failure box."""
    page.cdp("Page.addScriptToEvaluateOnNewDocument", source="""
        window.kinjiViolations = [];
        document.addEventListener('securitypolicyviolation',
            (e) => window.kinjiViolations.push(e.violatedDirective + ' ' + e.blockedURI));""")
    page.open()
    policy = page.run("return document.querySelector('meta[http-equiv=Content-Security-Policy]')"
                      "?.content")
    assert policy.startswith("default-src 'none'") and "'wasm-unsafe-eval'" in policy, policy
    page.click("ButtonByouga")
    page.pick(4)
    page.click("ButtonGenten")
    page.mouse("mouseMoved", 300, 200)
    page.mouse("mousePressed", 300, 200)
    page.mouse("mouseReleased", 300, 200)
    page.type_into("EditOne", "abc")
    page.click("ButtonOne")
    close_box(page, "'abc' は整数ではありません.")
    violations = page.run("return window.kinjiViolations")
    assert violations == [], violations


class Server:
    """The page's folder served over http from 127.0.0.1, as a school's web server serves it."""

    def __init__(self, folder):
        import functools
        import http.server
        import threading
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        handler = functools.partial(Quiet, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def offline_from_a_server():
    """From a web server, one visit keeps the page: with the server gone and the network off it
    opens again, at a lesson link, and draws."""
    server = Server(str(pathlib.Path(PAGE).resolve().parent))
    page = Page(PAGE)
    try:
        address = f"http://127.0.0.1:{server.port}/{pathlib.Path(PAGE).name}"
        page.driver.get(address)
        page.wait_for("return document.body.dataset.ready === 'true'")
        page.wait_for("return navigator.serviceWorker.controller !== null")
        assert page.run("return document.querySelector('link[rel=manifest]').href").endswith(
            "/kinji.webmanifest")
        server.stop()
        page.cdp("Network.enable")
        page.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
        page.driver.get(address + "#kansuu=5&n=3")
        page.wait_for("return document.body.dataset.ready === 'true'")
        assert page.text("LabelKousuu") == "ｎ＝ 3"
        page.click("ButtonByouga")
        assert page.text("LabelKousuu") == "ｎ＝ 4"
    finally:
        page.close()
        server.stop()


def crisp_at_scale_two(page):
    assert page.run("return document.getElementById('ImageZahyou').width") == 2040
    assert page.ratio() == 2
    same_picture(page, [])


def axe_finds_nothing(page):
    page.run(pathlib.Path(AXE).read_text(encoding="utf-8"))
    page.run("window.axeResult = null; axe.run().then(r => { window.axeResult = r; });")
    page.wait_for("return window.axeResult !== null", timeout=30)
    violations = page.run("""
        return window.axeResult.violations.map(v => [v.id, v.nodes.map(n => n.target.join(' '))]);
    """)
    assert violations == [], violations


# A lesson link, and what a user does to reach its picture.
LESSON = "#kansuu=5&n=7&memori=50&genten=400,200"
LESSON_ACTIONS = ["pick:4", "type:EditOne:50", "click:ButtonOne", "click:ButtonGenten",
                  "move:400:200", "down", "type:EditKousuu:7", "click:ButtonByouga"]


def firefox_opens_a_lesson():
    """Firefox's screenshot of a lesson link, taken once the page has loaded, which is after the
    picture is reached; its viewport the window's size, so that the window is at scale 1."""
    with tempfile.TemporaryDirectory() as home:
        shot = f"{home}/shot.png"
        subprocess.run(
            ["firefox-esr", "--headless", "--screenshot", shot, "--window-size=1020,556",
             pathlib.Path(PAGE).resolve().as_uri() + LESSON],
            env={**os.environ, "HOME": home}, capture_output=True, timeout=120, check=True)
        area = subprocess.run(
            ["convert", shot, "-crop", f"1020x462+0+{AREA_TOP}", "+repage", "-depth", "8", "rgba:-"],
            capture_output=True, check=True).stdout
    same_pixels(area, LESSON_ACTIONS)


def webkit_opens_a_lesson():
    """WebKit, the engine of every browser on an iPad, through its WebDriver: a lesson link's
    picture at the scale the window takes in its viewport."""
    page = WebKitPage(PAGE)
    try:
        page.open(LESSON)
        same_pixels(page.pixels(), LESSON_ACTIONS, page.ratio())
    finally:
        page.close()


def hearing_in_firefox_and_webkit():
    """Alt+T from a field in Firefox and in WebKit: the mode takes the keys, H plays the sweep
    through Web Audio, an arrow tells the point in the live region, Escape gives the focus back."""
    for make in (FirefoxPage, WebKitPage):
        page = make(PAGE)
        try:
            page.open()
            page.run("document.getElementById('EditOne').focus()")
            page.press("t", alt=True)
            name = type(page).__name__
            page.wait_for("return document.activeElement.id === 'ImageZahyou'")
            assert page.run("return document.getElementById('EditOne').value") == "100", name
            page.run(RECORD_PLAYED)
            page.press("h")
            page.wait_for("return window.kinjiPlayed.length === 1")
            assert base64.b64decode(page.run("return window.kinjiPlayed[0][2]")) == \
                sound_reference(["focus:EditOne", "hear:Alt+T:0", "hear:h:0"]), name
            page.press(Keys.ARROW_RIGHT)
            page.wait_for("return document.getElementById('ZahyouTold').textContent"
                          ".startsWith('x が 0.1 で、関数 1.111、近似 1.100')")
            page.press(Keys.ESCAPE)
            page.wait_for("return document.activeElement.id === 'EditOne'")
        finally:
            page.close()


# Cases in Chromium, each on the page opened afresh, with the browser's display scale and size.
CASES = [
    (start_picture, {}),
    (draw_three_times, {}),
    (draw_up_to_fifty, {}),
    (pick_sine, {}),
    (graduation_fifty, {}),
    (bad_graduation, {}),
    (long_texts, {}),
    (input_method, {}),
    (keys_before_the_box_has_gone, {}),
    (origin_by_mouse, {}),
    (origin_by_finger, {}),
    (origin_by_keyboard, {}),
    (graph_described, {}),
    (read_by_a_screen_reader, {}),
    (hearing_mode, {}),
    (nothing_fetched, {}),
    (no_policy_violation, {}),
    (crisp_at_scale_two, {"device": Device(ratio=2)}),
    (axe_finds_nothing, {}),
]


# Cases that start a browser of their own.
OTHER_ENGINES = [firefox_opens_a_lesson, webkit_opens_a_lesson, hearing_in_firefox_and_webkit,
                 offline_from_a_server]


def main():
    return run_cases(CASES, lambda **options: Page(PAGE, **options), OTHER_ENGINES)


if __name__ == "__main__":
    sys.exit(main())
