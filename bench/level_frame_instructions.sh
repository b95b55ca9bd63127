#!/bin/sh
# Instruction counts of each level's measured frames (bench_platform_level_frames) and of Box2D's
# step inside them, under callgrind. Prints one line a level: frame and step instructions a
# frame, their ratio, and for reference all of Box2D's own work in the frame (the step and the
# calls a level makes outside it, such as moving a body) with the frame's ratio to that.
# Levels run four at a time.
#   bench/level_frame_instructions.sh build/bench/bench_platform_level_frames [Level1Standing ...]
# MARKSMAN_LEVEL_FRAMES (default 300, the frames the timed bench measures) sets the frames measured
# a scene (three scenes a level).
set -eu
bench=$(realpath "$1")
shift
[ $# -gt 0 ] || set -- $("$bench" --benchmark_list_tests | sed 's|/.*||')
frames=${MARKSMAN_LEVEL_FRAMES:-300}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {  # $1 level bench name
    MARKSMAN_LEVEL_FRAMES=$frames valgrind --tool=callgrind --callgrind-out-file="$out/$1.out" \
        --toggle-collect='*measureLevelFrames*' "$bench" --benchmark_filter="^$1/" >/dev/null 2>&1
    callgrind_annotate --inclusive=yes --threshold=100 "$out/$1.out" 2>/dev/null >"$out/$1.txt"
    total=$(sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' "$out/$1.txt" | tr -d ,)
    step=$(grep -m1 ':b2World::Step(' "$out/$1.txt" | sed 's/^ *\([0-9,]*\) .*/\1/' | tr -d ,)
    box2d=$(callgrind_annotate --threshold=100 "$out/$1.out" 2>/dev/null | grep 'libbox2d\.so' |
        sed 's/^ *\([0-9,]*\) .*/\1/' | tr -d , | awk '{ s += $1 } END { print s + 0 }')
    awk -v n="$1" -v t="$total" -v s="${step:-0}" -v b="$box2d" -v f="$((frames * 3))" 'BEGIN {
        if (s > 0) printf "%-26s frame %9.0f  step %9.0f  ratio %.3f  box2d %9.0f  ratio %.3f\n", n, t / f, s / f, t / s, b / f, t / b;
        else printf "%-26s frame %9.0f  no step\n", n, t / f }' >"$out/$1.line"
}

running=0
for level in "$@"; do
    count "$level" &
    running=$((running + 1))
    if [ "$running" -ge 4 ]; then
        wait
        running=0
    fi
done
wait
for level in "$@"; do cat "$out/$level.line"; done
