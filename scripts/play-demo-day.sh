#!/usr/bin/env bash
# Plays the sample's day on the real game, as a player does: the game built
# in Release runs on a copy of sample/ under Xvfb (Mesa's software renderer)
# with the dummy sound driver and a fresh save folder, and xdotool moves
# the pointer, clicks and holds keys. Points are given on the game's 800 x
# 600 virtual screen and scaled to the window; the menus' points come from
# the sample's menu XML, the walks are timed key holds from the day's start
# (the yard's and the town's cameras never turn, so a key walks one
# compass direction: in the yard Up south, Down north, Left east, Right
# west; in the town Up west, Down east, Left south, Right north). A walk
# to a town door stops short and steps on until the door's offer opens:
# the pace follows the frame rate, and below 10 frames a second (a busy
# machine) the game's clock falls behind the real one.
#
# Two runs, each stage printed with its result as it ends:
#   the demo profile (the menu's profile 3, which tools/Profile writes):
#     main menu, the yard, a customer on a chair, bed, the day's report,
#     the save; the next morning the town: the food store (a purchase),
#     the clothes shop (a garment bought), the academy (a book read), and
#     back to the yard;
#   a new game in profile 1: intro, the avatar's creation with a name
#     typed on the on-screen keyboard, the yard.
# A stage passes when the console shows its line (or, for a purchase, the
# money on the screen changes) and nothing since the stage before is a
# fault line ("***ERROR: ", "Failed to load", "Could not find Text",
# "Factory: could not create", "Datafile ... not found") on the console or
# in log.txt. Screenshots go to SHOTS as PNG.
#
# Not run by CI: it needs Xvfb and xdotool and takes about eight minutes.
# Usage: scripts/play-demo-day.sh [build folder, default build]
#        (the folder must hold App/fenhaven and tools/Profile/Profile)
# Environment: SHOTS (default <build folder>/play-demo-day).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(realpath "${1:-build}")
shots=$(realpath -m "${SHOTS:-$build/play-demo-day}")
game="$build/App/fenhaven"
profile="$build/tools/Profile/Profile"
for program in "$game" "$profile"; do
    [ -x "$program" ] || { echo "no $program: build the targets fenhaven and Profile first" >&2; exit 2; }
done
for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" > /dev/null || { echo "no $tool: run scripts/install-deps.sh" >&2; exit 2; }
done
mkdir -p "$shots"

work=$(mktemp -d)
xvfb=""
gamepid=""
trap '[ -n "$gamepid" ] && kill "$gamepid" 2> /dev/null; [ -n "$xvfb" ] && kill "$xvfb"; rm -rf "$work"' EXIT

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 display <&"$displayfd" || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

faults='\*\*\*ERROR: |Failed to load|Could not find Text|Factory: could not create|Datafile .* not found'
stage=0
failed=0
started=$SECONDS
console=""
checked=0   # the console's and the log's bytes already checked for faults
logchecked=0

# ---- the game ---------------------------------------------------------------

# Starts the game in a fresh copy of sample/ with its own save folder; the
# demo profile is written first unless the argument is "new".
start_game() {
    local run="$work/$1"
    mkdir -p "$run/home"
    cp -r "$root/sample" "$run/sample"
    export XDG_DATA_HOME="$run/home" XDG_CONFIG_HOME="$run/home"
    [ "$1" = new ] || "$profile" --slot 2 --if-empty > "$run/profile.txt" 2>&1
    console="$run/console.txt"
    log="$run/sample/log.txt"
    checked=0
    logchecked=0
    answered=0
    (cd "$run/sample" && exec "$game" > "$console" 2>&1) &
    gamepid=$!
    for _ in $(seq 150); do
        window=$(xdotool search --pid "$gamepid" 2> /dev/null | head -1)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { stage 1 "the game starts ($1)" "it opened no window"; return 1; }
    read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
}

stop_game() {
    kill "$gamepid" 2> /dev/null
    wait "$gamepid" 2> /dev/null
    gamepid=""
}

# ---- input, on the 800 x 600 virtual screen --------------------------------

px() { echo $(($1 * width / 800)); }
py() { echo $(($1 * height / 600)); }
# A click held as long as a player's (a slider's button steps while the
# button is down in a frame; an instant click can fall between frames).
click() {
    xdotool mousemove --window "$window" "$(px "$1")" "$(py "$2")" mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep "${3:-1}"
}
# The pointer out of the way, where no button lies.
park() { xdotool mousemove --window "$window" "$(px 795)" "$(py 595)"; }
press() {
    xdotool key --window "$window" "$1"
    sleep "${2:-1}"
}
# Holds a key for that many seconds (the avatar walks about 2 m a second);
# the pointer goes out of the way first, since the avatar stands still
# while it rests on the HUD (the context bar lies where Done was clicked).
hold() {
    park
    xdotool keydown --window "$window" "$1"
    sleep "$2"
    xdotool keyup --window "$window" "$1"
    sleep 0.3
}

