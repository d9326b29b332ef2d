"""The page in the two engines besides Chromium, as the browser tests drive them: WebKit (every
browser on an iPad) through WebKitWebDriver, which needs an X server, and Firefox through its own
remote protocol, Marionette, which Firefox speaks without a separate driver. Each opens the page
from file:// with a viewport of a given size in CSS pixels and runs scripts in it, as Page does in
Chromium; WebKit's pixel ratio is the X server's scale (GDK_SCALE), Firefox's is set."""

import base64
import json
import os
import pathlib
import socket
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions

from web_page import ScriptedPage

ALT = "\ue00a"  # WebDriver's key value of Alt


class EnginePage(ScriptedPage):
    """What the engines share: a longer start, and their viewport measured."""

    start_timeout = 30

    def viewport(self):
        return self.run("return [innerWidth, innerHeight]")

    def press(self, *keys, alt=False):
        """Keys pressed and released one after another on the focused element, as a keyboard
        sends them (WebDriver's key values: selenium's Keys), with Alt held if asked."""
        held = [{"type": "keyDown", "value": ALT}] if alt else []
        strokes = [{"type": kind, "value": key} for key in keys for kind in ("keyDown", "keyUp")]
        released = [{"type": "keyUp", "value": ALT}] if alt else []
        self.perform([{"type": "key", "id": "keyboard", "actions": held + strokes + released}])


class WebKitPage(EnginePage):
    def __init__(self, path, width=1100, height=700):
        super().__init__(path)
        options = WebKitOptions()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        options.add_argument("--automation")
        self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                          options=options)
        # The window's size is its outer size: grown by what its frame takes.
        self.driver.set_window_size(width, height)
        inner_width, inner_height = self.viewport()
        self.driver.set_window_size(2 * width - inner_width, 2 * height - inner_height)

    def navigate(self, uri):
        self.driver.get(uri)

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def perform(self, actions):
        self.driver.execute("actions", {"actions": actions})

    def screenshot(self):
        """The viewport as the screen shows it, in device pixels, as PNG."""
        return base64.b64decode(self.driver.get_screenshot_as_base64())

    def close(self):
        self.driver.quit()


class FirefoxPage(EnginePage):
    """Firefox in a profile of its own, its pixel ratio set by preference; headless unless asked
    for a window on the X server (for a screen reader); arguments are added to its command."""

    def __init__(self, path, width=1020, height=556, ratio=1.0, headless=True, arguments=()):
        super().__init__(path)
        self.home = tempfile.TemporaryDirectory()
        profile = pathlib.Path(self.home.name) / "profile"
        profile.mkdir()
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        preferences = {
            "marionette.port": port,
            "layout.css.devPixelsPerPx": repr(float(ratio)),
            "browser.shell.checkDefaultBrowser": False,
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
        }
        (profile / "user.js").write_text("".join(
            f"user_pref({json.dumps(name)}, {json.dumps(value)});\n"
            for name, value in preferences.items()))
        self.process = subprocess.Popen(
            ["firefox-esr", *(["--headless"] if headless else []), "--marionette", "--no-remote",
             "--profile", str(profile), *arguments],
            env={**os.environ, "HOME": self.home.name}, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.received = b""
        self.last_id = 0
        self.socket = self.connect(port)
        self.receive()  # Marionette's greeting
        self.command("WebDriver:NewSession", capabilities={})
        self.command("WebDriver:SetWindowRect", width=width, height=height)
        inner_width, inner_height = self.viewport()
        self.command("WebDriver:SetWindowRect", width=2 * width - inner_width,
                     height=2 * height - inner_height)

    def connect(self, port, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            try:
                return socket.create_connection(("127.0.0.1", port))
            except OSError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise
                time.sleep(0.2)

    # Marionette's messages are JSON, each after its length in bytes and a colon.
    def receive(self):
        while b":" not in self.received:
            self.received += self.read()
        length, rest = self.received.split(b":", 1)
        while len(rest) < int(length):
            rest += self.read()
        self.received = rest[int(length):]
        return json.loads(rest[:int(length)])

    def read(self):
        data = self.socket.recv(65536)
        if not data:
            raise ConnectionError("Firefox closed its Marionette connection")
        return data

    def command(self, name, **parameters):
        self.last_id += 1
        body = json.dumps([0, self.last_id, name, parameters]).encode()
        self.socket.sendall(str(len(body)).encode() + b":" + body)
        while True:
            kind, answered, error, result = self.receive()
            if kind == 1 and answered == self.last_id:
                break
        if error:
            raise RuntimeError(f"{name}: {error}")
        return result

    def navigate(self, uri):
        self.command("WebDriver:Navigate", url=uri)

    def run(self, script, *args):
        return self.command("WebDriver:ExecuteScript", script=script, args=list(args))["value"]

    def perform(self, actions):
        self.command("WebDriver:PerformActions", actions=actions)

    def screenshot(self):
        return base64.b64decode(self.command("WebDriver:TakeScreenshot", full=False)["value"])

    def close(self):
        try:
            self.command("Marionette:Quit")
            self.process.wait(timeout=30)
        except Exception:  # a Firefox that will not quit is ended
            self.process.kill()
            self.process.wait()
        self.socket.close()
        self.home.cleanup()
