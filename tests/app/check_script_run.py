#!/usr/bin/env python3
"""Runs one scripted game and checks what it published.

usage: check_script_run.py VARNEL SCENARIO DATA_DIR
Each scenario names its script (scripts/<scenario>.json), the exit code it expects and the
checks on its event lines.
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from pngpixels import read_png  # noqa: E402


def run(varnel, script, data_dir, extra=()):
    shutil.rmtree(data_dir, ignore_errors=True)
    proc = subprocess.run([varnel, "--headless", "--script", os.path.join(HERE, "scripts", script + ".json"),
                           "--events", "-", "--data-dir", data_dir, *extra],
                          capture_output=True, text=True, timeout=900)
    events = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
    return proc, events


def of(events, kind):
    return [e for e in events if e["type"] == kind]


def after(events, event):
    return events[events.index(event) + 1:]


def first_frames(varnel, out_dir, data_dir):
    """A window's launch: the very first frame is the loading screen's backdrop at full cover, and
    every frame over the switch to the game scene shows a veiled screen, never the bare bright
    scene, until the home screen's Play button."""
    shutil.rmtree(data_dir, ignore_errors=True)
    shots = ["FirstFrame"] + [f"Switch{i:02d}" for i in range(40)]
    for name in shots:
        if os.path.exists(os.path.join(out_dir, name + ".png")):
            os.remove(os.path.join(out_dir, name + ".png"))
    proc = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x1280x24", varnel, "--script",
                           os.path.join(HERE, "screenshots", "first_frames.json"), "--events", "-",
                           "--data-dir", data_dir], capture_output=True, text=True, timeout=300, cwd=out_dir)
    expect(proc.returncode == 0, f"first frames run exit code {proc.returncode}: {proc.stderr}")
    pictures = {name: read_png(os.path.join(out_dir, name + ".png")) for name in shots}
    first = pictures["FirstFrame"]
    height, width = len(first), len(first[0])
    for x, y in [(width // 10, height // 10), (width * 9 // 10, height // 2), (width // 2, height * 9 // 10)]:
        r, g, b = first[y][x]
        # The backdrop's navy (#0A1030), not the black of an empty frame.
        expect(abs(r - 10) < 8 and abs(g - 16) < 8 and abs(b - 48) < 8, f"first frame at {x},{y}: {(r, g, b)}")
    for name in shots[1:]:
        picture = pictures[name]
        # The sky, the platform and the floor's near edge: dark under a veil, bright when bare.
        for x, y in [(width // 10, height // 8), (width // 2, height * 2 // 5), (width // 10, height * 4 // 5)]:
            expect(max(picture[y][x]) < 110, f"{name} at {x},{y}: {picture[y][x]} (the bare scene shows)")
    play = pictures[shots[-1]][height * 6 // 10][width // 4]
    expect(play[1] > play[0] + 60, f"the home screen's Play button at last: {play}")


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
    analytics_of_a_won_level(events, complete[0])
    sounds_of_a_won_level(events, complete[0])


def sounds_of_a_won_level(events, complete):
    """The launch, the ball's first hit and the win are heard, each when it happens."""
    heard = [e["clip"] for e in of(events, "sound")]
    expect(heard[:1] == ["music"], f"the music starts under the home screen, heard {heard[:3]}")
    expect("launch" in heard and "hit" in heard[heard.index("launch"):], "the launch, then a hit")
    win = [e for e in of(events, "sound") if e["clip"] == "win"]
    expect(win and win[0]["t"] == complete["t"], "the win jingle as the level completes")
    expect(all(e["source"] for e in of(events, "sound")), "every sound names its source")
    expect(not of(events, "log"), f"no warning or error: {of(events, 'log')[:2]}")


def sound_off(events):
    """The sound toggle turned off silences everything that follows, the level included."""
    heard = of(events, "sound")
    expect([e["clip"] for e in heard[:2]] == ["music", "click"], f"music and a click first, heard {heard[:2]}")
    settings = [e for e in of(events, "view_changed") if e["viewIn"] == 3][0]
    later = [e for e in heard if e["t"] > settings["t"]]
    expect(not later, f"nothing heard once the sound is off, heard {later[:3]}")
    expect(of(events, "level_begin") and of(events, "score")[-1]["current"] > 0, "the level played on")


def analytics_of_a_won_level(events, complete):
    properties = {e["key"]: e["value"] for e in of(events, "user_property")}
    expect(properties.get("environment") == "prod", "the login tells analytics the environment")
    expect("game_language" in properties and "difficulty_max" in properties, "the login's user properties")
    named = lambda name: [e for e in of(events, "analytics_event") if e["name"] == name]
    started = named("game_started")
    expect(started, "a game_started event")
    params = started[0]["params"]
    expect(params["level_index"] == 0 and params["level_id"] == "0", "level_index is a number, level_id a text")
    ended = [e for e in named("game_ended") if events.index(e) <= events.index(complete) + 1]
    expect(len(named("game_ended")) == 1 and ended, "one game_ended for the won level")


def level_lost_retried(events):
    failed = of(events, "level_failed")
    expect(len(failed) == 1, "one failure")
    expect(failed[0]["nbTry"] == 0, "the first try failed")
    games = [e for e in of(events, "analytics_event") if e["name"] in ("game_started", "game_ended")]
    expect([e["name"] for e in games][:2] == ["game_started", "game_started"],
           "a loss and its retry send two game_started and no game_ended between them")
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


def loss_video_watched(events):
    """A continue paid by a watched video: no interstitial, and the next ball can be shot."""
    failed = of(events, "level_failed")
    expect(len(failed) == 1, "one failure")
    later = after(events, failed[0])
    expect([e["result"] for e in of(events, "end_game_result")] == ["Continue"], "one Continue result")
    expect(not of(later, "interstitial_request"), "no interstitial after a watched video")
    expect(any(e["operation"] == "ShowRewarded" for e in of(later, "ad_call")), "the network showed the video")
    result = of(events, "end_game_result")[0]
    begun = of(after(events, result), "level_begin")
    expect(begun and begun[0]["levelIndex"] == 0, "back on the board, the same level goes on")
    shot = [e for e in after(events, begun[0]) if e["type"] in ("score", "level_progress")]
    expect(shot, "the next ball is shot")
    expect(not of(later, "level_initialized"), "no new level after a continue")


def loss_video_not_watched(events):
    """A closed video or one the network could not fill ends the loss like the timer."""
    failed = of(events, "level_failed")
    expect(len(failed) == 1, "one failure")
    later = after(events, failed[0])
    expect(len(of(later, "rewarded_request")) == 1, "the video was asked for")
    ended = of(later, "rewarded_ended")
    expect(len(ended) == 1 and not ended[0]["hasReward"], "the video paid nothing")
    expect([e["result"] for e in of(events, "end_game_result")] == ["Lost"], "one Lost result")
    expect(len(of(later, "interstitial_request")) == 1, "an interstitial is requested")
    retry = of(later, "level_initialized")
    expect(retry and retry[0]["levelIndex"] == 0 and retry[0]["nbTry"] == 1, "the same level again")


def win_doubled(events):
    """A doubled win pays the level credits once, then the next level begins once, from its first try."""
    complete = of(events, "level_complete")
    expect(len(complete) == 1 and complete[0]["levelIndex"] == 0, "level 0 completed once")
    credits = [e["count"] for e in of(events, "level_credits") if events.index(e) < events.index(complete[0])]
    earned = credits[-1] if credits else 0
    expect(earned > 0, "credits earned in the level")
    later = after(events, complete[0])
    paid = [e for e in of(later, "credit_movement") if e["reason"] == "RewardedVideo"]
    expect(len(paid) == 1 and paid[0]["amount"] == earned, f"one payment of {earned}, got {paid}")
    expect([e["result"] for e in of(events, "end_game_result")] == ["Won"], "one Won result")
    expect(not of(later, "interstitial_request"), "no interstitial after a watched video")
    begins = of(later, "level_begin")
    expect(len(begins) == 1 and begins[0]["levelIndex"] == 1 and begins[0]["nbTry"] == 0,
           f"one begin, of level 1 on its first try: {begins}")
    started = [e for e in of(later, "analytics_event") if e["name"] == "game_started"]
    expect(len(started) == 1 and started[0]["params"]["level_index"] == 1, "one game_started, for level 1")
    return paid[0]["newStock"]


def win_plain(events):
    """A plain win asks for an interstitial; the network shows one only as the pacing allows."""
    expect([e["result"] for e in of(events, "end_game_result")] == ["Won"], "one Won result")
    expect(len(of(events, "interstitial_request")) == 1, "an interstitial is requested")
    expect(not [e for e in of(events, "credit_movement") if e["reason"] == "RewardedVideo"], "no video paid")
    # The first level is below the pacing's minimum progression (3): the ask shows nothing.
    shows = [e for e in of(events, "ad_call") if e["operation"] == "ShowInterstitial"]
    expect(not shows, f"no interstitial shown below the minimum progression, got {shows}")
    expect(not [e for e in of(events, "ad_event") if e["format"] == "interstitial" and e["event"] == "shown"],
           "no interstitial on screen")


def settings_back(events):
    changes = [(e["viewIn"], e["viewOut"]) for e in of(events, "view_changed")]
    expect(changes[1:] == [(3, 0), (0, 3), (3, 0), (0, 3)], f"home, settings and back twice, got {changes}")
    actions = [e["action"] for e in of(events, "view_changed")][1:]
    expect(actions[1] == "Back" and actions[3] == "Back", f"back actions, got {actions}")


def pause_resume(events):
    changes = [(e["viewIn"], e["viewOut"]) for e in of(events, "view_changed")][1:]
    expect(changes == [(1, 0), (9, 1), (3, 9), (9, 3), (1, 9), (9, 1), (0, 9)],
           f"board, pause, settings, pause, board, pause by the back key, home; got {changes}")
    expect(len(of(events, "level_begin")) == 1, "resuming goes on with the level, no new try")
    views = of(events, "view_changed")
    paused, resumed = views[2], views[5]
    expect(paused["t"] == resumed["t"], f"game time stands still while paused: {paused['t']} {resumed['t']}")
    expect(resumed["frame"] - paused["frame"] > 200, "the pause lasted frames")
    expect([e for e in after(events, resumed) if e["type"] == "score"], "the level goes on after resuming")


def daily_bonus(events):
    """From a fresh start the bonus waits its timing; then entering the home screen presents its
    popup, which pays each step once; a watched video doubles it once, a closed one pays nothing."""
    with open(os.path.join(HERE, "..", "..", "content", "config", "default-remote-config.json")) as f:
        amounts = json.load(f)["dailyBonusConfig"]["amounts"]
    popups = [e for e in of(events, "view_changed") if e["viewIn"] == 4]
    expect(len(popups) == 2 and all(e["viewOut"] == 0 for e in popups), f"two popups over home, got {popups}")
    expect(of(events, "view_changed")[1]["viewIn"] == 3, "no popup before the clock moved past the timing")
    moves = [(e["reason"], e["amount"]) for e in of(events, "credit_movement")]
    expect(moves == [("DailyBonus", amounts[0]), ("RewardedVideo", amounts[0]), ("DailyBonus", amounts[1])],
           f"the first step, doubled once, then the second step alone, got {moves}")
    grants = [e for e in of(events, "credit_movement") if e["reason"] == "DailyBonus"]
    expect([g["t"] for g in grants] == [p["t"] for p in popups], "each grant as its popup shows")
    requests = of(events, "rewarded_request")
    expect([(r["source"], r["overrideAmount"]) for r in requests] ==
           [("DailyBonusDouble", amounts[0]), ("DailyBonusDouble", amounts[1])], f"videos asked: {requests}")
    expect([e["hasReward"] for e in of(events, "rewarded_ended")] == [True, False], "watched, then closed")
    closed = [e for e in of(events, "view_changed") if e["viewOut"] == 4]
    expect(len(closed) == 2 and all(e["viewIn"] == 0 for e in closed), "each video's end closes the popup")
    expect(not of(events, "log"), f"no warning or error: {of(events, 'log')[:2]}")


def bad_layout(varnel, data_dir):
    """A refused views.json stops the start with one error naming the file and the member."""
    content = os.path.join(HERE, "..", "..", "content")
    work = data_dir + "-content"
    with open(os.path.join(content, "ui", "layout", "views.json")) as f:
        layout = f.read()
    anchor = '"anchor": [0.5, 0.735]'
    corruptions = [
        ("empty", "", "views.json: "),
        ("truncated", layout[:len(layout) // 2], "views.json: "),
        ("unknown display", layout.replace('"display": "score"', '"display": "scores"', 1),
         "views.json: views[1].elements[2].display: unknown display"),
        ("anchor a text", layout.replace(anchor, '"anchor": "top"', 1), "views.json: views[0].elements[0].anchor"),
        ("misspelt member", layout.replace('"fontSize"', '"fontsize"', 1), "views.json: views[0].elements[0].fontsize"),
    ]
    expect(anchor in layout, "the authored layout still has the anchor the check corrupts")
    for name, text, message in corruptions:
        shutil.rmtree(work, ignore_errors=True)
        shutil.copytree(content, work)
        with open(os.path.join(work, "ui", "layout", "views.json"), "w") as f:
            f.write(text)
        for mode in (["--script", os.path.join(HERE, "scripts", "level_won.json"), "--events", "-"],
                     ["--autoplay", "2", "--fast"]):
            shutil.rmtree(data_dir, ignore_errors=True)
            proc = subprocess.run([varnel, "--headless", *mode, "--data-dir", data_dir, "--content", work],
                                  capture_output=True, text=True, timeout=120)
            where = f"{name}, {mode[0]}"
            expect(proc.returncode == 1, f"{where}: exit code {proc.returncode}, expected 1: {proc.stderr}")
            lines = proc.stderr.strip().splitlines()
            expect(len(lines) == 1 and message in lines[0], f"{where}: one error naming {message!r}, got {lines}")
    shutil.rmtree(work, ignore_errors=True)


def settings_toggles_stored(data_dir):
    """One tap on each settings toggle switches sound and vibration off, and the choice is stored."""
    with sqlite3.connect(os.path.join(data_dir, "preferences.db")) as db:
        stored = dict(db.execute("SELECT key, value FROM preferences WHERE key LIKE 'Toggle%'"))
    expect(stored == {"ToggleSound": 1, "ToggleVibration": 1}, f"both toggles switched off, got {stored}")


def notifications_rescheduled_in_german(data_dir):
    """A language change schedules the German reminders in place of the English ones: the schedule
    file and the recorded ids hold exactly the default configuration's German set."""
    with open(os.path.join(HERE, "..", "..", "content", "config", "default-remote-config.json")) as f:
        config = json.load(f)["localNotificationConfig"]
    german = config["de"]["schedule"]
    with open(os.path.join(data_dir, "local_notifications.json")) as f:
        scheduled = json.load(f)["notifications"]
    # The daily bonus's own reminder (id 100) is scheduled beside them, for the bonus's next time.
    bonus = [n for n in scheduled if n["id"] == 100]
    expect(len(bonus) == 1, f"one daily bonus reminder, got {bonus}")
    scheduled = [n for n in scheduled if n["id"] != 100]
    expect([(n["id"], n["text"], n["timing"], n["ttl"]) for n in scheduled] ==
           [(n["id"], n["text"], n["timing"], n["ttl"]) for n in german],
           f"the German schedules, got {scheduled}")
    expect(all(n["due"].endswith("Z") and n["until"].endswith("Z") for n in scheduled), "times in UTC")
    expect(not os.path.exists(os.path.join(data_dir, "local_notifications.json.tmp")), "no file left aside")
    with sqlite3.connect(os.path.join(data_dir, "preferences.db")) as db:
        sent = db.execute("SELECT value FROM preferences WHERE key = 'LocalNotificationSent'").fetchone()
    expect(sent == ("".join(f"{n['id']}," for n in german) + "100,",), f"the German ids recorded, got {sent}")


def aim_hold(events):
    """A drag that keeps its finger down aims without launching; the release launches and scores."""
    begun = of(events, "level_begin")[0]["t"]
    launches = [e["t"] for e in of(events, "sound") if e["clip"] == "launch"]
    # 1 s wait, the 0.3 s drag, then 2 s held: nothing leaves before the release.
    expect(len(launches) == 1 and launches[0] >= begun + 3.2, f"one launch, after the release: {launches}")
    expect(of(events, "score")[-1]["current"] > 0, "the released ball scores")


# Scripts that answer the editor's simulated video through its yes and no buttons.
EDITOR_ADS = ("--ads", "editor")
EXTRA = {"continue_after_loss": EDITOR_ADS}

SCENARIOS = {
    "level_won": (0, level_won),
    "level_lost_retried": (0, level_lost_retried),
    "continue_after_loss": (0, continue_after_loss),
    "loss_video_watched": (0, loss_video_watched),
    "loss_video_closed": (0, loss_video_not_watched),
    "loss_video_nofill": (0, loss_video_not_watched),
    "win_plain": (0, win_plain),
    "settings_back": (0, settings_back),
    "missing_element": (3, None),
    "wait_timeout": (4, None),
    "settings_toggles": (0, None),
    "notifications_language": (0, None),
    "sound_off": (0, sound_off),
    "daily_bonus": (0, daily_bonus),
    "pause_resume": (0, pause_resume),
    "aim_hold": (0, aim_hold),
}


def run_loading(varnel, script, data_dir, extra=()):
    """A run of loading/<script>.json on data_dir as it is (a fresh one only when it is missing)."""
    proc = subprocess.run([varnel, "--headless", "--script", os.path.join(HERE, "loading", script + ".json"),
                           "--events", "-", "--data-dir", data_dir, *extra], capture_output=True, text=True,
                          timeout=900)
    expect(proc.returncode == 0, f"{script}: exit code {proc.returncode}: {proc.stderr}")
    return [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]


def stored_consent(data_dir):
    with sqlite3.connect(os.path.join(data_dir, "preferences.db")) as db:
        return dict(db.execute("SELECT key, value FROM preferences WHERE key = 'GdprState'")).get("GdprState")


def analytics_log_matches(events, data_dir):
    """The analytics event log of the data directory holds what the run told analytics, in its order
    and with its types: every event with its parameters, every user property, and the user id."""
    with open(os.path.join(data_dir, "analytics.jsonl")) as f:
        logged = [json.loads(line) for line in f if line.strip()]
    expect([r["seq"] for r in logged] == list(range(1, len(logged) + 1)), "the log's records are numbered in order")
    told = [(e["name"], e["params"]) for e in of(events, "analytics_event")]
    kept = [(r["name"], r["parameters"]) for r in logged if r["type"] == "event"]
    expect(told and kept == told, f"the logged events are the events told, got {kept[:3]} .. for {told[:3]} ..")
    typed = lambda params: {k: type(v).__name__ for k, v in params.items()}
    expect([typed(p) for _, p in kept] == [typed(p) for _, p in told], "numbers stay numbers, texts texts")
    properties = [(e["key"], e["value"]) for e in of(events, "user_property")]
    expect([(r["key"], r["value"]) for r in logged if r["type"] == "user_property"] == properties,
           f"the logged user properties are the ones set, {properties[:3]} ..")
    expect(len([r for r in logged if r["type"] == "user_id"]) == 1, "the user id once")


def consent(varnel, data_dir):
    """A fresh data directory meets the consent panel on the loading screen: accepted, then the home
    screen and a won level; the next start skips the panel; a close stores what the configuration says."""
    shutil.rmtree(data_dir, ignore_errors=True)
    events = run_loading(varnel, "consent_accept_won", data_dir, ["--analytics-log"])
    analytics_log_matches(events, data_dir)
    answers = of(events, "consent")
    expect([(e["answer"], e["closed"]) for e in answers] == [("accept", False)], f"one accept, got {answers}")
    progress = of(events, "loading_progress")
    expect(progress and progress[0]["stage"] == "content" and progress[-1]["progress"] == 1.0,
           f"the game built in stages up to 1, got {progress[:1]} .. {progress[-1:]}")
    fills = [e["progress"] for e in progress]
    expect(fills == sorted(fills) and len(set(fills)) == len(fills), f"the bar only fills, got {fills}")
    expect(events.index(answers[0]) < events.index(progress[0]), "the answer comes before the load")
    shown = [e for e in of(events, "view_changed") if e["viewIn"] == 0]
    expect(shown and events.index(shown[0]) > events.index(progress[-1]), "the home screen after the load")
    expect(stored_consent(data_dir) == 1, "consent stored as accepted")
    level_won(events)
    again = run_loading(varnel, "consent_returning", data_dir)
    expect(not of(again, "consent"), "a returning player is not asked again")
    expect(of(again, "loading_progress")[-1]["progress"] == 1.0, "the returning start loads the game")
    shutil.rmtree(data_dir, ignore_errors=True)
    closed = run_loading(varnel, "consent_close", data_dir)
    expect([(e["answer"], e["closed"]) for e in of(closed, "consent")] == [("close", True)], "one close")
    with open(os.path.join(HERE, "..", "..", "content", "config", "application.json")) as f:
        close_is_accepted = json.load(f).get("gdprCloseIsAccepted", True)
    expect(stored_consent(data_dir) == (1 if close_is_accepted else -1), "the close stored as configured")
    gdpr = [e["value"] for e in of(closed, "user_property") if e["key"] == "gdpr"]
    expect(gdpr == ["Close" if close_is_accepted else "No"], f"analytics told the close, got {gdpr}")


def closed_by_the_desktop(varnel, data_dir):
    """In a window, a script's close takes the desktop's route (SDL_QUIT on the home screen after a
    won level, then, on the next start, the window's close event on the board mid-level): each run
    quits at once with exit code 0, the steps after the close never run, and what the runs stored
    is there for the next one."""
    os.makedirs(os.path.dirname(data_dir), exist_ok=True)
    shutil.rmtree(data_dir, ignore_errors=True)
    balance = None
    for script, route in [("quit_home", "Quit requested by the desktop"),
                          ("window_board", "Quit requested by the window")]:
        events_path = data_dir + "." + script + ".events"
        proc = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x1280x24", varnel, "--debug", "--script",
                               os.path.join(HERE, "scripts", "close", script + ".json"), "--events", events_path,
                               "--data-dir", data_dir], capture_output=True, text=True, timeout=900)
        expect(proc.returncode == 0, f"{script}: exit code {proc.returncode}: {proc.stderr}")
        with open(events_path) as lines:
            events = [json.loads(line) for line in lines if line.strip()]
        log = proc.stdout + proc.stderr
        expect("NotReachedAfterClose" not in log, f"{script}: a step after the close ran: {proc.stderr}")
        expect(not [e for e in of(events, "log") if e["level"] == "error"], f"{script}: no error line")
        expect(route in log, f"{script}: the log tells the route ({route}): {log[-2000:]}")
        expect("Shut down on the desktop's close: disposables disposed newest first, stores flushed" in log,
               f"{script}: the shutdown is logged")
        expect(log.index(route) < log.index("Shut down on the desktop's close"), f"{script}: the close, then the shutdown")
        if script == "quit_home":
            expect(of(events, "level_complete")[0]["levelIndex"] == 0, f"{script}: level 0 won")
            balance = of(events, "credit_movement")[-1]["newStock"]
        else:
            # The won level was stored by the closed run: this one is on level 1's board.
            expect(of(events, "level_begin")[-1]["levelIndex"] == 1, f"{script}: closed on level 1's board")
        # A headless run on the same data starts where the closed one left: the next level, the balance.
        resumed_script = data_dir + ".resumed.json"
        with open(resumed_script, "w") as out:
            json.dump({"seed": 3, "steps": [{"waitForText": "CreditBalance", "text": str(balance), "timeout": 5},
                                            {"tap": "ButtonPlay"}, {"waitFor": "level_begin", "timeout": 5}]}, out)
        proc = subprocess.run([varnel, "--headless", "--script", resumed_script, "--events", "-",
                               "--data-dir", data_dir], capture_output=True, text=True, timeout=900)
        # The balance the closed run left shows on the home screen (else exit code 4).
        expect(proc.returncode == 0, f"{script}: the next run's exit code {proc.returncode}: {proc.stderr}")
        resumed = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
        expect(of(resumed, "level_begin")[0]["levelIndex"] == 1, f"{script}: the next run plays level 1")
    # Headless there is no desktop to ask: the script is refused before it runs, naming the step.
    proc, events = run(varnel, os.path.join("close", "quit_home"), data_dir)
    expect(proc.returncode == 2 and ".close: needs a window" in proc.stderr,
           f"headless: exit code {proc.returncode}, expected 2: {proc.stderr}")
    expect(not events, "headless: nothing ran")


def main():
    varnel, scenario, data_dir = sys.argv[1:4]
    if scenario == "close":
        closed_by_the_desktop(varnel, data_dir)
        return
    if scenario == "consent":
        consent(varnel, data_dir)
        return
    if scenario == "deterministic":
        first = run(varnel, "level_won", data_dir)[0].stdout
        second = run(varnel, "level_won", data_dir)[0].stdout
        expect(first and first == second, "the same script and seed print the same events")
        return
    if scenario == "refused_script":
        # Scripts that cannot be read as written are refused before anything runs (scripts/refused/,
        # apart from the scripts that play), with the step and member named.
        for name, member in [("two_kinds", "steps[0]"), ("negative_timeout", "steps[1].timeout"),
                             ("unknown_member", "steps[0].timeout")]:
            proc, events = run(varnel, os.path.join("refused", name), data_dir)
            expect(proc.returncode == 2, f"{name}: exit code {proc.returncode}, expected 2: {proc.stderr}")
            expect(member in proc.stderr, f"{name}: the error names {member}: {proc.stderr}")
            expect(not events, f"{name}: nothing ran")
        return
    if scenario == "bad_layout":
        bad_layout(varnel, data_dir)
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
        proc = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x1280x24", varnel, *EDITOR_ADS, "--script",
                               os.path.join(HERE, "scripts", "screenshots.json"), "--events", "-",
                               "--data-dir", data_dir], capture_output=True, text=True, timeout=300, cwd=out_dir)
        expect(proc.returncode == 0, f"exit code {proc.returncode}: {proc.stderr}")
        for name in names:
            path = os.path.join(out_dir, name + ".png")
            expect(os.path.exists(path) and os.path.getsize(path) > 1000, f"{name}.png written")
        # The board is drawn: the light floor below the middle, the blue ground above the platform,
        # and pieces coloured apart from both in between.
        board = read_png(os.path.join(out_dir, "Gameboard.png"))
        height, width = len(board), len(board[0])
        floor = board[height * 3 // 4][width // 2]
        expect(min(floor) > 150 and max(floor) - min(floor) < 40, f"floor colour {floor}")
        ground = board[height // 5][width // 10]
        expect(ground[2] > ground[0] + 30, f"ground colour {ground}")
        pieces = sum(1 for row in board[height // 4:height * 2 // 3] for (r, g, b) in row if r > b + 40)
        expect(pieces > 200, f"{pieces} piece pixels")
        # The running score is written in white near the top, over the sky-blue ground.
        score = sum(1 for row in board[height * 11 // 100:height * 19 // 100]
                    for (r, g, b) in row[width * 2 // 5:width * 3 // 5] if min(r, g, b) > 230)
        expect(score > 80, f"{score} score text pixels")
        # The simulated video covers the failure screen: a near-black veil with its green watch button.
        rewarded = read_png(os.path.join(out_dir, "Rewarded.png"))
        corner = rewarded[height // 20][width // 20]
        expect(max(corner) < 30, f"video veil colour {corner}")
        watch = rewarded[height * 52 // 100][width * 3 // 10]
        expect(watch[1] > watch[0] + 60 and watch[1] > watch[2] + 40, f"watch button colour {watch}")
        failed = read_png(os.path.join(out_dir, "EndOfGameFailed.png"))
        expect(failed[height * 52 // 100][width * 3 // 10] != watch, "the failure screen differs from the video's")
        # A won level's end screen, from a second run: its congratulation in yellow near the top.
        won = os.path.join(out_dir, "EndOfGame.png")
        if os.path.exists(won):
            os.remove(won)
        shutil.rmtree(data_dir, ignore_errors=True)
        proc = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x1280x24", varnel, "--script",
                               os.path.join(HERE, "scripts", "screenshot_win.json"), "--events", "-",
                               "--data-dir", data_dir], capture_output=True, text=True, timeout=300, cwd=out_dir)
        expect(proc.returncode == 0, f"win run exit code {proc.returncode}: {proc.stderr}")
        expect(os.path.exists(won) and os.path.getsize(won) > 1000, "EndOfGame.png written")
        picture = read_png(won)
        title = sum(1 for row in picture[height * 20 // 100:height * 32 // 100]
                    for (r, g, b) in row if r > 200 and g > 160 and b < 110)
        expect(title > 500, f"{title} congratulation pixels")
        # A strike, from a third run: its yellow caption in the upper third of the board while it
        # plays, gone once its clip has ended.
        shots = ["StrikeCaption", "StrikeCaptionGone"]
        for name in shots:
            if os.path.exists(os.path.join(out_dir, name + ".png")):
                os.remove(os.path.join(out_dir, name + ".png"))
        shutil.rmtree(data_dir, ignore_errors=True)
        proc = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x1280x24", varnel, "--script",
                               os.path.join(HERE, "screenshots", "strike_caption.json"), "--events", "-",
                               "--data-dir", data_dir], capture_output=True, text=True, timeout=300, cwd=out_dir)
        expect(proc.returncode == 0, f"strike run exit code {proc.returncode}: {proc.stderr}")
        caption = {}
        for name in shots:
            path = os.path.join(out_dir, name + ".png")
            expect(os.path.exists(path) and os.path.getsize(path) > 1000, f"{name}.png written")
            picture = read_png(path)
            caption[name] = sum(1 for row in picture[height * 25 // 100:height * 35 // 100]
                                for (r, g, b) in row[width // 5:width * 4 // 5] if r > 200 and g > 160 and b < 110)
        expect(caption["StrikeCaption"] > 1500, f"{caption['StrikeCaption']} strike caption pixels")
        expect(caption["StrikeCaptionGone"] < 100, f"{caption['StrikeCaptionGone']} caption pixels after its clip")
        first_frames(varnel, out_dir, data_dir)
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
                "interstitials", "rewarded_watched", "credits_from_videos",
                "simulated_seconds", "wall_seconds", "rss_start_kb", "rss_end_kb"]
        expect(list(summary) == keys, f"summary keys {list(summary)}")
        expect(summary["levels"] == 20 and summary["won"] > 0, f"20 levels, some won: {summary}")
        expect(wall < 60, f"under a minute, took {wall:.1f} s")
        return
    if scenario == "win_doubled":
        proc, events = run(varnel, scenario, data_dir)
        expect(proc.returncode == 0, f"exit code {proc.returncode}: {proc.stderr}")
        balance = win_doubled(events)
        # The payment is kept: a new run on the same data starts from the balance it left.
        proc = subprocess.run([varnel, "--headless", "--script", os.path.join(HERE, "scripts", "level_won.json"),
                               "--events", "-", "--data-dir", data_dir], capture_output=True, text=True,
                              timeout=900)
        movements = of([json.loads(line) for line in proc.stdout.splitlines() if line.strip()], "credit_movement")
        expect(movements, f"the second run moves credits: {proc.stderr}")
        first = movements[0]
        expect(first["newStock"] - first["amount"] == balance, f"the balance {balance} is kept, got {first}")
        return
    code, check = SCENARIOS[scenario]
    proc, events = run(varnel, scenario, data_dir, EXTRA.get(scenario, ()))
    expect(proc.returncode == code, f"exit code {proc.returncode}, expected {code}: {proc.stderr}")
    if code != 0:
        expect(proc.stderr.strip(), "an error line")
    if check:
        check(events)
    if scenario == "settings_toggles":
        settings_toggles_stored(data_dir)
    if scenario == "notifications_language":
        notifications_rescheduled_in_german(data_dir)


if __name__ == "__main__":
    try:
        main()
    except AssertionError as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
