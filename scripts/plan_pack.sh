#!/usr/bin/env bash
# Plans the shipped pack and finds a seed for each of its levels: writes
# assets/levels/pack.txt (one `generate` line per level, in play order) and makes every
# level into assets/levels, JOBS at a time (default one per core). The plan, per stretch of
# ten levels, is in docs/levels.md ("The plan"): a band that rises in a saw-tooth, one new
# thing at a time on an easy level, shapes from level 8 and mostly shapes late on.
# A line tries the seeds N, N + 1000, ... (N its level number) until one makes a level in
# its band, up to ten, then the same without the extra tubes and blocks.
# Afterwards run scripts/make_levels.sh, which remakes the files from pack.txt alone.
#
#   [JOBS=N] [LEVELS=300] scripts/plan_pack.sh [TOOL]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/release/bin/carpool-tool}
jobs=${JOBS:-$(nproc)}
count=${LEVELS:-300}
levels=assets/levels
mapfile -t shapes < <(ls assets/levels/shapes | sed 's/\.txt$//')
# Shapes with tubes drawn in them wait until tubes in pictures are taught (level 35).
is_tube_shape() { grep -q t "assets/levels/shapes/$1.txt"; }
cars_of() { grep -v '^#' "assets/levels/shapes/$1.txt" | tr -cd o | wc -c; }
width_of() { grep -v '^#' "assets/levels/shapes/$1.txt" | head -n 1 | tr -d '\n' | wc -c; }
# What a phone can tap: at 390 x 844 pt, touches with an error of 1.5 mm pick the car meant
# in 95 % of taps up to 7 columns of a filled grid (7 x 8: 95.6 %; 8 x 8: 93-95 %) and on
# pictures up to 8 columns, whose holes leave the cars room (`carpool-tool pick --accuracy`).
kWidestGrid=7
kTallestGrid=8
kWidestPicture=8

# A number from 0 to 999 that a level's number and a salt fix, so the plan is the same
# on every run.
pick() { echo $(( (($1 * 2654435761 + $2 * 40503 + 12345) >> 7) % 1000 )); }

name_of() { if (($1 < 100)); then printf 'level%02d' "$1"; else printf 'level%d' "$1"; fi; }

# The band of level n: the stretch's base and the saw-tooth within it.
band_of() {
    local n=$1 d=$(( ($1 - 1) / 10 )) p=$(( ($1 - 1) % 10 ))
    local offsets=(-1 0 0 1 1 -1 0 1 1 2)
    local base=$(( 2 + d * 6 / 10 ))
    ((base > 8)) && base=8
    local band=$(( base + offsets[p] ))
    ((band < 2)) && band=2
    ((band > 10)) && band=10
    # From level 101 no breather lets a random tapper win more than a quarter of games.
    ((n > 100 && band < 8)) && band=8
    echo "$band"
}

slots_of() { if (($1 < 20)); then echo 3; elif (($1 < 30)); then echo 4; else echo 5; fi; }

# The teaching levels: each brings one new thing on an easy board.
taught() {
    case $1 in
        1) echo "--size 2x2 --colors 2 --difficulty 1" ;;
        2) echo "--size 4x3 --colors 2 --difficulty 1" ;;
        5) echo "--size 5x4 --colors 3 --blocks 2 --difficulty 2" ;;              # blocks
        8) echo "--shape heart --colors 3 --difficulty 2" ;;                       # pictures
        12) echo "--size 5x5 --colors 3 --tubes 1 --difficulty 2" ;;              # a tube
        16) echo "--size 5x6 --colors 4 --difficulty 2 --design stickman" ;;      # stick figures
        20) echo "--size 6x6 --colors 4 --blocks 2 --difficulty 2 --slots 4" ;;   # fourth slot
        24) echo "--size 6x6 --colors 4 --tubes 2 --difficulty 3 --slots 4" ;;    # several tubes
        30) echo "--size 6x7 --colors 5 --blocks 2 --difficulty 3 --slots 5" ;;   # fifth slot
        35) echo "--shape castle --colors 4 --difficulty 3 --slots 5" ;;          # a tube drawn in
        41) echo "--size 7x8 --colors 5 --blocks 4 --difficulty 3 --slots 5" ;;   # large boards
        45) echo "--shape spiral --colors 5 --difficulty 3 --slots 5" ;;          # walls of blocks
        51) echo "--size 7x8 --colors 8 --difficulty 4 --slots 5" ;;              # many colours
        61) echo "--shape fortress --colors 6 --tubes 2 --difficulty 4 --slots 5" ;; # tubes in a fort
        *) return 1 ;;
    esac
}

