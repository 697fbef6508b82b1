#!/usr/bin/env bash
# Pictures of every vehicle where the player chooses it: the car, bus and
# truck showrooms, the garage, the truck menu and the jeep picker of the level
# board, one sheet each in this folder. Needs a build with its benchmarks
# (make build) and Xvfb:  docs/screenshots/vehicles/take.sh [BUILD]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${1:-$root/build}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

# shoot NAME SCENE WxH, the playtest script on standard input
shoot() {
  cat > "$shots/$1.play"
  xvfb-run -a -s "-screen 0 1600x1400x24" "$build/bench/screenshot" "$2" "$shots/$1.png" \
    --resolution "$3" --play "$shots/$1.play" > /dev/null
}

showroom() {  # SCENE FAMILY ID-KEY COUNT
  for i in $(seq 0 $(($4 - 1))); do
    shoot "$2$i" "$1" 640x360 <<EOP
set-int FirstRun 3
set-int $2LevelNum 1
set-int $3 $i
set-int Cash 2150
scene $1
frames 2
click "/Canvas/LevelSelectMenu/Level 0"
frames 3
EOP
  done
}
showroom CarSelect Car CarID 5
showroom BusSelect Bus BusID 4
showroom TruckSelect Truck TruckID 3
for i in 0 1 2 3 4; do
  shoot "garage$i" Garage 640x360 <<EOP
set-int FirstRun 3
set-int Cash 1850
set-int CarID $i
scene Garage
frames 2
EOP
  { echo "set-int privacy 1"; echo "set-int Cash 2350"; echo "scene TruckMenu"; echo "wait 2"
    for _ in $(seq 1 $i); do echo "click /Canvas/Next"; echo "frames 1"; done
    echo "frames 2"; } | shoot "menu$i" TruckMenu 360x640
  shoot "jeep$i" LevelBoard 640x360 <<EOP
set-int FirstRun 3
set-int Cash 1700
set-int Jeep $i
scene LevelBoard
frames 2
click /Canvas/Packs/Pack1
click /Canvas/Packs/Next
frames 2
EOP
done

sheet() { /usr/bin/python3 "$here/sheet.py" "$here/$1.png" "$2" "${@:3}"; }
sheet showroom_cars 3 "$shots"/Car{0,1,2,3,4}.png
sheet showroom_buses 2 "$shots"/Bus{0,1,2,3}.png
sheet showroom_trucks 3 "$shots"/Truck{0,1,2}.png
sheet garage 3 "$shots"/garage{0,1,2,3,4}.png
sheet truck_menu 5 "$shots"/menu{0,1,2,3,4}.png
sheet jeep_picker 3 "$shots"/jeep{0,1,2,3,4}.png
echo "vehicles: sheets written in $here"
