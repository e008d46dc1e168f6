#!/usr/bin/env bash
# Memory checks, offscreen: every test program under valgrind memcheck (no
# definite leak and no invalid access may be reported), then the viewer's
# peak memory (max RSS) with no settings, and with 1,000 fonts listed and a
# full LCD (the 8x16 and 16x16 fixture fonts, text past both layout limits).
#   scripts/memory.sh
# Prints one line per test program and the two peak figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
export QT_QPA_PLATFORM=offscreen
fixtures=$(realpath -m "${DOTBENTO_FIXTURE_DIR:-../shared/fixtures/fontx}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== valgrind memcheck (definite leaks and invalid accesses are errors)"
vg=(valgrind --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=9)
[ -f tests/valgrind.supp ] && vg+=(--suppressions=tests/valgrind.supp)
names=()
pids=()
for t in build/bin/test_*; do
  name=$(basename "$t")
  args=()
  opts=()
  if "$t" --gtest_list_tests >/dev/null 2>&1; then
    # The 20 MB text takes minutes under valgrind; it runs under ASan instead.
    args=(--gtest_filter=-*20_mb*)
  fi
  # The command-line tests run the renderer: check those processes too.
  [ "$name" = test_cli ] && opts=(--trace-children=yes)
  "${vg[@]}" "${opts[@]}" --log-file="$work/$name.%p.vg" "$t" "${args[@]}" \
    >"$work/$name.out" 2>&1 &
  names+=("$name")
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  rc=0
  wait "${pids[$i]}" || rc=$?
  errors=$(cat "$work/$name".*.vg | sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' |
    awk '{s += $1} END {print s + 0}')
  lost=$(cat "$work/$name".*.vg | sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' |
    tr -d , | awk '{s += $1} END {print s + 0}')
  printf '%-18s exit %-2s errors %-3s definitely lost %s bytes\n' "$name" "$rc" "$errors" "$lost"
  if [ "$rc" -ne 0 ] || [ "$errors" -ne 0 ]; then
    failed=1
    cat "$work/$name".*.vg >&2
  fi
done

echo "== peak memory of the viewer, offscreen"
[ -d "$fixtures" ] || { echo "no fixture fonts at $fixtures" >&2; exit 1; }
# A copy of the viewer in a folder of its own: its settings file lies beside it.
peak() { # FOLDER: the viewer started from FOLDER, stopped once it has settled
  cp build/bin/dotbento "$1/dotbento"
  /usr/bin/time -v -o "$work/time" timeout -s TERM 4 "$1/dotbento" >/dev/null 2>&1 || true
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time"
}
mkdir -p "$work/empty" "$work/full/fonts"
full=$work/full
# 1,000 entries: 500 names for each of the two fixture fonts.
{
  for list in ank:ILGH16XB.FNT kanji:ILGZ16XB.FNT; do
    echo "[${list%%:*}_list]"
    echo "count=500"
    for i in $(seq 0 499); do
      ln -s "$fixtures/${list#*:}" "$full/fonts/${list%%:*}$i.fnt"
      echo "$i=#$full/fonts/${list%%:*}$i.fnt"
    done
  done
  echo "[property]"
  echo "selIdx_Ank=0"
  echo "selIdx_Kanji=0"
  echo "view_text_fname=$full/text.txt"
} | sed 's/$/\r/' >"$full/dotbento.ini"
# 40 lines of 448 dots in Shift-JIS (温度23.8℃漢字 four times): past 360 and 300.
line='\x89\xb7\x93\x7823.8\x81\x8e\x8a\xbf\x8e\x9a'
for i in $(seq 40); do printf "$line$line$line$line\r\n"; done >"$full/text.txt"
base=$(peak "$work/empty")
loaded=$(peak "$full")
echo "no settings:                     max RSS ${base} kB"
echo "1,000 fonts listed and full LCD: max RSS ${loaded} kB (+$((loaded - base)) kB)"
exit "$failed"
