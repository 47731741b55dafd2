#!/usr/bin/env bash
# The program folder as cmake --install makes it: exactly the program's own
# files, every one of them finding its libraries beside itself (RUNPATH
# $ORIGIN) after the folder is copied elsewhere, nothing resolving into the
# build or source tree, and a second install leaving notes and stickpad.ini
# as they were.
#
# program_folder_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1 build=$(cd "$2" && pwd) source=$(cd "$3" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

installed=$tmp/installed
"$cmake" --install "$build" --prefix "$installed" --component stickpad >/dev/null

expected="libengine.so libplatform.so MSGTAP.VBX ROWPICK.VBX stickpad stickpad.hlp tackin.ico tackout.ico THREED.VBX"
actual=$(cd "$installed" && LC_ALL=C ls -A | sort -f | tr '\n' ' ' | sed 's/ $//')
[ "$actual" = "$expected" ] || fail "the folder holds [$actual], not [$expected]"

# A second install over a folder in use keeps the user's notes and settings.
printf 'first note' >"$installed/1"
printf '[Settings]\nTopFile= 1\n' >"$installed/stickpad.ini"
before=$(cd "$installed" && sha256sum 1 stickpad.ini)
"$cmake" --install "$build" --prefix "$installed" --component stickpad >/dev/null
[ "$(cd "$installed" && sha256sum 1 stickpad.ini)" = "$before" ] || fail "installing again changed the notes"
rm "$installed/1" "$installed/stickpad.ini"

moved=$tmp/elsewhere/Stick\ Pad
mkdir -p "$tmp/elsewhere"
cp -a "$installed" "$moved"
rm -rf "$installed"

for file in stickpad libengine.so libplatform.so ROWPICK.VBX MSGTAP.VBX THREED.VBX; do
  path=$moved/$file
  dynamic=$(readelf -d "$path")
  runpath=$(sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p' <<<"$dynamic")
  [ "$runpath" = '$ORIGIN' ] || fail "$file has RUNPATH [$runpath], not [\$ORIGIN]"
  ! grep -q '(RPATH)' <<<"$dynamic" || fail "$file carries an RPATH besides its RUNPATH"
  libraries=$(env -u LD_LIBRARY_PATH ldd "$path")
  ! grep -q 'not found' <<<"$libraries" || fail "$file misses a library: $(grep 'not found' <<<"$libraries")"
  ! grep -qF -e "$build" -e "$source" <<<"$libraries" || fail "$file resolves into the build tree: $libraries"
  for own in libplatform.so libengine.so; do
    if grep -q "^[[:space:]]*$own " <<<"$libraries"; then
      grep -qF "$own => $moved/$own" <<<"$libraries" || fail "$file finds $own elsewhere than beside itself: $libraries"
    fi
  done
done
# The program and the engine find the platform beside themselves.
# (ldd's answer is taken whole first: grep -q stops reading at its first match,
# and under pipefail the SIGPIPE that ldd may then get would fail the test.)
for file in stickpad libengine.so; do
  libraries=$(env -u LD_LIBRARY_PATH ldd "$moved/$file")
  grep -qF "libplatform.so => $moved/libplatform.so" <<<"$libraries" ||
    fail "$file does not load libplatform.so from its folder: $libraries"
done
# A control library binds to the platform of the program that loads it and
# does not name it: naming it would walk the platform's whole tree of
# libraries again at every load.
for file in ROWPICK.VBX MSGTAP.VBX THREED.VBX; do
  dynamic=$(readelf -d "$moved/$file")
  ! grep -qF 'Shared library: [libplatform.so]' <<<"$dynamic" || fail "$file names libplatform.so"
done
# The build folder's own files search only their folder as well: no empty
# entry (the current folder) and no absolute path.
for path in "$build"/bin/*; do
  [ -f "$path" ] && [ "$(head -c 4 "$path" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  runpath=$(readelf -d "$path" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  [ -z "$runpath" ] || [ "$runpath" = '$ORIGIN' ] || fail "$(basename "$path") in the build folder searches [$runpath]"
done
echo "the program folder works from $moved"
