#!/usr/bin/env bash
# Pictures of the game's screens for a review in a browser, without playing: each screen at
# 540x960, 1080x2340 and 1024x768, in English and German, written by the game's script runner in
# a window under a virtual X server, with an index page.
#   scripts/gallery.sh [build dir]     (default build/release; pictures under build/gallery/)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
varnel="$build/app/varnel"
out="$root/build/gallery"
[ -x "$varnel" ] || { echo "gallery: no game at $varnel (build it first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "gallery: xvfb-run is needed" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"

# name:device (none: the script's own 540x960 screen):width:height
sizes=("540x960::540:960" "1080x2340:tall-19.5x9:1080:2340" "1024x768:tablet-landscape:1024:768")
languages=(en de)

# Writes the two scripts of one size and language: the way to a won level, then a lost one. Drags
# are authored for 540x960 and scaled to the screen.
write_scripts() {
    python3 - "$@" <<'PY'
import json, sys
directory, width, height, language = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
def at(x, y):
    return [round(x * width / 540), round(y * height / 960)]
def drag(to_x, to_y, seconds, release=True):
    return {"drag": {"from": at(270, 600), "to": at(to_x, to_y), "seconds": seconds, "release": release}}
settings = [{"wait": 0.5}, {"tap": "ButtonSettings"}, {"wait": 1}]
if language == "de":
    settings += [{"tap": "ButtonDe"}, {"wait": 0.5}]
won = settings + [{"screenshot": "settings.png"}, {"key": "back"}, {"wait": 1}, {"screenshot": "home.png"},
                  {"tap": "ButtonPlay"}, {"waitFor": "level_begin", "timeout": 5}, {"wait": 1},
                  {"screenshot": "board.png"}, {"tap": "ButtonPause"}, {"wait": 1}, {"screenshot": "pause.png"},
                  {"key": "back"}, {"wait": 1}, drag(270, 300, 0.3, release=False), {"wait": 0.2},
                  {"screenshot": "aim.png"}, {"release": True}, {"waitFor": "score", "timeout": 10},
                  {"screenshot": "hit.png"}, {"wait": 0.3}, {"screenshot": "strike.png"}, {"wait": 6}]
for _ in range(3):
    won += [{"wait": 1}, drag(270, 300, 0.3), {"wait": 6}]
won += [{"waitFor": "level_complete", "timeout": 30}, {"wait": 1}, {"screenshot": "win.png"}]
lost = settings + [{"key": "back"}, {"wait": 0.5}, {"tap": "ButtonPlay"}, {"wait": 1.5}, drag(270, 500, 0.3),
                   {"wait": 11}]
for shot in range(5):
    lost += [drag(470, 600, 0.2), {"wait": 11}] if shot < 4 else [drag(470, 600, 0.2)]
lost += [{"waitFor": "level_failed", "timeout": 15}, {"wait": 1}, {"screenshot": "loss.png"}]
for name, steps in (("won", won), ("lost", lost)):
    with open(f"{directory}/{name}.json", "w") as f:
        json.dump({"screen": [540, 960], "seed": 3, "steps": steps}, f)
PY
}

shots=(home settings board pause aim hit strike win loss)
for size in "${sizes[@]}"; do
    IFS=: read -r name device width height <<<"$size"
    for language in "${languages[@]}"; do
        dir="$out/$name-$language"
        mkdir -p "$dir"
        write_scripts "$dir" "$width" "$height" "$language"
        # Each size and language plays in a virtual X server of its own, all at once.
        for run in won lost; do
            args=(--ads editor --script "$dir/$run.json" --events "$dir/$run.events" --data-dir "$dir/data-$run")
            [ -n "$device" ] && args+=(--device "$device")
            if ! (cd "$dir" && xvfb-run -a -s "-screen 0 2200x2400x24" "$varnel" "${args[@]}" \
                2>"$dir/$run.log"); then
                echo "gallery: $name $language $run failed, see $dir/$run.log" >&2
            fi
        done &
    done
done
wait

{
    echo '<!doctype html><meta charset="utf-8"><title>Varnel gallery</title>'
    echo '<style>body{font-family:sans-serif;background:#222;color:#eee}img{max-height:480px;margin:4px}'
    echo 'figure{display:inline-block;margin:6px}</style>'
    for size in "${sizes[@]}"; do
        IFS=: read -r name _ _ _ <<<"$size"
        for language in "${languages[@]}"; do
            echo "<h2>$name, $language</h2>"
            for shot in "${shots[@]}"; do
                file="$name-$language/$shot.png"
                if [ -f "$out/$file" ]; then
                    echo "<figure><a href=\"$file\"><img src=\"$file\"></a><figcaption>$shot</figcaption></figure>"
                else
                    echo "<figure><figcaption>$shot: not written</figcaption></figure>"
                fi
            done
        done
    done
} >"$out/index.html"
echo "gallery: $out/index.html"
