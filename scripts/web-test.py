#!/usr/bin/python3
"""web-test.py SITE SCRIPTS WORK [--all | --levels 1-20,25] [--tabs N] [--sim BINARY]: plays the browser build in headless Chromium.

Serves SITE on 127.0.0.1, opens it in Debian's chromium driven through its remote debugging
protocol (nothing is downloaded), agrees to the privacy popup, starts level 1 from the menu and
plays level 1's script (SCRIPTS/<its manifest name>.taps) as real touch events on the screen halves (the menus by mouse), then reads the outcome
from the page's state hook (the fields of `sparkwell sim`), takes a screenshot, reloads the page
and checks that the progress is still there. With --all it then opens every level that has a
script (index.html?level=N&pace=step) in N browsers at once (--tabs, 3 by default) and plays it
faster than real time (--levels: only those levels): the page runs no frames of its own, the test runs them (sparkwell.advance)
and sends each tap as a touch just before the frame in which `sim` sees it, so every level must be
won, and with --sim (the desktop binary) each outcome must be the one `sim` gives for the script.
Prints one JSON line of figures and a closing "N passed, M failed" line; exit 1 when a check failed.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import queue
import urllib.request

import websocket


class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


class Browser:
    def __init__(self, profile):
        self.proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--remote-debugging-port=0", "--user-data-dir=" + profile,
             "--window-size=540,960", "--no-first-run", "--disable-background-timer-throttling",
             "--disable-renderer-backgrounding", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not (os.path.exists(port_file) and open(port_file).read().strip()):
            if time.time() > deadline or self.proc.poll() is not None:
                raise RuntimeError("chromium did not start its debugging port")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        # A touch screen as well as the mouse: the menus are clicked, the level is played by touch.
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value")) for a in message["params"]["args"]))
            elif message.get("method") == "Runtime.exceptionThrown":
                self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"])[:500])

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def state(self):
        text = self.eval("JSON.stringify(window.sparkwell ? sparkwell.state() : null)")
        return json.loads(text) if text else None

    def wait(self, what, predicate, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            s = self.state()
            if s and predicate(s):
                return s
            time.sleep(0.02)
        raise TimeoutError(f"waited {timeout} s for {what}; last state: {json.dumps(self.state())[:600]}")

    def tap_canvas(self, x, y):
        """A press and release at canvas pixel (x, y), as the mouse would give them."""
        p = self.eval(f"JSON.stringify(sparkwell.toPage({x}, {y}))")
        p = json.loads(p)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=p["x"], y=p["y"], button="left",
                      buttons=0 if kind == "mouseReleased" else 1, clickCount=1)

    def touch_page(self, x, y):
        """A finger's touch and lift at page point (x, y)."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, name, timeout=20):
        s = self.wait(f"button {name}", lambda s: any(b["name"] == name for b in s["buttons"]), timeout)
        b = next(b for b in s["buttons"] if b["name"] == name)
        self.tap_canvas(b["x"], b["y"])

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"]))

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()


def parse_taps(text):
    taps = []
    for item in text.replace("\n", "").replace(" ", "").split(","):
        if item:
            side, at = item.split("@")
            # "0.51[0.11..0.91]": the tap's time, then the window in which it still wins.
            taps.append((side, float(at.split("[")[0])))
    return taps


def play_taps(browser, s, taps):
    """Plays (side, seconds) taps by touch on the screen halves, each sent once the game's own clock
    (the page runs at ?pace=fixed: 1/60 s of game time a frame) has reached its time less half a
    frame, as `sim` times them. Returns how late, in game seconds, the game saw each."""
    width = browser.eval("Module.canvas.width")
    height = browser.eval("Module.canvas.height")
    halves = {side: json.loads(browser.eval(f"JSON.stringify(sparkwell.toPage({width * f}, {height / 2}))"))
              for side, f in (("R", 0.75), ("L", 0.25))}
    late = []
    for side, at in taps:
        while browser.state()["seconds"] < at - 0.5 / 60:
            pass
        browser.touch_page(halves[side]["x"], halves[side]["y"])
        late.append(browser.state()["seconds"] - at)
        if os.environ.get("SPARKWELL_WEB_TEST_TRACE"):
            t = browser.state()
            print(f"tap {side}@{at}: game at {t['seconds']}, jumps {t['jumps']}, player {t['player']}", flush=True)
    return late


