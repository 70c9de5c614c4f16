#!/usr/bin/env python3
"""Runs the game with its debug console and checks what the console did.

usage: check_debug_console.py VARNEL SCENARIO OUT_DIR
  level       headless: --debug-level starts that level as a debug ("hard") level
  screenshot  in a window under a virtual X server: the console's panel is drawn over the
              game, and the game's own picture around it is the one a run without it draws
  rating      headless: the rating popup shows on the board at its configured level, and its
              rate button opens the store page once and is the player's final answer
"""
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from check_script_run import expect, of, read_png  # noqa: E402


def script(name):
    return os.path.join(HERE, "scripts", name + ".json")


def run_level_script(varnel, data_dir, extra):
    shutil.rmtree(data_dir, ignore_errors=True)
    proc = subprocess.run([varnel, "--headless", "--script", script("debug_level"), "--events", "-",
                           "--data-dir", data_dir, *extra], capture_output=True, text=True, timeout=300)
    expect(proc.returncode == 0, f"{extra}: exit code {proc.returncode}: {proc.stderr}")
    return [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]


def level(varnel, out_dir):
    # The console that is only watching changes nothing of the game's course.
    plain = run_level_script(varnel, os.path.join(out_dir, "plain"), [])
    watched = run_level_script(varnel, os.path.join(out_dir, "watched"), ["--debug"])
    expect(plain == watched, "the same events with the console watching")
    for target in (3, 0, 12):
        events = run_level_script(varnel, os.path.join(out_dir, f"level{target}"),
                                  ["--debug", "--debug-level", str(target)])
        started = of(events, "level_initialized")
        expect(started, f"level {target}: a level was initialised")
        last = started[-1]
        expect(last["levelIndex"] == target and last["latticeType"] == "hard",
               f"level {target}: the console's level is the one initialised last, got {last}")
        expect(all(e["latticeType"] == "normal" for e in started[:-1]),
               f"level {target}: only the console's level is a debug level: {started}")
        later = events[events.index(last) + 1:]
        begins = of(later, "level_begin")
        expect(begins and begins[0]["levelIndex"] == target and begins[0]["latticeType"] == "hard",
               f"level {target}: the board begins the console's level, got {begins}")
        progress = [e for e in of(events, "level_progress") if e["nbPlatform"] > 0]
        expect(progress and progress[-1]["currentPlatform"] == 0, f"level {target}: its first platform is played")
        expect(not of(events, "log"), f"level {target}: no warning or error: {of(events, 'log')}")


def screenshot(varnel, out_dir):
    pictures = {}
    for mode, extra in (("plain", []), ("debug", ["--debug"])):
        run_dir = os.path.join(out_dir, mode)
        shutil.rmtree(run_dir, ignore_errors=True)
        os.makedirs(run_dir)
        proc = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", varnel, "--script",
                               script("debug_screenshot"), "--events", os.devnull,
                               "--data-dir", os.path.join(run_dir, "data"), *extra],
                              capture_output=True, text=True, timeout=300, cwd=run_dir)
        expect(proc.returncode == 0, f"{mode}: exit code {proc.returncode}: {proc.stderr}")
        expect("no overlay" not in proc.stderr, f"{mode}: the overlay started: {proc.stderr}")
        pictures[mode] = {name: read_png(os.path.join(run_dir, name + ".png")) for name in ("Splash", "Gameboard")}
    for name in ("Splash", "Gameboard"):
        plain, debug = pictures["plain"][name], pictures["debug"][name]
        height, width = len(plain), len(plain[0])
        expect((len(debug), len(debug[0])) == (height, width), f"{name}: same size")
        # The collapsed panel: a title bar in the top-left corner that darkens the game behind it.
        corner = [(x, y) for y in range(10, 24) for x in range(10, 200)]
        darker = sum(1 for (x, y) in corner if sum(debug[y][x]) < 0.8 * sum(plain[y][x]))
        expect(darker > len(corner) // 2, f"{name}: the panel shows in the corner ({darker} of {len(corner)})")
        # Below and right of the panel the game's picture is untouched.
        elsewhere = [(x, y) for y in range(40, height, 7) for x in range(0, width, 7)]
        differ = sum(1 for (x, y) in elsewhere if debug[y][x] != plain[y][x])
        expect(differ == 0, f"{name}: {differ} pixels of the game differ away from the panel")


def run_rating(varnel, data_dir, target, fresh=True):
    if fresh:
        shutil.rmtree(data_dir, ignore_errors=True)
    proc = subprocess.run([varnel, "--headless", "--debug", "--debug-level", str(target), "--script",
                           script("rating_popup"), "--events", "-", "--data-dir", data_dir],
                          capture_output=True, text=True, timeout=300)
    events = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
    return proc, events


def rating(varnel, out_dir):
    """The default configuration asks from level index 6 on, then 12 levels later."""
    data_dir = os.path.join(out_dir, "data")
    opened = lambda proc: [line for line in proc.stderr.splitlines() if "Open address: " in line]
    popups = lambda events: [e for e in of(events, "view_changed") if e["viewIn"] == 4]

    early, events = run_rating(varnel, data_dir, 5)
    expect(early.returncode == 3, f"level 5: no popup, so no rate button to tap: {early.returncode}")
    expect(not popups(events), "no popup before level 6")

    proc, events = run_rating(varnel, data_dir, 6)
    expect(proc.returncode == 0, f"level 6: exit code {proc.returncode}: {proc.stderr}")
    begin = of(events, "level_begin")[0]
    shown = popups(events)
    expect(len(shown) == 1 and shown[0]["viewOut"] == 1 and shown[0]["t"] > begin["t"],
           f"the popup shows once over the board after the level begins: {shown}")
    back = [e for e in of(events, "view_changed") if e["viewOut"] == 4]
    expect(back and back[0]["viewIn"] == 1 and back[0]["action"] == "Back", f"rate closes the popup: {back}")
    addresses = opened(proc)
    expect(len(addresses) == 1 and "play.google.com/store/apps/details?id=" in addresses[0],
           f"rate opens the store page once: {addresses}")
    expect(not of(events, "log"), f"no warning or error: {of(events, 'log')[:2]}")

    # Answered: a level that is due by the rule (6 + 12) asks no more.
    again, events = run_rating(varnel, data_dir, 18, fresh=False)
    expect(again.returncode == 3 and not popups(events), "no popup once the player has answered")
    expect(not opened(again), "nothing opened")


def main():
    varnel, scenario, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    {"level": level, "screenshot": screenshot, "rating": rating}[scenario](varnel, out_dir)


if __name__ == "__main__":
    try:
        main()
    except AssertionError as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
