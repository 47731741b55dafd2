#!/usr/bin/env bash
# The launcher that a plain cmake --install adds: a desktop entry that passes
# desktop-file-validate and starts the installed program by its absolute path
# from its folder, and the icon in every hicolor size, all in the data folder
# above the program folder and nothing of it inside. The program folder is
# given a name with a blank, a dollar and a percent sign, which the entry
# must quote and escape.
#
# launcher_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/setup.sh installs it)"

data=$tmp/data
folder='/Stick $Pad 100%'
folder=$data$folder
"$cmake" --install "$build" --prefix "$folder" >/dev/null
"$cmake" --install "$build" --prefix "$tmp/program-only" --component stickpad >/dev/null

listing() { (cd "$1" && LC_ALL=C ls -A | sort); }
[ "$(listing "$folder")" = "$(listing "$tmp/program-only")" ] ||
  fail "the launcher put files into the program folder: $(listing "$folder" | tr '\n' ' ')"
[ "$(listing "$data" | tr '\n' ' ')" = "Stick \$Pad 100% applications icons " ] ||
  fail "the data folder holds [$(listing "$data" | tr '\n' ' ')]"

entry=$data/applications/stickpad.desktop
[ "$(listing "$data/applications")" = stickpad.desktop ] || fail "applications/ holds $(listing "$data/applications")"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
# In the key file \\ is one backslash; in Exec's quotes \$ is a dollar and %% a percent.
grep -qxF "Exec=\"$tmp/data/Stick \\\\\$Pad 100%%/stickpad\"" "$entry" || fail "Exec is wrong: $(grep ^Exec= "$entry")"
grep -qxF "Path=$folder" "$entry" || fail "Path is wrong: $(grep ^Path= "$entry")"
grep -qxF "Icon=stickpad" "$entry" || fail "Icon is wrong"
grep -qxF "Categories=Utility;" "$entry" || fail "Categories is wrong"
[ -x "$folder/stickpad" ] && [ -f "$folder/tackin.ico" ] || fail "Path does not hold the program and its icons"

for size in 16 32 48 64 128 256; do
  png=$data/icons/hicolor/${size}x${size}/apps/stickpad.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # The PNG signature, then IHDR: width and height as 32-bit big-endian numbers.
  [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the ${size}x${size} icon is no PNG"
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  [ $(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4)) = "$size" ] &&
    [ $(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4)) = "$size" ] || fail "the ${size}x${size} icon has another size"
done
[ "$(find "$data/icons" -type f | wc -l)" = 6 ] || fail "the icon theme holds more than the six sizes"
echo "the launcher is in $data"
