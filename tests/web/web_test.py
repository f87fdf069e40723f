"""The browser build, played in headless Chromium: the page draws the desktop's frame, keys play the
desktop's game and the page keeps it in its own storage as the desktop keeps its file.

    python3 web_test.py --page build/web/test-page --sim build/release/tools/dropwheel-sim/dropwheel-sim [Case.test]

The program's clock is the test's (the page's "?clock=" parameter): each tick is one step of 25 ms
that the test makes, so the same inputs give the same game as dropwheel-sim's script."""

import argparse
import base64
import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, PageServer  # noqa: E402

PAGE = None
SIM = None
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
        tab.call("Page.navigate", {"url": self.server.url("left.html")})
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


def main():
    global PAGE, SIM
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the folder of dropwheel.html")
    parser.add_argument("--sim", required=True, help="dropwheel-sim")
    args, rest = parser.parse_known_args()
    PAGE = os.path.abspath(args.page)
    SIM = os.path.abspath(args.sim)
    if not os.path.exists(os.path.join(PAGE, "dropwheel.html")):
        print(f"no browser build in {PAGE}: run scripts/setup web first", file=sys.stderr)
        return 1
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
