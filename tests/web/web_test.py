"""The browser build, played in headless Chromium: the page draws the desktop's frame, keys play the
desktop's game and the page keeps it in its own storage as the desktop keeps its file.

    python3 web_test.py --page build/web/test-page --sim build/release/tools/dropwheel-sim/dropwheel-sim [Case.test]

The program's clock is the test's (the page's "?clock=" parameter): each tick is one step of 25 ms
that the test makes, so the same inputs give the same game as dropwheel-sim's script."""

import argparse
import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, PageServer, png_rows  # noqa: E402

PAGE = None       # the tests' page (with the test build's hooks)
SHIPPED = None    # the page a player gets
SIM = None
CMAKE = None
SOURCE = None
START_CLOCK = 1000
TICK_MS = 25
SAVED_GAME_SIZE = 220
# A page of 480 x 684 CSS pixels leaves the game 480 x 640 under the page's 44-pixel bar: zoom 1.
PAGE_BAR = 44
PAGE_WIDTH, PAGE_HEIGHT, CANVAS_HEIGHT = 480, 640 + PAGE_BAR, 640
BAR_HEIGHT = 52  # the soft-key bar below the game's view (ui_style::BarHeight)

# The keys as the protocol sends them: code, key, virtual-key code.
KEYS = {
    "left": ("ArrowLeft", "ArrowLeft", 0x25), "right": ("ArrowRight", "ArrowRight", 0x27),
    "up": ("ArrowUp", "ArrowUp", 0x26), "down": ("ArrowDown", "ArrowDown", 0x28),
    "enter": ("Enter", "Enter", 0x0D), "pause": ("KeyP", "p", 0x50),
}


def run_sim(script, *options):
    """Runs the headless player in a folder of its own; its written files by name."""
    with tempfile.TemporaryDirectory(prefix="dropwheel-web-sim-") as folder:
        result = subprocess.run([SIM, "--write-in", folder, *options, "-"], input=script, text=True,
                                capture_output=True, timeout=120, check=False)
        if result.returncode != 0:
            raise AssertionError(f"dropwheel-sim failed: {result.stderr}")
        files = {}
        for name in os.listdir(folder):
            with open(os.path.join(folder, name), "rb") as written:
                files[name] = written.read()
        return files


def bmp_rows(data):
    """A 24-bit bottom-up BMP's pixels as rows of (r, g, b) bytes, top row first."""
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * stride
        row = data[start:start + width * 3]
        rows.append(bytes(b for x in range(width) for b in (row[3 * x + 2], row[3 * x + 1], row[3 * x])))
    return width, height, rows


# Stand-ins for what headless Chromium lacks or what a test must hold in its hands, put in the
# page before its own script runs.
# A screen wake lock that logs each request and release.
WAKE_LOCK = """(() => {
  const log = [];
  window.wakeLog = log;
  Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: { request(type) {
    const sentinel = { released: false, listeners: [], addEventListener(name, f) { this.listeners.push(f); },
      release() { if (!this.released) { this.released = true; log.push('release');
                  this.listeners.forEach(f => f()); } return Promise.resolve(); } };
    log.push('request');
    return Promise.resolve(sentinel);
  } } });
})();"""
# Web Audio whose blocks the test pulls itself (pull() fills one and gives its loudest sample), and
# only while the page lets it play, as a real context would.
AUDIO = """(() => {
  window.AudioContext = class {
    constructor(options) { this.sampleRate = options.sampleRate; this.state = 'suspended'; this.destination = {};
                           window.testAudio = this; }
    createScriptProcessor(size) { this.size = size; this.node = { connect() {}, disconnect() {} }; return this.node; }
    resume() { this.state = 'running'; return Promise.resolve(); }
    suspend() { this.state = 'suspended'; return Promise.resolve(); }
    close() { this.state = 'closed'; return Promise.resolve(); }
    pull() {
      if (this.state !== 'running') return null;
      const data = new Float32Array(this.size);
      this.node.onaudioprocess({ outputBuffer: { getChannelData: () => data } });
      return data.reduce((loudest, v) => Math.max(loudest, Math.abs(v)), 0);
    }
  };
})();"""
# The phone's viewports (CSS width, height, device pixels each), and one smaller than the phone.
VIEWPORTS = [(360, 800, 3), (390, 844, 3), (412, 915, 2.625), (375, 667, 2), (844, 390, 3), (768, 1024, 2),
             (1280, 800, 1), (320, 480, 1)]
PHONE_WIDTH, PHONE_HEIGHT = 480, 640