# ---- what the player sees --------------------------------------------------

shot() {
    xwd -root -silent > "$work/$1.xwd" && python3 scripts/playday/xwd2png.py "$work/$1.xwd" "$shots/$1.png"
}
# A checksum of a virtual rectangle of the screen now.
glance() {
    xwd -root -silent > "$work/glance.xwd"
    python3 scripts/playday/xwd2png.py --crc "$work/glance.xwd" "$(px "$1")" "$(py "$2")" "$(px "$3")" "$(py "$4")"
}

# Waits until the console holds the text (fixed string) past the mark set
# by the last stage, at most that many seconds.
wait_for() {
    local text=$1 seconds=$2
    for _ in $(seq $((seconds * 5))); do
        tail -c +$((checked + 1)) "$console" | grep -aqF -- "$text" && return 0
        kill -0 "$gamepid" 2> /dev/null || return 1
        sleep 0.2
    done
    return 1
}

# Ends a stage: its result (the last command's status), the fault lines
# printed since the stage before, and the mark moved on.
stage() {
    local passed=$1 name=$2 why=${3:-}
    stage=$((stage + 1))
    local new
    new=$( (tail -c +$((checked + 1)) "$console"; [ -f "$log" ] && tail -c +$((logchecked + 1)) "$log") \
        | grep -aE "$faults" | head -3)
    checked=$(stat -c %s "$console")
    logchecked=$([ -f "$log" ] && stat -c %s "$log" || echo 0)
    [ -n "$new" ] && { passed=1; why="${why:+$why; }fault: $(echo "$new" | tr '\n' '|')"; }
    kill -0 "$gamepid" 2> /dev/null || { passed=1; why="${why:+$why; }the game ended"; }
    local result=passed
    [ "$passed" -eq 0 ] || { result="FAILED${why:+ ($why)}"; failed=$((failed + 1)); }
    printf 'stage %2d  %4ds  %-62s %s\n' "$stage" $((SECONDS - started)) "$name" "$result"
    return "$passed"
}

# A stage reached when the console shows its line.
expect() {
    local name=$1 text=$2 seconds=${3:-20}
    wait_for "$text" "$seconds"
    stage $? "$name" "no \"$text\" within ${seconds}s"
}

# A purchase: the rectangle (where the money shows) changes after the click.
expect_change() {
    local name=$1 before=$2 x=$3 y=$4 w=$5 h=$6
    sleep 1
    park
    sleep 0.5
    [ "$(glance "$x" "$y" "$w" "$h")" != "$before" ]
    stage $? "$name" "the money shown did not change"
}

# The first answer of a box: the message boxes ("big", two answers' room)
# hold it on the left, the report's and the save's ("small") in the middle.
answer_big() {
    click 310 336 "${1:-1.5}"
    answered=$((answered + 1))
}
answer_small() { click 400 328 "${1:-1.5}"; }

# Steps with the key until two presses of the action key (the context
# list opened, its first entry chosen) bring the console's line; at most
# that many steps of that many seconds.
reach() {
    local key=$1 step=$2 steps=$3 text=$4
    for _ in $(seq "$steps"); do
        press space 0.7
        press space 2.5
        tail -c +$((checked + 1)) "$console" | grep -aqF -- "$text" && return 0
        hold "$key" "$step"
    done
    return 1
}

# Answers every message box the game opened and the script has not (a
# click on the yard's ground would walk the avatar, so only so many).
close_boxes() {
    sleep 2
    while [ "$(grep -acF "Push Overlay GameState: MessageBoxState" "$console")" -gt "$answered" ]; do
        answer_big 2
    done
    park
}

# The start screens skipped by clicks, Play, and a profile slot.
to_profiles() {
    for _ in $(seq 120); do
        grep -aqF "LoadMenu: <MainMenu>" "$console" && break
        click 400 590 0.5
    done
    expect "start screens skipped by clicks -> MainMenu" "LoadMenu: <MainMenu>" 1 || return 1
    sleep 1.5
    click 400 332 1.5
    expect "Play -> ProfileMenu" "LoadMenu: <ProfileMenu>"
}

# ---- the demo day ----------------------------------------------------------