# The outcome fields that must match `sim`'s (the page's frame count runs from the page's start).
SIM_FIELDS = ("level", "won", "failed", "failType", "state", "lit", "blocks", "points", "jumps", "stars", "player",
              "seconds")


def sim_outcome(binary, level, script):
    script = "".join(script.split())
    out = subprocess.run([binary, "sim", "--level", str(level), "--seconds", "60", "--taps", script], capture_output=True, text=True,
                         env={**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}, timeout=120)
    lines = [line for line in out.stdout.splitlines() if line.startswith("{")]
    return json.loads(lines[-1]) if lines else None


def open_stepped(browser, url, n):
    """Opens level n at ?pace=step and runs frames until it is in play."""
    browser.call("Page.navigate", url=f"{url}&level={n}")
    deadline = time.time() + 60
    while True:
        s = browser.state()
        if s and s["level"] == n and s["panel"] == "Game":
            return s
        if time.time() > deadline:
            raise TimeoutError(f"level {n} did not start; last state: {json.dumps(s)[:400]}")
        if s:
            browser.eval("sparkwell.advance(30)")
        else:
            time.sleep(0.02)


def agree_stepped(browser, url):
    """A new browser's first page asks for consent: agree, and wait until the page keeps the answer."""
    s = open_stepped(browser, url, 1)
    agree = next((b for b in s["buttons"] if b["name"] == "Agree"), None)
    if agree:
        browser.tap_canvas(agree["x"], agree["y"])
        browser.eval("sparkwell.advance(10)")
    deadline = time.time() + 20
    while browser.eval("sparkwell.savesSettled()") is not True:
        if time.time() > deadline:
            raise TimeoutError("the consent was not saved")
        browser.eval("sparkwell.advance(5)")
        time.sleep(0.05)


def play_stepped(browser, url, n, taps):
    """Opens level n at ?pace=step and plays its taps frame-exact as touches; returns the final state and
    the seconds from navigation to the level in play."""
    started = time.time()
    s = open_stepped(browser, url, n)
    if any(b["name"] == "Agree" for b in s["buttons"]):
        raise RuntimeError("the consent popup is up over the level")
    loaded = time.time() - started
    width = browser.eval("Module.canvas.width")
    height = browser.eval("Module.canvas.height")
    halves = {side: json.loads(browser.eval(f"JSON.stringify(sparkwell.toPage({width * f}, {height / 2}))"))
              for side, f in (("R", 0.75), ("L", 0.25))}
    for side, at in taps:
        browser.eval(f"sparkwell.advance(36000, {at})")
        s = browser.state()
        if s["won"] or s["failed"]:
            break
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[halves[side]])
        browser.eval("sparkwell.advance(1)")
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    # The rest of the level, up to the minute `sim` gives it; drawn once at the end.
    s = browser.state()
    browser.eval(f"sparkwell.advance({max(0, round((60 - s['seconds']) * 60))}, 1e9, true)")
    return browser.state(), loaded


