#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, uses the installed programs, checks
# the installed desktop files, and removes the package again.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

cd "$build"
rm -f ranvelo_*.deb
cpack -G DEB >/dev/null
deb=$(ls "$PWD"/ranvelo_*.deb)
cleanup() { DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq ranvelo >/dev/null 2>&1 || true; }
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >/dev/null

# The batch calculator, installed.
got=$(/usr/bin/ranvelo-calc --no-header stamp 1,234,567 99999999999)
expected=$'1234567\t12000\t18000\t24000\t6000\t4800\t6000\n99999999999\t106020000\t159030000\t212040000\t53010000\t42408000\t42413000'
[ "$got" = "$expected" ] || { echo "ranvelo-calc printed: $got"; exit 1; }

# The desktop entry and the AppStream metainfo are valid.
desktop-file-validate /usr/share/applications/org.ranvelo.Ranvelo.desktop
appstreamcli validate --no-net --pedantic /usr/share/metainfo/org.ranvelo.Ranvelo.metainfo.xml >/dev/null \
  || appstreamcli validate --no-net /usr/share/metainfo/org.ranvelo.Ranvelo.metainfo.xml
[ -f /usr/share/ranvelo/help/ranvelo.html ]
# The web page, one file that computes on its own.
grep -q 'RanveloCore' /usr/share/ranvelo/web/ranvelo.html
[ -f /usr/share/icons/hicolor/48x48/apps/org.ranvelo.Ranvelo.png ]

# The installed program starts and maps its main window; closed as by the window's close
# button, it stores the window's position in the user's settings, not beside itself.
home=$(mktemp -d)
trap 'cleanup; rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/.config xvfb-run -a bash -c '
  /usr/bin/ranvelo & pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name "^Ranvelo" >/dev/null || { kill $pid; exit 1; }
  "$0" Ranvelo || { kill $pid; exit 1; }
  timeout 20 tail --pid=$pid -f /dev/null || { kill $pid; echo "ranvelo did not close"; exit 1; }' \
  "$build/tests/close_window"
[ ! -e /usr/bin/Ranvelo.ini ] || { echo "settings written into /usr/bin"; exit 1; }
tr -d '\r' <"$home/.config/Ranvelo/Ranvelo.ini" | grep -qx "form1.left=80" \
  || { echo "position not stored in $home/.config/Ranvelo/Ranvelo.ini"; exit 1; }
echo "package test passed"