demo_day() {
    start_game demo || return 1
    to_profiles || return 1
    click 400 412 1.5
    expect "profile 3 (Demo) -> ProfileEditMenu" "LoadMenu: <ProfileEditMenu>" || return 1
    click 400 272
    expect "Continue -> the yard: CourtyardState::EndInit" "CourtyardState::EndInit" 60 || return 1
    park
    # The day's first customer is due from 8:26 to 8:50 (the clock runs 30
    # times faster than real time), then walks in from the town road.
    local yard=$SECONDS
    wait_for "NPC: a customer waits on chair" 180
    local waited=$((SECONDS - yard))
    [ "$waited" -le 120 ]
    stage $? "a customer sits on a chair within two real minutes (${waited}s)"
    sleep 4
    shot yard-customer

    # The bed stands in the practice's western half, south-west of the
    # day's start: south into the practice, then west to it.
    hold Up 2.6
    hold Right 1.2
    press space
    press space 2
    expect "walked to the bed: TriggerBed -> SleepConfirm" "LoadMenu: <SleepConfirm>" || return 1
    answer_big 3
    expect "SleepConfirm, Yes -> EndOfDayState (the day's report)" "LoadMenu: <EndOfDayState>" || return 1
    park
    sleep 1
    shot report
    answer_small 2
    expect "the report's OK -> SaveState: the profile written" "game saved" 20 || return 1
    answer_small 5
    shot next-morning
    close_boxes

    town
}

# The next morning: to the town gate (north-east of the day's start), its
# shops along one street, back through the street's western end. The walk
# pace changes with the frame rate, so a walk stops short of a door and
# steps on until the door's offer opens.
town() {
    hold Left 16.6
    hold Down 13.3
    expect "walked to the town gate -> CityState" "CityState::EndInit" 30 || return 1
    sleep 2
    # Along the line of the northern doors (3 m north of the street's
    # middle) the food store's door is 13 m west.
    hold Right 1.2
    hold Up 5
    reach Up 0.3 10 "LoadMenu: <CityShopMenuState>"
    stage $? "the food store's door -> CityShopMenuState" || return 1
    answer_big 2
    park
    shot food-store
    local money
    money=$(glance 590 300 130 30)
    click 607 534
    expect_change "the food store: one dog food bought" "$money" 590 300 130 30
    click 188 534 3
    expect "the food store's Done -> CityState" "CityState::EndInit" || return 1

    # The clothes shop's door is 60 m west, across the street.
    sleep 2
    hold Up 28
    hold Left 2.2
    reach Up 0.3 12 "SetGame: AvatarMenuState"
    stage $? "the clothes shop's door -> AvatarMenuState (mode shop)" || return 1
    answer_big 2
    expect "the clothes shop's menu" "LoadMenu: <AvatarMenuState_BuyClothesMenu>" || return 1
    park
    money=$(glance 10 380 300 30)
    click 248 186 1.5
    shot clothes-shop
    click 658 452
    expect_change "the clothes shop: the next top bought" "$money" 10 380 300 30
    click 658 532 5
    expect "the clothes shop's Done -> CityState" "CityState::EndInit" 30 || return 1

    # The academy's western study desk is 8 m back east, on the northern
    # doors' line; the shop gives the avatar back where it entered, within
    # 2 m of its door, so a line that misses the desk is searched again a
    # metre north, then a metre south.
    sleep 2
    hold Right 2.2
    hold Down 2
    local academy="LoadMenu: <AcademyMenuState>"
    reach Down 0.3 12 "$academy" || { hold Right 0.45 && reach Up 0.3 12 "$academy"; } \
        || { hold Left 0.9 && reach Down 0.3 12 "$academy"; }
    stage $? "the academy's desk -> AcademyMenuState" || return 1
    answer_big 2
    park
    shot academy
    local note
    note=$(glance 410 390 340 40)
    # Read, then Finish the book: the icon of the button on the right.
    click 524 532 2
    park
    shot academy-reading
    click 524 532 2
    expect_change "the academy: a book read to its end" "$note" 410 390 340 40
    click 188 534 3
    expect "the academy's Done -> CityState" "CityState::EndInit" || return 1

    # The way home at the street's western end, 36 m on.
    sleep 2
    hold Up 22
    expect "the street's western end -> CourtyardState" "CourtyardState::EndInit" 60
}

# ---- a new game ------------------------------------------------------------

new_game() {
    start_game new || return 1
    to_profiles || return 1
    click 400 192 3
    expect "the empty profile 1 -> IntroState" "SetGame: IntroState" || return 1
    sleep 2
    click 400 590 5
    expect "the intro skipped by a click -> the avatar's creation" "LoadMenu: <AvatarMenuState_CreatePlayerMenu>" 30 \
        || return 1
    park
    shot avatar-creation
    # Clear, then A, D, A on the keyboard's first row.
    for key in "506 566" "182 422" "326 422" "182 422"; do click $key 0.7; done
    shot avatar-name
    click 658 162 1.5
    click 658 242 3
    expect "Take this name, Start -> the new game saved" "game saved" 30 || return 1
    answer_small 5
    expect "the save's OK -> the yard: CourtyardState::EndInit" "CourtyardState::EndInit" 60 || return 1
    sleep 2
    shot new-game-yard
    close_boxes
    shot new-game-yard-open
    stage 0 "the yard's first boxes read and closed"
}

echo "play-demo-day: $game on a copy of $root/sample, screenshots in $shots"
demo_day
stop_game
new_game
stop_game
echo "play-demo-day: $stage stages, $failed failed"
[ "$failed" -eq 0 ]