def play_every_level(url, profile_root, levels, tabs, sim, work):
    """Plays (n, script) levels in `tabs` browsers at once; returns (results by level, failures)."""
    todo = queue.Queue()
    for item in levels:
        todo.put(item)
    results, errors = {}, []

    def worker(index):
        profile = tempfile.mkdtemp(prefix=f"sparkwell-chromium-{index}-", dir=profile_root)
        browser = Browser(profile)
        try:
            agree_stepped(browser, url)
            while True:
                try:
                    n, script = todo.get_nowait()
                except queue.Empty:
                    return
                try:
                    state, loaded = play_stepped(browser, url, n, parse_taps(script))
                    outcome = {k: state[k] for k in SIM_FIELDS}
                    results[n] = {"outcome": outcome, "loadSeconds": round(loaded, 3)}
                    if not state["won"]:
                        browser.screenshot(os.path.join(work, f"level{n}-missed.png"))
                except Exception as e:  # one level that cannot run is reported, the others go on
                    errors.append({"level": n, "error": f"{type(e).__name__}: {e}"[:300]})
        finally:
            browser.close()

    threads = [threading.Thread(target=worker, args=(i,)) for i in range(tabs)]
    for t in threads:
        t.start()
    expected = {}
    if sim:
        for n, script in levels:
            expected[n] = sim_outcome(sim, n, script)
    for t in threads:
        t.join()
    return results, errors, expected