class PageGame(unittest.TestCase):
    """A browser of the test's own, with its own profile, and a server of the tests' page; both end with
    the test, whatever its outcome."""

    def setUp(self):
        self.server = PageServer(PAGE)
        self.addCleanup(self.server.close)
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.clock = START_CLOCK

    def open(self, clock=START_CLOCK):
        self.clock = clock
        tab = self.browser.open_tab(self.server.url(f"dropwheel.html?clock={clock}"), PAGE_WIDTH, PAGE_HEIGHT)
        self.settle(tab)
        return tab

    def settle(self, tab):
        """Waits until the program has taken every event and has nothing left to do at this clock."""
        passes = tab.wait_for("typeof Module !== 'undefined' && Module.page && Module.page.idlePasses", timeout=90,
                              what="the program to start")
        tab.wait_for(f"Module.page.events.length === 0 && Module.page.idleAt === {self.clock} && "
                     f"Module.page.idlePasses > {passes + 1}", what=f"the program to settle at {self.clock} ms")

    def tick(self, tab, count=1):
        for _ in range(count):
            self.clock += TICK_MS
            tab.evaluate(f"Module.page.setClock({self.clock})")
            self.settle(tab)

    def press(self, tab, name, modifiers=0):
        code, key, virtual_key = KEYS[name] if name in KEYS else name
        base = {"code": code, "key": key, "windowsVirtualKeyCode": virtual_key, "modifiers": modifiers}
        tab.call("Input.dispatchKeyEvent", dict(base, type="rawKeyDown"))
        tab.call("Input.dispatchKeyEvent", dict(base, type="keyUp"))
        self.settle(tab)

    def new_game(self, tab):
        self.press(tab, ("F1", "F1", 0x70))  # the left soft key: New

    def play(self, tab, steps):
        """Plays the steps (a key's name, or a number of ticks) and gives the same as a script."""
        lines = []
        for step in steps:
            if isinstance(step, int):
                self.tick(tab, step)
                lines.append(f"tick {step}")
            else:
                self.press(tab, step)
                lines.append(f"key {step}")
        return lines

    def leave(self, tab):
        """Leaves the page for another of the same origin: the page keeps its game on the way."""
        tab.call("Page.navigate", {"url": tab.evaluate("new URL('left.html', location.href).href")})
        tab.wait_for("location.pathname === '/left.html' && document.readyState !== 'loading'", what="the page to go")

    def stored_game(self, tab):
        stored = tab.evaluate("localStorage.getItem('dropwheel:Dropwheel.dat')")
        return None if stored is None else base64.b64decode(stored)

    def frame(self, tab):
        """The program's frame as shown, before magnification: width, height and rows of RGB."""
        width, height, data = tab.evaluate(
            "(() => { const f = Module.page.frame; const d = f.getContext('2d').getImageData(0, 0, f.width, f.height);"
            " let s = ''; for (let i = 0; i < d.data.length; i += 4) s += String.fromCharCode(d.data[i], d.data[i+1],"
            " d.data[i+2]); return [f.width, f.height, btoa(s)]; })()")
        pixels = base64.b64decode(data)
        return width, height, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]

    # The game played ------------------------------------------------------------------------

    STEPS = [1, "left", "left", "up", 3, "right", 2, "enter", 4, "down", "down", 6, "up", "up", 5]

    def test_the_first_frame_is_the_desktops_for_the_same_size_and_clock(self):
        tab = self.open()
        width, height, rows = self.frame(tab)
        self.assertEqual((width, height), (PAGE_WIDTH, CANVAS_HEIGHT))
        files = run_sim("frame first.bmp\n", "--size", f"{width}x{height - BAR_HEIGHT}", "--clock", str(START_CLOCK))
        view_width, view_height, view_rows = bmp_rows(files["first.bmp"])
        self.assertEqual((view_width, view_height), (width, height - BAR_HEIGHT))
        differing = [y for y in range(view_height) if rows[y] != view_rows[y]]
        self.assertEqual(differing, [], f"{len(differing)} rows of the view differ, the first {differing[:1]}")

    def test_a_game_played_by_keys_is_kept_as_the_headless_player_keeps_it(self):
        tab = self.open()
        self.assertIsNone(self.stored_game(tab))
        self.new_game(tab)
        lines = self.play(tab, self.STEPS)
        self.leave(tab)
        stored = self.stored_game(tab)
        self.assertIsNotNone(stored, "the page kept no game when it was left")
        self.assertEqual(len(stored), SAVED_GAME_SIZE)
        expected = run_sim("\n".join([f"clock {START_CLOCK}", "new", *lines, "close kept.dat"]) + "\n")
        self.assertEqual(stored.hex(), expected["kept.dat"].hex())

    def touch(self, tab, points):
        """One finger: down at the first point, through the others, up at the last; one tick of the
        program's clock between each, so that the stroke's speed is the test's."""
        tab.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [dict(x=points[0][0], y=points[0][1])]})
        self.settle(tab)
        for x, y in points[1:]:
            self.tick(tab)
            tab.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [dict(x=x, y=y)]})
            self.settle(tab)
        tab.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.settle(tab)
        return len(points) - 1

    def test_a_game_played_by_touch_is_kept_as_the_headless_player_keeps_it(self):
        tab = self.open()
        tab.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.new_game(tab)
        self.tick(tab, 2)
        self.touch(tab, [(240, 300)])  # a tap: the piece turns
        self.tick(tab, 2)
        # A stroke two and a half cells (of 25 pixels) to the left: two columns.
        strokeTicks = self.touch(tab, [(240, 300), (220, 300), (195, 301), (178, 301)])
        self.tick(tab, 3)
        self.leave(tab)
        played = ["tick 2", "key up", "tick 2", f"tick {strokeTicks - 1}", "key left", "tick 1", "key left", "tick 3"]
        expected = run_sim("\n".join([f"clock {START_CLOCK}", "new", *played, "close kept.dat"]) + "\n")
        self.assertEqual(self.stored_game(tab).hex(), expected["kept.dat"].hex())

    def test_the_next_visit_offers_the_kept_game_and_enter_resumes_it(self):
        tab = self.open()
        self.new_game(tab)
        self.play(tab, self.STEPS)
        self.leave(tab)
        kept = self.stored_game(tab)
        self.assertIsNotNone(kept)
        tab.close()

        tab = self.open(clock=5000)
        # Enter takes the kept game up, paused; Enter again plays on.
        lines = self.play(tab, ["enter", 2, "enter", 3, "left", 2])
        self.leave(tab)
        with tempfile.NamedTemporaryFile(suffix=".dat") as start:
            start.write(kept)
            start.flush()
            expected = run_sim("\n".join(["clock 5000", *lines, "close resumed.dat"]) + "\n", "--load", start.name)
        self.assertEqual(self.stored_game(tab).hex(), expected["resumed.dat"].hex())
        self.assertNotEqual(kept, expected["resumed.dat"], "the resumed game went on from where it was kept")

    def test_the_wheel_and_the_devices_tilt_move_and_turn_the_piece(self):
        tab = self.open()
        self.new_game(tab)
        self.tick(tab, 2)
        for _ in range(2):  # two notches away from the player: a quarter turn clockwise
            tab.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": 240, "y": 300, "deltaX": 0,
                                                  "deltaY": -120})
            self.settle(tab)
        self.tick(tab, 3)
        # Lying flat, its right side 25 degrees down: two levels of tilt to the right.
        tab.evaluate("window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', "
                     "{alpha: 0, beta: 0, gamma: 25}))")
        self.settle(tab)
        self.tick(tab, 3)
        self.leave(tab)
        played = ["tick 2", "wheel 2", "tick 3", "tilt 250 0", "tick 3"]
        expected = run_sim("\n".join([f"clock {START_CLOCK}", "new", *played, "close kept.dat"]) + "\n", "--devices")
        unmoved = run_sim("\n".join([f"clock {START_CLOCK}", "new", "tick 8", "close kept.dat"]) + "\n", "--devices")
        self.assertEqual(self.stored_game(tab).hex(), expected["kept.dat"].hex())
        self.assertNotEqual(expected["kept.dat"], unmoved["kept.dat"], "the wheel and the tilt changed the game")

    def gamepad(self, tab, pressed=(), axes=(0, 0, 0, 0)):
        """A gamepad of the browser's standard layout with these buttons held; read at the next frame."""
        buttons = ", ".join(f"{{pressed: {'true' if b in pressed else 'false'}, value: 0}}" for b in range(17))
        tab.evaluate(f"navigator.getGamepads = () => [{{index: 0, mapping: 'standard', buttons: [{buttons}], "
                     f"axes: {list(axes)}}}]; window.dispatchEvent(new Event('gamepadconnected'))")
        tab.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))")
        self.settle(tab)

    def test_a_gamepads_buttons_are_keys_and_its_shoulder_a_quarter_turn(self):
        tab = self.open()
        self.new_game(tab)
        self.tick(tab, 2)
        self.gamepad(tab, pressed=(14,))  # the d-pad's left
        self.gamepad(tab)
        self.tick(tab, 2)
        self.gamepad(tab, pressed=(5,))   # the right shoulder
        self.gamepad(tab)
        self.tick(tab, 3)
        self.leave(tab)
        played = ["tick 2", "key left", "tick 2", "wheel 2", "tick 3"]
        expected = run_sim("\n".join([f"clock {START_CLOCK}", "new", *played, "close kept.dat"]) + "\n", "--devices")
        self.assertEqual(self.stored_game(tab).hex(), expected["kept.dat"].hex())

    def test_a_held_dpad_direction_repeats_as_on_the_desktop(self):
        tab = self.open()
        self.new_game(tab)
        self.tick(tab, 2)
        self.gamepad(tab, pressed=(15,))  # the d-pad's right, held for 15 ticks of 25 ms
        self.tick(tab, 15)
        self.gamepad(tab)
        self.tick(tab, 3)
        self.leave(tab)
        # The press, then a repeat after 250 ms and one every 50 ms: each before the tick of its time.
        played = ["tick 2", "key right", "tick 9", "key right", "tick 2", "key right", "tick 2", "key right", "tick 5"]
        expected = run_sim("\n".join([f"clock {START_CLOCK}", "new", *played, "close kept.dat"]) + "\n")
        unrepeated = run_sim("\n".join([f"clock {START_CLOCK}", "new", "tick 2", "key right", "tick 18",
                                        "close kept.dat"]) + "\n")
        self.assertEqual(self.stored_game(tab).hex(), expected["kept.dat"].hex())
        self.assertNotEqual(expected["kept.dat"], unrepeated["kept.dat"], "the repeats moved the piece")

    def set_hidden(self, tab, hidden):
        """The page hidden (another tab, a phone's home button) or shown again, as the browser tells it."""
        if hidden:
            tab.evaluate("Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});"
                         "Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});"
                         "document.dispatchEvent(new Event('visibilitychange'))")
        else:
            tab.evaluate("delete document.hidden; delete document.visibilityState;"
                         "document.dispatchEvent(new Event('visibilitychange'))")
        self.settle(tab)

    def test_a_hidden_page_keeps_the_game_at_once_and_pauses_it(self):
        tab = self.open()
        self.new_game(tab)
        before = self.play(tab, [2, "left", 3])
        self.set_hidden(tab, True)
        kept_when_hidden = self.stored_game(tab)
        after = self.play(tab, [3])
        self.set_hidden(tab, False)
        after += self.play(tab, [2, "right", 2])
        self.leave(tab)
        start = [f"clock {START_CLOCK}", "new", *before]
        at_hiding = run_sim("\n".join([*start, "close kept.dat"]) + "\n")
        at_leaving = run_sim("\n".join([*start, "focus off", *after[:1], "focus on", *after[1:], "close kept.dat"]) + "\n")
        self.assertEqual(kept_when_hidden.hex(), at_hiding["kept.dat"].hex())
        self.assertEqual(self.stored_game(tab).hex(), at_leaving["kept.dat"].hex())

    def shown_matches_frame(self, tab):
        """Whether the canvas shows the frame's middle pixel where the frame is drawn on it."""
        return tab.evaluate(
            "(() => { const f = Module.page.frame, c = Module.page.canvas, at = Module.page.shownAt;"
            " const x = Math.floor(f.width / 2), y = Math.floor(f.height / 2);"
            " const want = f.getContext('2d').getImageData(x, y, 1, 1).data;"
            " const got = c.getContext('2d').getImageData(at[0] + Math.floor((x + 0.5) * at[2]),"
            " at[1] + Math.floor((y + 0.5) * at[2]), 1, 1).data;"
            " return want[0] === got[0] && want[1] === got[1] && want[2] === got[2]; })()")

    def test_a_canvas_that_changes_size_shows_an_unchanged_frame_again(self):
        # The page's pixels double while the game's picture stays as it was: the resized canvas
        # forgot what it showed, though no row of the frame changed.
        tab = self.open()
        self.assertTrue(self.shown_matches_frame(tab))
        tab.call("Emulation.setDeviceMetricsOverride",
                 {"width": PAGE_WIDTH, "height": PAGE_HEIGHT, "deviceScaleFactor": 2, "mobile": False})
        tab.evaluate("window.dispatchEvent(new Event('resize'))")  # as a browser's zoom tells the page
        tab.wait_for(f"Module.page.canvas.width === {2 * PAGE_WIDTH}", what="the canvas to take the new pixels")
        self.settle(tab)
        self.assertTrue(self.shown_matches_frame(tab))

    def test_exit_keeps_the_game_and_offers_to_play_again(self):
        tab = self.open()
        self.new_game(tab)
        lines = self.play(tab, [2, "left", 3, "up", 1])
        self.press(tab, ("F2", "F2", 0x71))  # Menu
        self.press(tab, "up")                 # its last item: Exit
        enter = KEYS["enter"]
        for kind in ("rawKeyDown", "keyUp"):
            tab.call("Input.dispatchKeyEvent", {"type": kind, "code": enter[0], "key": enter[1],
                                                "windowsVirtualKeyCode": enter[2]})
        tab.wait_for("Module.page.exitStatus === 0", what="the program to end")
        self.assertFalse(tab.evaluate("document.getElementById('ended').hidden"))
        self.assertTrue(tab.evaluate("document.getElementById('canvas').hidden"))
        # A keyboard player is on "Play again", and Enter there is the link's, not the ended game's.
        self.assertEqual(tab.evaluate("document.activeElement.id"), "play-again")
        tab.evaluate("window.notTheGame = true")
        for kind in ("rawKeyDown", "char", "keyUp"):
            tab.call("Input.dispatchKeyEvent", {"type": kind, "code": enter[0], "key": enter[1],
                                                "windowsVirtualKeyCode": enter[2], "text": "\r"})
        tab.wait_for("typeof window.notTheGame === 'undefined' && document.readyState !== 'loading'",
                     what="Play again to load the page again")
        expected = run_sim("\n".join([f"clock {START_CLOCK}", "new", *lines, "close kept.dat"]) + "\n")
        self.assertEqual(self.stored_game(tab).hex(), expected["kept.dat"].hex())

    def test_storage_that_fails_is_told_once_and_the_game_plays_on(self):
        tab = self.open()
        self.new_game(tab)
        before = self.play(tab, [2])
        tab.evaluate("window.realSetItem = Storage.prototype.setItem;"
                     "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); }")
        self.set_hidden(tab, True)
        self.set_hidden(tab, False)
        self.assertIsNone(self.stored_game(tab))
        note = "document.getElementById('note').hidden ? '' : document.getElementById('note').textContent"
        told = tab.evaluate(note)
        self.assertIn("cannot keep the game", told)
        self.assertIn("QuotaExceededError", told)
        tab.evaluate("document.getElementById('note').hidden = true")
        self.set_hidden(tab, True)  # failing again says nothing more
        self.assertEqual(tab.evaluate(note), "")
        self.set_hidden(tab, False)
        # The game goes on as before, and storage that works again keeps it.
        tab.evaluate("Storage.prototype.setItem = window.realSetItem")
        after = self.play(tab, ["enter", 2, "left", 2])
        self.leave(tab)
        expected = run_sim("\n".join([f"clock {START_CLOCK}", "new", *before, "focus off", "focus on", "focus off",
                                       "focus on", *after, "close kept.dat"]) + "\n")
        self.assertEqual(self.stored_game(tab).hex(), expected["kept.dat"].hex())

    def test_a_second_tab_says_so_and_leaves_the_first_tabs_game_alone(self):
        first = self.open()
        self.new_game(first)
        self.play(first, [2, "left", 3])
        first.evaluate("Module.page.leaving()")  # as when the page is hidden: kept, and the game goes on
        kept = self.stored_game(first)
        self.assertIsNotNone(kept)

        second = self.browser.open_tab(self.server.url(f"dropwheel.html?clock={START_CLOCK}"), PAGE_WIDTH, PAGE_HEIGHT)
        second.wait_for("typeof Module !== 'undefined' && Module.page && Module.page.otherTab === true",
                        what="the second tab to find the game open in the first")
        self.assertFalse(second.evaluate("Module.page.running"))
        self.assertFalse(second.evaluate("document.getElementById('other-tab').hidden"))
        second.call("Page.navigate", {"url": self.server.url("left.html")})
        second.wait_for("location.pathname === '/left.html'")
        self.assertEqual(self.stored_game(second), kept)
        # The first tab still plays and still keeps its game.
        self.play(first, [2, "right", 2])
        self.leave(first)
        self.assertNotEqual(self.stored_game(first), kept)

    # The phone's page -----------------------------------------------------------------------

    def phone(self, width, height, scale, scripts=(), angle=None, mobile=True, browser=None, page="dropwheel.html"):
        """The page in a browser of its own (one game per profile), as a phone of that size shows it."""
        if browser is None:
            browser = Browser()
            self.addCleanup(browser.close)
        self.clock = START_CLOCK
        tab = browser.open_tab(self.server.url(f"{page}?clock={START_CLOCK}"), width, height, scale, mobile=mobile,
                               scripts=scripts, angle=angle)
        self.settle(tab)
        return tab

    def placement(self, tab):
        """The frame's size, where it stands on the canvas (device pixels), its zoom, the canvas's size
        and the room below the bar, in device pixels."""
        f = tab.evaluate("(() => { const p = Module.page, c = p.canvas, r = c.getBoundingClientRect();"
                         " const bar = document.getElementById('bar').getBoundingClientRect();"
                         " return {width: p.frame.width, height: p.frame.height, x: p.shownAt[0], y: p.shownAt[1],"
                         " zoom: p.shownAt[2], canvasWidth: c.width, canvasHeight: c.height, boxWidth: r.width,"
                         " roomX: p.room.x, roomY: p.room.y, roomWidth: p.room.width, roomHeight: p.room.height,"
                         " bar: [bar.left, bar.top, bar.right, bar.bottom].map(v => v * c.width / r.width)}; })()")
        return f

    def tap(self, tab, frame_x, frame_y):
        """A finger's tap on the frame's pixel."""
        f = self.placement(tab)
        css = dict(x=(f["x"] + (frame_x + 0.5) * f["zoom"]) * f["boxWidth"] / f["canvasWidth"],
                   y=(f["y"] + (frame_y + 0.5) * f["zoom"]) * f["boxWidth"] / f["canvasWidth"])
        tab.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [css]})
        tab.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.settle(tab)

    def test_the_zoom_holds_the_phones_screen_and_a_tap_on_new_starts_a_game(self):
        for width, height, scale in VIEWPORTS:
            with self.subTest(viewport=f"{width}x{height}x{scale}"):
                tab = self.phone(width, height, scale)
                f = self.placement(tab)
                self.assertEqual((f["canvasWidth"], f["canvasHeight"]), (round(width * scale), round(height * scale)))
                upright = f["roomWidth"] < f["roomHeight"]
                phone = (PHONE_WIDTH, PHONE_HEIGHT) if upright else (PHONE_HEIGHT, PHONE_WIDTH)
                zoom = f["zoom"]
                self.assertIsInstance(zoom, int)
                self.assertLessEqual(f["width"] * zoom, f["roomWidth"])
                self.assertLessEqual(f["height"] * zoom, f["roomHeight"])
                # The frame stands in the room, and the room is clear of the bar.
                self.assertTrue(f["roomX"] <= f["x"] and f["x"] + f["width"] * zoom <= f["roomX"] + f["roomWidth"])
                self.assertTrue(f["roomY"] <= f["y"] and f["y"] + f["height"] * zoom <= f["roomY"] + f["roomHeight"])
                left, top, right, bottom = f["bar"]
                self.assertTrue(bottom <= f["roomY"] or left >= f["roomX"] + f["roomWidth"], f"the bar {f['bar']}")
                if f["roomWidth"] >= phone[0] and f["roomHeight"] >= phone[1]:
                    # The largest whole zoom whose frame holds the phone's screen, filling the room.
                    self.assertGreaterEqual((f["width"], f["height"]), phone)
                    self.assertGreaterEqual(f["width"], phone[0])
                    self.assertGreaterEqual(f["height"], phone[1])
                    self.assertTrue(f["roomWidth"] // (zoom + 1) < phone[0] or f["roomHeight"] // (zoom + 1) < phone[1])
                    self.assertEqual((f["width"], f["height"]), (f["roomWidth"] // zoom, f["roomHeight"] // zoom))
                else:
                    self.assertEqual(zoom, 1)
                    self.assertLessEqual((f["width"], f["height"]), (max(phone), max(phone)))
                self.assertFalse(tab.evaluate("Module.page.awakeWanted"))
                self.tap(tab, f["width"] // 4, f["height"] - BAR_HEIGHT // 2)  # the soft key New
                self.tick(tab)
                self.assertTrue(tab.evaluate("Module.page.awakeWanted"), "the tap on New started a game")

    def test_at_fractional_ratios_every_logical_pixel_is_one_solid_block(self):
        # 2.625 device pixels to the page's pixel, and a page zoomed to 110% on an ordinary screen.
        # Sizes whose device pixels are whole, as a real screen's are (an emulated 412 x 915 at 2.625
        # is 1081.5 x 2401.875: its last row and column are half pixels whatever the page does).
        for width, height, scale in [(408, 912, 2.625), (1160, 720, 1.1)]:
            with self.subTest(viewport=f"{width}x{height}x{scale}"):
                tab = self.phone(width, height, scale)
                f = self.placement(tab)
                frame_width, frame_height, frame_rows = self.frame(tab)
                shot_width, shot_height, shot = png_rows(tab.screenshot())
                self.assertEqual((shot_width, shot_height), (f["canvasWidth"], f["canvasHeight"]))
                zoom, wrong = f["zoom"], []
                # The soft-key bar's text and the picture above it, and the middle's message.
                rows = list(range(frame_height - 80, frame_height)) + list(range(frame_height // 2 - 20,
                                                                               frame_height // 2 + 20))
                for y in rows:
                    for x in range(frame_width):
                        want = frame_rows[y][3 * x:3 * x + 3]
                        for dy in range(zoom):
                            line = shot[f["y"] + y * zoom + dy]
                            block = line[3 * (f["x"] + x * zoom):3 * (f["x"] + (x + 1) * zoom)]
                            if block != want * zoom:
                                wrong.append((x, y))
                                break
                self.assertEqual(wrong[:5], [], f"{len(wrong)} logical pixels are not solid blocks of their colour")

    def test_storage_blocked_full_or_damaged_never_stops_the_game_nor_loses_what_it_can_read(self):
        note = "document.getElementById('note').hidden ? '' : document.getElementById('note').textContent"
        # Site data blocked in the browser's own settings: no storage, no lock, no offline copy.
        blocked = Browser(preferences={"profile": {"default_content_setting_values": {"cookies": 2}}})
        self.addCleanup(blocked.close)
        tab = self.phone(480, 684, 1, mobile=False, browser=blocked)
        told = tab.evaluate(note)
        self.assertIn("cannot keep the game", told)
        self.assertIn("SecurityError", told)
        self.assertEqual(told.count("cannot keep"), 1)
        self.new_game(tab)
        self.play(tab, [2, "left", 2])
        self.assertTrue(tab.evaluate("Module.page.awakeWanted"), "the game plays")

        # A game kept at a first visit, and beside it a value that is not base64.
        tab = self.open()
        self.new_game(tab)
        self.play(tab, [2, "left", 3])
        self.leave(tab)
        kept = self.stored_game(tab)
        tab.evaluate("localStorage.setItem('dropwheel:Dropwheel.scores', '%% not base64 %%')")
        before = tab.evaluate("JSON.stringify(Object.entries(localStorage).sort())")
        tab.close()
        # Full from the start: told at once, before any hide; the kept game is offered as ever.
        full = "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };"
        tab = self.browser.open_tab(self.server.url(f"dropwheel.html?clock={START_CLOCK}"), PAGE_WIDTH, PAGE_HEIGHT,
                                    scripts=[full])
        self.clock = START_CLOCK
        self.settle(tab)
        told = tab.evaluate(note)
        self.assertIn("QuotaExceededError", told)
        self.assertIn("Dropwheel.scores damaged", told)
        self.assertEqual(told.count("cannot keep"), 1)
        self.play(tab, ["enter", 2, "enter", 2])  # the kept game, taken up and played on
        self.set_hidden(tab, True)
        self.set_hidden(tab, False)
        self.assertEqual(tab.evaluate(note), told, "told once")
        self.leave(tab)
        self.assertEqual(tab.evaluate("JSON.stringify(Object.entries(localStorage).sort())"), before,
                         "nothing readable or unreadable was deleted")
        self.assertEqual(self.stored_game(tab), kept)

    def test_a_game_lost_after_a_hide_is_not_offered_at_the_next_visit(self):
        tab = self.open()
        self.new_game(tab)
        self.play(tab, [2, "left", 2])
        self.set_hidden(tab, True)
        self.assertEqual(len(self.stored_game(tab)), SAVED_GAME_SIZE, "kept at the hide")
        self.set_hidden(tab, False)
        self.play(tab, ["enter", 1])
        self.lose(tab)
        self.leave(tab)
        self.assertEqual(self.stored_game(tab), b"", "the lost game's file is emptied, and kept emptied")
        tab.close()
        tab = self.open(clock=5000)
        self.play(tab, ["enter", 2, "enter", 2])
        self.assertFalse(tab.evaluate("Module.page.awakeWanted"), "no game was offered to take up")
        self.leave(tab)
        self.assertEqual(self.stored_game(tab), b"")

    def lose(self, tab):
        """Drops pieces until the game is over (the program's gameover cue)."""
        for _ in range(200):
            if ["gameover"] == [name for _, name in tab.evaluate("Module.page.cuesHeard")][-1:]:
                return
            self.press(tab, "down")
            self.tick(tab)
        self.fail("the game did not end")

    def test_tilt_follows_the_screen_upright_and_lying_either_way(self):
        # The right side of the screen, as the player holds it, 25 degrees down; read through the
        # browser's own orientation events.
        cases = [(390, 844, 0, dict(beta=0, gamma=25), "tilt 250 0"),
                 (844, 390, 90, dict(beta=25, gamma=0), "tilt 0 250"),    # the top to the left
                 (844, 390, 270, dict(beta=-25, gamma=0), "tilt 0 250")]  # the top to the right
        for width, height, angle, orientation, tilt in cases:
            with self.subTest(angle=angle):
                browser = Browser()
                self.addCleanup(browser.close)
                browser.call("Browser.grantPermissions", {"permissions": ["sensors"]})
                tab = self.phone(width, height, 3, angle=angle, browser=browser)
                f = self.placement(tab)
                self.new_game(tab)
                self.tick(tab, 2)
                tab.evaluate("window.turned = false;"
                             "addEventListener('deviceorientation', e => { if (e.beta !== null) turned = true; }); 0")
                tab.call("DeviceOrientation.setDeviceOrientationOverride", dict(alpha=0, **orientation))
                tab.wait_for("turned", what="the browser's orientation event")
                self.settle(tab)
                self.tick(tab, 3)
                self.leave(tab)
                size = f"{f['width']}x{f['height'] - BAR_HEIGHT}"
                script = [f"clock {START_CLOCK}", "new", "tick 2", tilt, "tick 3", "close kept.dat"]
                expected = run_sim("\n".join(script) + "\n", "--devices", "--size", size)
                unmoved = run_sim("\n".join([*script[:3], "tick 3", "close kept.dat"]) + "\n", "--devices", "--size", size)
                self.assertEqual(self.stored_game(tab).hex(), expected["kept.dat"].hex())
                self.assertNotEqual(expected["kept.dat"], unmoved["kept.dat"], "the tilt moved the piece")

    def test_the_browsers_shortcuts_and_other_buttons_are_not_the_games_and_a_touchpad_adds_up(self):
        tab = self.open()
        self.new_game(tab)
        self.tick(tab, 2)
        tab.evaluate("window.prevented = []; window.addEventListener('keydown', e => prevented.push(e.defaultPrevented));"
                     "window.addEventListener('wheel', e => prevented.push(e.defaultPrevented)); 0")
        # Ctrl+R, Ctrl+0, Alt+Left: the browser's, not the game's.
        for code, key, virtual, modifiers in [("KeyR", "r", 0x52, 2), ("Digit0", "0", 0x30, 2),
                                               ("ArrowLeft", "ArrowLeft", 0x25, 1)]:
            self.press(tab, (code, key, virtual), modifiers=modifiers)
        # The right and middle buttons, and Ctrl+wheel (the browser's zoom).
        for button in ("right", "middle"):
            for kind in ("mousePressed", "mouseReleased"):
                tab.call("Input.dispatchMouseEvent", {"type": kind, "x": 240, "y": 300, "button": button,
                                                      "clickCount": 1})
            self.settle(tab)
        tab.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": 240, "y": 300, "deltaX": 0, "deltaY": -120,
                                              "modifiers": 2})
        self.settle(tab)
        self.assertEqual(tab.evaluate("prevented"), [False, False, False, False], "the browser does what they ask")
        self.tick(tab, 2)
        # A touchpad's two-finger stroke: small deltas, which add up to two notches, a quarter turn.
        for _ in range(12):
            tab.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": 240, "y": 300, "deltaX": 0, "deltaY": -20})
        self.settle(tab)
        self.tick(tab, 3)
        self.leave(tab)
        played = ["tick 4", "wheel 2", "tick 3"]
        expected = run_sim("\n".join([f"clock {START_CLOCK}", "new", *played, "close kept.dat"]) + "\n", "--devices")
        self.assertEqual(self.stored_game(tab).hex(), expected["kept.dat"].hex())

    def test_after_a_first_visit_the_page_plays_offline_is_installable_and_takes_a_new_build_whole(self):
        folder = tempfile.mkdtemp(prefix="dropwheel-web-site-")
        self.addCleanup(shutil.rmtree, folder, True)
        site = os.path.join(folder, "site")
        shutil.copytree(PAGE, site)
        server = PageServer(site)
        self.addCleanup(server.close)
        url = server.url(f"dropwheel.html?clock={START_CLOCK}")
        tab = self.browser.open_tab(url, PAGE_WIDTH, PAGE_HEIGHT)
        self.settle(tab)
        tab.wait_for("navigator.serviceWorker.controller !== null", what="the offline copy to take over")
        self.assertEqual(tab.call("Page.getInstallabilityErrors").get("installabilityErrors"), [])
        self.new_game(tab)
        self.play(tab, [2, "left", 3])
        self.leave(tab)
        kept = self.stored_game(tab)
        self.assertEqual(len(kept), SAVED_GAME_SIZE)

        # The server gone: the page reloads from its copy and plays.
        server.close()
        tab.call("Page.navigate", {"url": url})
        self.clock = START_CLOCK
        self.settle(tab)
        self.play(tab, ["enter", 2, "enter", 1])
        self.assertTrue(tab.evaluate("Module.page.awakeWanted"), "the kept game plays on")
        tab.evaluate("Module.page.leaving()")  # kept as at a hide; no page to leave for without the server
        tab.close()

        # A new build on the same site: the next visit takes it whole, and the kept game is still there.
        kept = None
        server = PageServer(site, port=int(url.split(":")[2].split("/")[0]))
        self.addCleanup(server.close)
        with open(os.path.join(site, "dropwheel.html"), encoding="utf-8") as page:
            html = page.read()
        with open(os.path.join(site, "dropwheel.html"), "w", encoding="utf-8") as page:
            page.write(html.replace("<title>", '<meta name="dropwheel-build" content="next"><title>'))
        subprocess.run([CMAKE, f"-DSOURCE={SOURCE}", f"-DFOLDER={site}", "-P",
                        os.path.join(SOURCE, "cmake", "WebPageFiles.cmake")], check=True)
        tab = self.browser.open_tab(url, PAGE_WIDTH, PAGE_HEIGHT)
        tab.wait_for("document.querySelector('meta[name=dropwheel-build]') !== null", what="the new build")
        self.clock = START_CLOCK
        self.settle(tab)
        names = tab.evaluate("caches.keys()")
        self.assertEqual(len(names), 1, f"the old build's copy is gone: {names}")
        kept = self.stored_game(tab)
        self.assertEqual(len(kept), SAVED_GAME_SIZE)
        lines = self.play(tab, ["enter", 2, "enter", 3])
        self.leave(tab)
        with tempfile.NamedTemporaryFile(suffix=".dat") as start:
            start.write(kept)
            start.flush()
            expected = run_sim("\n".join([f"clock {START_CLOCK}", *lines, "close resumed.dat"]) + "\n", "--load",
                               start.name)
        self.assertEqual(self.stored_game(tab).hex(), expected["resumed.dat"].hex())

    def test_the_cues_are_the_desktops_and_m_or_a_hidden_page_silences_them(self):
        tab = self.browser.open_tab(self.server.url(f"dropwheel.html?clock={START_CLOCK}"), PAGE_WIDTH, PAGE_HEIGHT,
                                    scripts=[AUDIO])
        self.settle(tab)
        self.assertEqual(tab.evaluate("typeof testAudio"), "undefined", "no sound before the player's first key")
        self.new_game(tab)
        self.assertEqual(tab.evaluate("testAudio.state"), "running")
        lines = self.play(tab, self.STEPS)
        heard = [f"cue {(clock - START_CLOCK) // TICK_MS} {name}" for clock, name in tab.evaluate("Module.page.cuesHeard")]
        script = "\n".join([f"clock {START_CLOCK}", "new", *lines]) + "\n"
        with tempfile.NamedTemporaryFile("w", suffix=".script") as file:
            file.write(script)
            file.flush()
            printed = subprocess.run([SIM, "--cues", file.name], capture_output=True, text=True, check=True).stdout
        expected = [line for line in printed.splitlines() if line.startswith("cue ")]
        self.assertGreater(len(expected), 3)
        self.assertEqual(heard, expected)
        self.press(tab, "left")
        self.assertGreater(tab.evaluate("testAudio.pull()"), 0.01, "a move is heard")
        # M: nothing more is played, and what sounded stops.
        self.press(tab, ("KeyM", "m", 0x4D))
        count = len(tab.evaluate("Module.page.cuesHeard"))
        self.play(tab, ["right", 1, "left", 1])
        self.assertEqual(len(tab.evaluate("Module.page.cuesHeard")), count)
        self.assertEqual(tab.evaluate("testAudio.pull()"), 0)
        # M again, a move, and the page hidden: the game's silence, and nothing sounds.
        self.press(tab, ("KeyM", "m", 0x4D))
        self.press(tab, "right")
        self.set_hidden(tab, True)
        self.assertEqual(tab.evaluate("Module.page.cuesHeard")[-1][1], "silence")
        self.assertEqual(tab.evaluate("testAudio.state"), "suspended")
        self.assertIsNone(tab.evaluate("testAudio.pull()"))

    def test_the_sound_turned_off_stays_off_at_the_next_visit(self):
        tab = self.browser.open_tab(self.server.url(f"dropwheel.html?clock={START_CLOCK}"), PAGE_WIDTH, PAGE_HEIGHT,
                                    scripts=[AUDIO])
        self.settle(tab)
        self.press(tab, ("KeyM", "m", 0x4D))
        self.leave(tab)
        self.assertIn("sound=off", base64.b64decode(tab.evaluate("localStorage.getItem('dropwheel:settings')")).decode())
        tab.close()
        tab = self.browser.open_tab(self.server.url(f"dropwheel.html?clock={START_CLOCK}"), PAGE_WIDTH, PAGE_HEIGHT,
                                    scripts=[AUDIO])
        self.settle(tab)
        self.new_game(tab)
        self.play(tab, ["left", 1, "right", 1])
        self.assertEqual(tab.evaluate("Module.page.cuesHeard"), [], "the choice of the last visit is kept")

    def test_a_key_given_in_the_preferences_plays_and_is_kept_for_the_next_visit(self):
        tab = self.open()
        key_a = ("KeyA", "a", 0x41)
        # Menu, its top item; the focus on the level's "-", below it Left's key: A.
        for step in [("F2", "F2", 0x71), "enter", "down", "enter", key_a, ("Escape", "Escape", 0x1B)]:
            self.press(tab, step)
        self.new_game(tab)
        self.tick(tab, 1)
        self.press(tab, key_a)
        self.tick(tab, 2)
        self.press(tab, "left")  # no command's any more
        self.tick(tab, 2)
        self.leave(tab)
        settings = base64.b64decode(tab.evaluate("localStorage.getItem('dropwheel:settings')")).decode()
        self.assertIn("key.left=A\n", settings)
        kept = self.stored_game(tab)
        expected = run_sim(f"clock {START_CLOCK}\nnew\ntick 1\nkey left\ntick 4\nclose kept.dat\n")
        self.assertEqual(kept.hex(), expected["kept.dat"].hex())
        tab.close()

        tab = self.open(clock=5000)
        lines = self.play(tab, ["enter", 2, "enter", 1])
        self.press(tab, key_a)
        self.tick(tab, 1)
        self.leave(tab)
        with tempfile.NamedTemporaryFile(suffix=".dat") as start:
            start.write(kept)
            start.flush()
            script = "\n".join(["clock 5000", *lines, "key left", "tick 1", "close resumed.dat"]) + "\n"
            expected = run_sim(script, "--load", start.name)
        self.assertEqual(self.stored_game(tab).hex(), expected["resumed.dat"].hex(), "A is Left at the next visit")

    def distinct_frames(self, tab, ticks=20):
        """How many frames the ticks show, from the first blink on (the message is first drawn there)."""
        self.tick(tab, 10)
        shown = set()
        for _ in range(ticks):
            self.tick(tab)
            shown.add(b"".join(self.frame(tab)[2]))
        return len(shown)

    def test_messages_stand_still_where_the_system_asks_for_less_motion_until_the_player_chooses(self):
        url = self.server.url(f"dropwheel.html?clock={START_CLOCK}")
        tab = self.browser.open_tab(url, PAGE_WIDTH, PAGE_HEIGHT, media=[("prefers-reduced-motion", "no-preference")])
        self.clock = START_CLOCK
        self.settle(tab)
        self.assertGreater(self.distinct_frames(tab), 1, "the invitation does not blink")
        tab.close()
        tab = self.browser.open_tab(url, PAGE_WIDTH, PAGE_HEIGHT, media=[("prefers-reduced-motion", "reduce")])
        self.clock = START_CLOCK
        self.settle(tab)
        self.assertEqual(self.distinct_frames(tab), 1, "the invitation blinks although less motion is asked for")
        # The player's choice holds over the system's: Messages, ten rows below the level's "-", to
        # "Blinking".
        self.press(tab, ("F2", "F2", 0x71))
        self.press(tab, "enter")
        for _ in range(10):
            self.press(tab, "down")
        self.press(tab, "enter")
        self.press(tab, ("Escape", "Escape", 0x1B))
        self.assertGreater(self.distinct_frames(tab), 1, "the player's choice did not hold")
        self.leave(tab)
        settings = base64.b64decode(tab.evaluate("localStorage.getItem('dropwheel:settings')")).decode()
        self.assertIn("steady=off\n", settings)

    def test_without_web_audio_the_game_plays_on_and_says_so_once(self):
        tab = self.browser.open_tab(self.server.url(f"dropwheel.html?clock={START_CLOCK}"), PAGE_WIDTH, PAGE_HEIGHT,
                                    scripts=["delete window.AudioContext; delete window.webkitAudioContext;"])
        self.settle(tab)
        self.new_game(tab)
        self.play(tab, [2, "left", 2, ("KeyM", "m", 0x4D), ("KeyM", "m", 0x4D), 1])
        note = tab.evaluate("document.getElementById('note').textContent")
        self.assertEqual(note.count("plays no sound"), 1)
        self.assertTrue(tab.evaluate("Module.page.awakeWanted"))

    def test_the_screen_is_kept_on_while_a_game_runs_and_let_go_otherwise(self):
        tab = self.browser.open_tab(self.server.url(f"dropwheel.html?clock={START_CLOCK}"), PAGE_WIDTH, PAGE_HEIGHT,
                                    scripts=[WAKE_LOCK])
        self.settle(tab)
        held = "Module.page.wakeLock !== null"
        self.tick(tab, 2)
        self.assertEqual(tab.evaluate("wakeLog"), [], "not while idle")
        self.new_game(tab)
        self.tick(tab)
        self.assertTrue(tab.wait_for(held))
        self.press(tab, "pause")
        self.tick(tab)
        self.assertFalse(tab.evaluate(held), "let go when paused")
        self.play(tab, ["enter", 1])
        self.assertTrue(tab.wait_for(held))
        self.set_hidden(tab, True)
        self.assertFalse(tab.evaluate(held), "let go when hidden")
        self.set_hidden(tab, False)
        self.play(tab, ["enter", 1])
        self.assertTrue(tab.wait_for(held), "taken again when the page is back and the game runs")
        self.lose(tab)
        self.tick(tab)
        self.assertFalse(tab.evaluate(held), "let go when the game is over")
        self.assertEqual(tab.evaluate("wakeLog"), ["request", "release"] * 3)

    def test_a_refused_tilt_leaves_touch_and_keys_and_says_so_once(self):
        refuse = "DeviceOrientationEvent.requestPermission = () => Promise.resolve('denied');"
        tab = self.phone(390, 844, 3, scripts=[refuse])
        f = self.placement(tab)
        self.tap(tab, f["width"] // 4, f["height"] - BAR_HEIGHT // 2)  # New
        tab.wait_for("document.getElementById('note').textContent.includes('Tilt is off')")
        self.tick(tab, 2)
        self.tap(tab, f["width"] // 2, f["height"] // 2)  # a turn
        self.press(tab, "left")
        self.tick(tab)
        self.assertEqual(tab.evaluate("document.getElementById('note').textContent").count("Tilt is off"), 1)
        self.assertTrue(tab.evaluate("Module.page.awakeWanted"))

    def test_the_shipped_page_has_no_test_clock_and_shows_its_loading(self):
        server = PageServer(SHIPPED)
        self.addCleanup(server.close)
        tab = self.browser.open_tab("about:blank", PAGE_WIDTH, PAGE_HEIGHT)
        tab.call("Network.enable")
        tab.call("Network.emulateNetworkConditions", {"offline": False, "latency": 20,
                                                      "downloadThroughput": 1_000_000, "uploadThroughput": 100_000})
        tab.call("Page.navigate", {"url": server.url("dropwheel.html?clock=1000")})
        tab.wait_for("document.getElementById('loading-text').textContent.includes(' of ')",
                     what="the loading to show its progress")
        self.assertGreater(tab.evaluate("document.getElementById('loading-progress').value"), 0)
        tab.wait_for("typeof Module !== 'undefined' && Module.page && Module.page.firstFrameAt", timeout=120)
        self.assertTrue(tab.evaluate("document.getElementById('loading').hidden"))
        self.assertIsNone(tab.evaluate("Module.page.clock"), "a shared link's ?clock= does nothing")
        self.assertIsNone(tab.evaluate("Module.page.cueHeard === undefined ? null : 1"))


def main():
    global PAGE, SHIPPED, SIM, CMAKE, SOURCE
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the folder of the tests' dropwheel.html")
    parser.add_argument("--shipped", help="the folder of the page a player gets (beside --page's by default)")
    parser.add_argument("--sim", required=True, help="dropwheel-sim")
    parser.add_argument("--cmake", default="cmake", help="cmake, which makes a page's offline copy")
    args, rest = parser.parse_known_args()
    PAGE = os.path.abspath(args.page)
    SHIPPED = os.path.abspath(args.shipped or os.path.join(PAGE, "..", "page"))
    SIM = os.path.abspath(args.sim)
    CMAKE = args.cmake
    SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    if not os.path.exists(os.path.join(PAGE, "dropwheel.html")):
        print(f"no browser build in {PAGE}: run scripts/setup web first", file=sys.stderr)
        return 1
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
