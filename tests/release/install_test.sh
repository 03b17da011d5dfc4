#!/usr/bin/env bash
# Installs a build into a temporary prefix, moves the prefix elsewhere (an install is found
# relative to the program, wherever it lands), and plays level 1 with the installed game.
# The installed data is told apart from the source tree's by one changed value: the coins
# a win pays.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved

for file in bin/carpool bin/carpool-tool share/carpool/Resources/SettingsData.json \
  share/carpool/levels/level01.json share/carpool/fonts/DejaVuSans.png \
  share/applications/carpool.desktop share/icons/hicolor/48x48/apps/carpool.png \
  share/icons/hicolor/512x512/apps/carpool.png; do
  if [ ! -s "$prefix/$file" ]; then
    echo "not installed: $file"
    exit 1
  fi
done
grep -qx 'Exec=carpool' "$prefix/share/applications/carpool.desktop"
grep -qx 'Icon=carpool' "$prefix/share/applications/carpool.desktop"

scene=$prefix/share/carpool/scenes/game.json
sed -i 's/"coinEarnAmount": 10/"coinEarnAmount": 7/' "$scene"
grep -q '"coinEarnAmount": 7' "$scene"

cd /
out=$("$prefix/bin/carpool" --headless --data-dir "$work/data")
echo "$out"
if ! grep -q "^level 1 won in [1-9][0-9]* taps, coins 7$" <<<"$out"; then
  echo "the installed game did not win level 1 with the installed data"
  exit 1
fi
"$prefix/bin/carpool-tool" validate "$prefix/share/carpool/levels/level01.json" >/dev/null
echo "installed in a moved prefix: plays level 1 from its own data"
