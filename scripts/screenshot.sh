#!/bin/sh
# Starts the viewer under Xvfb with the fixture fonts on its command line and
# writes a PNG of its window, in Japanese unless LOCALE says otherwise
# (en_US.UTF-8: the English window), whatever the machine's own locale.
#   scripts/screenshot.sh [OUT.png] [BUILD_DIR] [LOCALE]
# Needs xvfb (xvfb-run), x11-utils (xwininfo) and imagemagick (import).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshot.png}")
bin=$(realpath -m "${2:-$root/build}")/bin/dotbento
locale=${3:-ja_JP.UTF-8}
fixtures=$(realpath -m "${DOTBENTO_FIXTURE_DIR:-$root/../shared/fixtures/fontx}")
[ -x "$bin" ] || { echo "no viewer at $bin; build first" >&2; exit 1; }
[ -d "$fixtures" ] || { echo "no fixture fonts at $fixtures" >&2; exit 1; }

# The last font of each kind on the line is the one selected: end on the
# 16-dot pair, whose text looks like a real LCD's.
set --
for f in "$fixtures"/*.[Ff][Nn][Tt]; do
  case $(basename "$f") in ILGZ16XB.FNT | ILGH16XB.FNT) ;; *) set -- "$@" "$f" ;; esac
done
set -- "$@" "$fixtures/ILGZ16XB.FNT" "$fixtures/ILGH16XB.FNT"

# Fonts a first start converts go into a folder of this run, not the user's.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data"
export DOTBENTO_SHOT_OUT="$out" DOTBENTO_SHOT_BIN="$bin" DOTBENTO_SHOT_LOCALE="$locale"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  env LANG="$DOTBENTO_SHOT_LOCALE" LC_ALL= LC_MESSAGES= LANGUAGE= "$DOTBENTO_SHOT_BIN" "$@" &
  pid=$!
  tries=0
  until xwininfo -root -tree | grep -q "Dotbento  V"; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { kill $pid; echo "the window did not appear" >&2; exit 1; }
    sleep 0.1
  done
  sleep 1
  win=$(xwininfo -root -tree | grep "Dotbento  V" | head -n 1 | awk "{print \$1}")
  import -window "$win" "$DOTBENTO_SHOT_OUT"
  kill $pid
  wait $pid 2>/dev/null || true
' sh "$@"
echo "$out"