shape_turn=0
line_of() {
    local n=$1
    if args=$(taught "$n"); then
        echo "$(name_of "$n") $args"
        return
    fi
    local band slots colours tubes=0 blocks=0 design="" shaped=0 share
    band=$(band_of "$n")
    slots=$(slots_of "$n")
    if ((n < 8)); then share=0; elif ((n <= 40)); then share=400;
    elif ((n <= 100)); then share=600; else share=850; fi
    (( $(pick "$n" 1) < share )) && shaped=1
    # More colours as the pack goes on; eight and nine once many colours are taught.
    colours=$(( 3 + (n - 1) / 20 + $(pick "$n" 2) % 2 ))
    if ((n < 51)); then ((colours > 6)) && colours=6; else ((colours > 9)) && colours=9; fi
    if ((n >= 12 && n < 24)); then (( $(pick "$n" 3) % 3 == 0 )) && tubes=1;
    elif ((n >= 24 && n < 61)); then tubes=$(( $(pick "$n" 3) % 3 ));
    elif ((n >= 61)); then tubes=$(( $(pick "$n" 3) % 4 )); fi
    ((n >= 16 && $(pick "$n" 4) % 3 == 0)) && design=" --design stickman"
    if ((shaped)); then
        local shape cars
        while :; do
            shape=${shapes[$(( (shape_turn * 37 + n) % ${#shapes[@]} ))]}
            shape_turn=$((shape_turn + 1))
            if ((n < 35)) && is_tube_shape "$shape"; then continue; fi
            if (( $(width_of "$shape") > kWidestPicture )); then continue; fi
            break
        done
        cars=$(cars_of "$shape")
        ((colours > cars / 4)) && colours=$(( cars / 4 ))
        ((tubes > 2)) && tubes=2
        ((n >= 45 && $(pick "$n" 5) % 3 == 0)) && blocks=2
        echo "$(name_of "$n") --shape $shape --colors $colours --tubes $tubes --blocks $blocks --difficulty $band --slots $slots$design"
    else
        local w h
        w=$(( 4 + (n - 1) / 12 ))
        ((w > kWidestGrid - 1)) && w=$((kWidestGrid - 1))
        w=$(( w + $(pick "$n" 6) % 2 ))
        h=$(( w + $(pick "$n" 7) % 2 ))
        ((h > kTallestGrid)) && h=$kTallestGrid
        ((n >= 5)) && blocks=$(( 2 * ($(pick "$n" 8) % 3) ))
        echo "$(name_of "$n") --size ${w}x${h} --colors $colours --tubes $tubes --blocks $blocks --difficulty $band --slots $slots$design"
    fi
}

plan=$(for ((n = 1; n <= count; n++)); do line_of "$n"; done)

# Each line: the first of its seeds that makes a level in its band.
export tool levels
find_seed() {
    local name=$1
    shift
    local args=("$@") seed
    # Seeds start at the level's number, so two lines alike still make two levels; the
    # teaching levels keep seed 1.
    local first=$(( 10#${name#level} ))
    ((first <= 2)) && first=1
    # When no seed finds one, the picture alone: its blocks and tubes without extra ones
    # (those may wall its cars in, or leave no order for the band).
    local bare
    read -ra bare <<<"$(echo "$*" | sed -E 's/--tubes [0-9]+/--tubes 0/; s/--blocks [0-9]+/--blocks 0/')"
    for try in args bare; do
        local -n words=$try
        for ((k = 0; k < 10; k++)); do
            seed=$(( first + 1000 * k ))
            if "$tool" generate --seed "$seed" "${words[@]}" --force --name "$name" -o "$levels" \
                >/dev/null 2>&1; then
                echo "$name --seed $seed ${words[*]}"
                return 0
            fi
        done
    done
    echo "plan_pack: no seed makes $name $*" >&2
    echo "$name FAILED $*"
}
export -f find_seed
rm -f "$levels"/level*.json "$levels"/level*_bottom.png "$levels"/level*_top.png
found=$(printf '%s\n' "$plan" | xargs -d '\n' -P "$jobs" -I{} bash -c 'find_seed $1' _ {})
{
    echo "# The shipped levels, one per line in play order: the file name, then the arguments of"
    echo "# carpool-tool generate that make it (scripts/make_levels.sh runs them). Planned by"
    echo "# scripts/plan_pack.sh (docs/levels.md, \"The plan\"). --slots is the slots open at the"
    echo "# line's level number in assets/scenes/game.json: 3 up to level 19, 4 from level 20,"
    echo "# 5 from level 30."
    printf '%s\n' "$plan" | while read -r name _; do
        printf '%s\n' "$found" | grep -m1 "^$name "
    done
} >"$levels/pack.txt"
sed -i "s/\"levelCount\": [0-9]*/\"levelCount\": $count/" assets/scenes/game.json
if grep -q FAILED "$levels/pack.txt"; then
    echo "plan_pack: some lines found no level; see pack.txt" >&2
    exit 1
fi
echo "planned $count levels into $levels/pack.txt"
