#!/usr/bin/env bash
# Checks a .deb of the game on a fresh Debian 12: makes a minimal system (mmdebstrap, as
# root), installs the package there with apt as a player would (which brings only its
# declared dependencies and recommendations), plays level 1 headless with the installed game, runs it in a window on
# SDL's offscreen driver, prints both versions, then removes the package and checks that nothing of it is left.
#
#   packaging/check_deb.sh build/player/carpool_0.1.0_amd64.deb [WORK_DIR]
set -euo pipefail
deb=$(realpath "$1")
work=${2:-$(mktemp -d /tmp/carpool-deb-check.XXXXXX)}
mkdir -p "$work"
root=$work/bookworm
if [ ! -x "$root/usr/bin/apt-get" ]; then
  command -v mmdebstrap >/dev/null || { echo "needs mmdebstrap (apt-get install mmdebstrap)"; exit 2; }
  mmdebstrap --quiet --variant=apt --mode=root bookworm "$root" \
    "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
fi
cp "$deb" "$root/tmp/carpool.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A mount namespace of its own, so /proc (the game finds its data through /proc/self/exe)
# is mounted for this check only.
unshare --mount --pid --fork bash -euo pipefail -c '
  root=$1
  mount -t proc proc "$root/proc"
  chroot "$root" /bin/bash -euo pipefail -c "
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq /tmp/carpool.deb >/tmp/install.log
    echo \"installed: \$(dpkg-query -W -f=\"\\\${Package} \\\${Version}, depends on: \\\${Depends}\" carpool)\"
    carpool --version
    carpool-tool --version
    rm -rf /tmp/carpool-data
    cd / && carpool --headless --data-dir /tmp/carpool-data | tee /tmp/play.log
    grep -q \"^level 1 won in [1-9][0-9]* taps, coins 10\$\" /tmp/play.log
    # The window too, drawn offscreen with the GLES libraries the package brought.
    SDL_VIDEODRIVER=offscreen carpool --frames 30 --data-dir /tmp/carpool-window 2>/tmp/window.log
    if grep -q \"running headless instead\" /tmp/window.log; then
      cat /tmp/window.log; echo \"no window\"; exit 1
    fi
    echo \"30 frames in a window (offscreen)\"
    apt-get remove -y -qq --purge carpool >/dev/null
    if [ -e /usr/bin/carpool ] || [ -e /usr/share/carpool ] || [ -e /usr/share/applications/carpool.desktop ]; then
      echo \"files left after removal\"; exit 1
    fi
    echo \"removed, nothing left\"
  "
' _ "$root"