def main():
    site, scripts, work = sys.argv[1:4]
    options = sys.argv[4:]
    every_level = "--all" in options or "--levels" in options
    chosen = None
    if "--levels" in options:
        chosen = set()
        for part in options[options.index("--levels") + 1].split(","):
            first, _, last = part.partition("-")
            chosen.update(range(int(first), int(last or first) + 1))
    tabs = int(options[options.index("--tabs") + 1]) if "--tabs" in options else 3
    sim = options[options.index("--sim") + 1] if "--sim" in options else None
    # Level N's script is SCRIPTS/<name>.taps, named by the manifest's N-th entry.
    manifest = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "GameLevels", "manifest.json")
    names = [level["name"] for level in json.load(open(manifest))["levels"]]
    taps_file = os.path.join(scripts, names[0] + ".taps")
    os.makedirs(work, exist_ok=True)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?pace=fixed"
    profile = tempfile.mkdtemp(prefix="sparkwell-chromium-")
    checks, figures = [], {}

    def check(name, ok, detail=""):
        checks.append((name, bool(ok)))
        print(("ok   " if ok else "FAIL ") + name + (f": {detail}" if detail and not ok else ""), flush=True)

    browser = Browser(profile)
    try:
        started = time.time()
        browser.call("Page.navigate", url=url)
        s = browser.wait("the game to run", lambda s: s["panel"] is not None, 60)
        figures["loadSeconds"] = round(time.time() - started, 3)
        figures["runtimeReadyMs"] = browser.eval("sparkwell.loadMs()")
        check("the page runs the web platform", s["platform"] == "web", s["platform"])
        check("no sound before the first interaction",
              browser.eval("Module.sparkwellAudio.context === null") is True)

        browser.click("Agree")
        browser.wait("the menu", lambda s: s["panel"] == "Menu" and not any(b["name"] == "Agree" for b in s["buttons"]))
        check("sound after the first interaction",
              browser.eval("Module.sparkwellAudio.context && Module.sparkwellAudio.context.state") == "running")
        frames0, t0 = browser.state()["frames"], time.time()
        time.sleep(1)
        s = browser.state()
        figures["menuFps"] = round((s["frames"] - frames0) / (time.time() - t0), 1)
        figures["menuStepMs"] = s["stepMs"]

        browser.click("Play")
        # The pre-level popup (boosters) may come first; its start button leads into the level.
        s = browser.wait("level 1 or the pre-level popup",
                         lambda s: s["level"] == 1 or s["popup"] in ("PreLevelPopup", "BoosterUnlocked"), 20)
        if s["level"] != 1:
            # Buttons take no input while a popup slides in (about half a second of game time).
            browser.wait("the popup to settle", lambda t: t["frames"] >= s["frames"] + 45, 20)
            start = next((b["name"] for b in s["buttons"] if b["name"] in ("Start", "Play", "Continue")), None)
            check("the pre-level popup has a start button", start, json.dumps(s["buttons"]))
            browser.click(start)
            s = browser.wait("level 1", lambda s: s["level"] == 1, 20)
        late = play_taps(browser, s, parse_taps(open(taps_file).read()))
        s = browser.wait("the level's end", lambda s: s["won"] or s["failed"], 30)
        figures["outcome"] = {k: s[k] for k in ("level", "won", "failed", "failType", "state", "lit", "blocks",
                                                "points", "jumps", "stars", "player", "seconds", "frames")}
        check("level 1 is won with its script", s["won"] and s["state"] == "Win" and s["lit"] == s["blocks"],
              json.dumps(figures["outcome"]))
        figures["tapsSeenLateGameMs"] = [round(1000 * x) for x in late]
        # The celebration and the simulated interstitial, then the level-end popup.
        browser.wait("the level-end popup", lambda s: s["popup"] == "GameEnded", 15)
        time.sleep(4)
        shot = os.path.join(work, "level1-won.png")
        browser.screenshot(shot)
        figures["screenshot"] = shot
        s = browser.wait("level 2 unlocked", lambda s: s["unlockedLevel"] >= 2, 10)
        browser.wait("the saves in IndexedDB", lambda _: browser.eval("sparkwell.savesSettled()") is True, 10)

        browser.call("Page.reload")
        time.sleep(0.5)
        s = browser.wait("the game after the reload", lambda s: s["panel"] is not None, 60)
        check("progress survives a reload", s["unlockedLevel"] >= 2 and s["selectedLevel"] >= 2,
              f"unlocked {s['unlockedLevel']}, selected {s['selectedLevel']}")
        check("consent is not asked again after a reload", not any(b["name"] == "Agree" for b in s["buttons"]))

        if every_level:
            levels = [(i + 1, open(os.path.join(scripts, name + ".taps")).read()) for i, name in enumerate(names)
                      if os.path.exists(os.path.join(scripts, name + ".taps")) and (not chosen or i + 1 in chosen)]
            step_url = url.replace("pace=fixed", "pace=step")
            for old in os.listdir(work):  # the missed levels of an earlier run
                if old.endswith("-missed.png"):
                    os.remove(os.path.join(work, old))
            cpu0, t0 = os.times(), time.time()
            results, errors, expected = play_every_level(step_url, profile, levels, tabs, sim, work)
            figures["allLevelsSeconds"] = round(time.time() - t0, 1)
            figures["allLevelsTabs"] = tabs
            cpu1 = os.times()
            # The browsers' processes are this script's children once they have exited.
            figures["allLevelsChildCpuSeconds"] = round(cpu1.children_user + cpu1.children_system -
                                                        cpu0.children_user - cpu0.children_system, 1)
            won = [n for n, r in results.items() if r["outcome"]["won"]]
            missed = [{"level": n, **{k: r["outcome"][k] for k in ("lit", "blocks", "failType", "seconds")}}
                      for n, r in sorted(results.items()) if not r["outcome"]["won"]]
            figures["levelsPlayed"] = len(results)
            figures["levelsWon"] = f"{len(won)}/{len(levels)}"
            loads = sorted(r["loadSeconds"] for r in results.values())
            if loads:
                figures["levelLoadSeconds"] = {"median": loads[len(loads) // 2], "max": loads[-1]}
            check("every level runs in the browser", not errors, json.dumps(errors)[:2000])
            check("every level is won with its script", not missed and len(results) == len(levels),
                  json.dumps(missed))
            if sim:
                differ = [{"level": n, "page": r["outcome"], "sim": expected.get(n)} for n, r in sorted(results.items())
                          if not expected.get(n) or any(r["outcome"][k] != expected[n].get(k) for k in SIM_FIELDS)]
                figures["levelsAsSim"] = f"{len(results) - len(differ)}/{len(results)}"
                check("every level ends as `sim` ends it", not differ, json.dumps(differ[:5]))
    except Exception as e:  # a step that could not run fails the run with its reason
        check("the browser run completes", False, f"{type(e).__name__}: {e}")
        browser.screenshot(os.path.join(work, "failure.png"))
    finally:
        with open(os.path.join(work, "console.log"), "w") as f:
            f.write("\n".join(browser.console))
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(json.dumps(figures))
    failed = sum(1 for _, ok in checks if not ok)
    print(f"{len(checks) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
