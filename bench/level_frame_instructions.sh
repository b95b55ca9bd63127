#!/bin/sh
# Instruction counts of the levels' measured game frames (bench_platform_level_frames) under
# callgrind: one line a scene with the frames counted, a frame's instructions, Box2D's step inside
# it (its code, its C library calls and the game's contact callbacks) and their ratio, steps a
# frame, the step's clock reads for Box2D's profile, the game's callbacks from Box2D, and all of
# Box2D's own work in the frame (inside and outside the step, with its C library calls, without
# the callbacks) with the frame's ratio to that (bench/callgrind_level_frames.py says more).
# Every figure is divided by the frames the profile saw measured. Then the table of
# docs/frame-cost.md and where the frame goes in the scenes over 1.25 times their step.
#   bench/level_frame_instructions.sh build/bench/bench_platform_level_frames [Level1Standing ...]
# Without names: every scene in play, its worst case with every body awake and the level alone
# on a stage (65 scenes; 17 minutes on 8 cores at load 55 to 67). MARKSMAN_LEVEL_FRAMES caps the
# measured frames of each of a scene's three runs; JOBS (default 4) sets how many scenes run at
# once; PROFILES names a folder to keep the callgrind profiles in (callgrind_annotate reads them).
set -eu
here=$(dirname "$(realpath "$0")")
bench=$(realpath "$1")
shift
[ $# -gt 0 ] || set -- $("$bench" --benchmark_list_tests | sed 's|/.*||')
jobs=${JOBS:-4}
if [ -n "${PROFILES:-}" ]; then
    mkdir -p "$PROFILES"
    out=$(realpath "$PROFILES")
else
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi

count() {  # $1 scene's bench name
    valgrind --tool=callgrind --callgrind-out-file="$out/$1.out" --toggle-collect='*measureLevelFrames*' \
        "$bench" --benchmark_filter="^$1/" >"$out/$1.bench" 2>&1
    # The frames with a result screen or the achievement pop-up up, as the program counted them.
    shown=$(grep -o '\(result\|achievement\)_frames=[0-9]*' "$out/$1.bench" | tr '\n' ' ')
    # The steps a measured frame took, as the program counted them.
    steps=$(grep -o 'steps_per_frame=[0-9.]*' "$out/$1.bench" | head -n 1 | cut -d= -f2)
    echo "$(python3 "$here/callgrind_level_frames.py" "$1" "$out/$1.out" "$steps")  $shown" >"$out/$1.line"
}

running=0
for scene in "$@"; do
    count "$scene" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait
for scene in "$@"; do cat "$out/$scene.line"; done >"$out/lines"
cat "$out/lines"
echo
python3 "$here/callgrind_level_frames.py" --table <"$out/lines"
