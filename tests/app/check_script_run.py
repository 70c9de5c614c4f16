#!/usr/bin/env python3
"""Runs one scripted game and checks what it published.

usage: check_script_run.py VARNEL SCENARIO DATA_DIR
Each scenario names its script (scripts/<scenario>.json), the exit code it expects and the
checks on its event lines.
"""
import json
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(varnel, script, data_dir, extra=()):
    shutil.rmtree(data_dir, ignore_errors=True)
    proc = subprocess.run([varnel, "--headless", "--script", os.path.join(HERE, "scripts", script + ".json"),
                           "--events", "-", "--data-dir", data_dir, *extra],
                          capture_output=True, text=True, timeout=300)
    events = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
    return proc, events


def of(events, kind):
    return [e for e in events if e["type"] == kind]


def after(events, event):
    return events[events.index(event) + 1:]


def expect(condition, what):
    if not condition:
        raise AssertionError(what)


def level_won(events):
    complete = of(events, "level_complete")
    expect(len(complete) == 1 and complete[0]["levelIndex"] == 0, "level 0 completed once")
    results = [e["result"] for e in of(events, "end_game_result")]
    expect(results == ["Won"], f"one Won result, got {results}")
    expect(of(events, "score")[-1]["current"] > 0, "points scored")
    following = of(after(events, complete[0]), "level_initialized")
    expect(following and following[0]["levelIndex"] == 1, "the next level starts")
    expect(of(events, "platform_start")[-1]["current"] == 0, "the next level starts at its first platform")


def level_lost_retried(events):
    failed = of(events, "level_failed")
    expect(len(failed) == 1, "one failure")
    expect(failed[0]["nbTry"] == 0, "the first try failed")
    expect([e["result"] for e in of(events, "end_game_result")] == ["Lost"], "one Lost result")
    expect(any(e["viewIn"] == 6 for e in of(events, "view_changed")), "the failure screen showed")
    retry = of(after(events, failed[0]), "level_initialized")
    expect(retry and retry[0]["levelIndex"] == 0 and retry[0]["nbTry"] == 1, "the same level again, second try")
    begins = of(events, "level_begin")
    expect(len(begins) == 2 and begins[1]["nbTry"] == 1, "the retry begins on the board")
    # The score reset: points before the loss, none after it.
    before = [e for e in of(events, "score") if events.index(e) < events.index(failed[0])]
    expect(before and before[-1]["current"] > 0, "points before the loss")
    expect(of(after(events, failed[0]), "score")[-1]["current"] == 0, "the score resets after a loss")


def continue_after_loss(events):
    failed = of(events, "level_failed")
    expect(len(failed) == 1, "one failure")
    later = after(events, failed[0])
    requests = of(later, "rewarded_request")
    expect(len(requests) == 1 and requests[0]["source"] == "EndOfGameRetry", "a continue video was asked")
    ended = of(later, "rewarded_ended")
    expect(len(ended) == 1 and ended[0]["hasReward"], "the video was watched")
    expect([e["result"] for e in of(events, "end_game_result")] == ["Continue"], "one Continue result")
    expect(not of(later, "level_initialized"), "no new level after a continue")
    scores = of(events, "score")
    expect(scores[-1]["current"] > 0, "the score is kept after a continue")


def settings_back(events):
    changes = [(e["viewIn"], e["viewOut"]) for e in of(events, "view_changed")]
    expect(changes[1:] == [(3, 0), (0, 3), (3, 0), (0, 3)], f"home, settings and back twice, got {changes}")
    actions = [e["action"] for e in of(events, "view_changed")][1:]
    expect(actions[1] == "Back" and actions[3] == "Back", f"back actions, got {actions}")


SCENARIOS = {
    "level_won": (0, level_won),
    "level_lost_retried": (0, level_lost_retried),
    "continue_after_loss": (0, continue_after_loss),
    "settings_back": (0, settings_back),
    "missing_element": (3, None),
    "wait_timeout": (4, None),
}


def main():
    varnel, scenario, data_dir = sys.argv[1:4]
    if scenario == "deterministic":
        first = run(varnel, "level_won", data_dir)[0].stdout
        second = run(varnel, "level_won", data_dir)[0].stdout
        expect(first and first == second, "the same script and seed print the same events")
        return
    if scenario == "instance_lock":
        shutil.rmtree(data_dir, ignore_errors=True)
        first = subprocess.Popen([varnel, "--headless", "--frames", "100000000", "--data-dir", data_dir],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(1.0)
            second = subprocess.run([varnel, "--headless", "--frames", "1", "--data-dir", data_dir],
                                    capture_output=True, text=True, timeout=30)
        finally:
            first.kill()
            first.wait()
        expect(second.returncode != 0 and second.stderr.strip(), "a second process refuses with its message")
        return
    if scenario == "screenshots":
        # A window under a virtual X server: each view's picture, written where the script says
        # (relative to the working directory, here the data directory's parent).
        out_dir = os.path.dirname(data_dir)
        os.makedirs(out_dir, exist_ok=True)
        shutil.rmtree(data_dir, ignore_errors=True)
        names = ["Splash", "Settings", "Gameboard", "EndOfGameFailed", "Rewarded"]
        for name in names:
            if os.path.exists(os.path.join(out_dir, name + ".png")):
                os.remove(os.path.join(out_dir, name + ".png"))
        proc = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x1280x24", varnel, "--script",
                               os.path.join(HERE, "scripts", "screenshots.json"), "--events", "-",
                               "--data-dir", data_dir], capture_output=True, text=True, timeout=300, cwd=out_dir)
        expect(proc.returncode == 0, f"exit code {proc.returncode}: {proc.stderr}")
        for name in names:
            path = os.path.join(out_dir, name + ".png")
            expect(os.path.exists(path) and os.path.getsize(path) > 1000, f"{name}.png written")
        return
    if scenario == "autoplay":
        shutil.rmtree(data_dir, ignore_errors=True)
        start = time.monotonic()
        proc = subprocess.run([varnel, "--headless", "--autoplay", "20", "--fast", "--seed", "5",
                               "--data-dir", data_dir], capture_output=True, text=True, timeout=120)
        wall = time.monotonic() - start
        expect(proc.returncode == 0, f"exit code {proc.returncode}: {proc.stderr}")
        summary = json.loads(proc.stdout)
        keys = ["levels", "won", "lost", "continues", "platforms", "strikes", "score", "best", "credits",
                "simulated_seconds", "wall_seconds"]
        expect(list(summary) == keys, f"summary keys {list(summary)}")
        expect(summary["levels"] == 20 and summary["won"] > 0, f"20 levels, some won: {summary}")
        expect(wall < 60, f"under a minute, took {wall:.1f} s")
        return
    code, check = SCENARIOS[scenario]
    proc, events = run(varnel, scenario, data_dir)
    expect(proc.returncode == code, f"exit code {proc.returncode}, expected {code}: {proc.stderr}")
    if code != 0:
        expect(proc.stderr.strip(), "an error line")
    if check:
        check(events)


if __name__ == "__main__":
    try:
        main()
    except AssertionError as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
