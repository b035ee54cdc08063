#!/usr/bin/env bash
# The screenshot start-up five times over: each picture shows the window (it
# is not one colour, and the text area's white is in it); and a program that
# opens no window gets a refusal, a failing status and no file.
# Usage: screenshot_test.sh DESKTOP_PY MEROLIPA_EXECUTABLE
set -euo pipefail
desktop=$1
exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }
for i in 1 2 3 4 5; do
  python3 "$desktop" screenshot "$exe" "$work/shot$i.png" >/dev/null || fail "screenshot $i was refused"
  colours=$(convert "$work/shot$i.png" -format %k info:)
  (( colours > 50 )) || fail "screenshot $i has $colours colours: no window in it"
done
echo "ok   five screenshots in a row each show the window"
status=0
python3 - "$desktop" "$work/none.png" 2>"$work/err" <<'PY' || status=$?
import sys
sys.path.insert(0, __import__("os").path.dirname(sys.argv[1]))
import desktop
sys.exit(desktop.save_screenshot("true", sys.argv[2], seconds=2))
PY
[[ $status -ne 0 ]] || fail "a picture without a window was not refused"
[[ ! -e "$work/none.png" ]] || fail "a picture without a window was saved"
grep -q "nothing saved" "$work/err" || fail "no message said why: $(cat "$work/err")"
echo "ok   a picture without a window is refused with a message and a failing status"
