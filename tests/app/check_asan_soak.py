#!/usr/bin/env python3
"""A long bot run of the sanitized game: LeakSanitizer reports what a level leaves behind.

usage: check_asan_soak.py VARNEL OUT_DIR [LEVELS]
"""
import json
import os
import shutil
import subprocess
import sys


def main():
    varnel, out_dir = sys.argv[1], sys.argv[2]
    levels = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    data_dir = os.path.join(out_dir, "data")
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(out_dir, exist_ok=True)
    env = dict(os.environ)
    # Leaks are the point of this run, whatever the caller set.
    env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=1:" + env.get("ASAN_OPTIONS", "")
    proc = subprocess.run([varnel, "--headless", "--autoplay", str(levels), "--fast", "--seed", "3",
                           "--data-dir", data_dir], capture_output=True, text=True, env=env, timeout=1800)
    failures = []
    if proc.returncode != 0:
        failures.append(f"exit code {proc.returncode}")
    if "LeakSanitizer" in proc.stderr or "AddressSanitizer" in proc.stderr:
        failures.append("sanitizer report:\n" + proc.stderr[-4000:])
    try:
        summary = json.loads(proc.stdout)
        if summary.get("levels") != levels:
            failures.append(f"{levels} levels expected: {summary}")
    except json.JSONDecodeError:
        failures.append(f"no summary: {proc.stdout[-500:]}")
    if failures:
        print("FAILED: " + "\n".join(failures))
        return 1
    print(f"{levels} levels, no leak: {proc.stdout.strip()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
