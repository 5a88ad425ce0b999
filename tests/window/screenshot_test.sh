#!/usr/bin/env bash
# lcfilter-screenshot as docs/testing.md runs it: a picture of the client area
# when the press succeeds; when it warns, the warnings on standard error,
# no picture and a failing status, at once; a usage error for a box or
# button the window does not have.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME EXPECTED_STATUS ARGS...: the tool, never for longer than a minute.
run() {
    local name=$1 want=$2; shift 2
    timeout 60 "$tool" "$@" >"$dir/out" 2>"$dir/err"
    status=$?
    [[ $status == 124 ]] && fail "$name: still running after a minute"
    [[ $status == "$want" ]] || fail "$name: exit $status, want $want: $(cat "$dir/err")"
}

run "a press that succeeds" 0 "$dir/ok.png" Command2 Text13=10 Text14=1 Text15=50
file "$dir/ok.png" | grep -q "PNG image data, 1272 x 766" || fail "the picture is not the 1272 x 766 client area"

run "a press that warns" 1 "$dir/warned.png" Command2 Text13=abc
for warning in "０．１ＭＨｚ以上再入力" "中心周波数より小さい値を再入力" "１Ω以上再入力"; do
    grep -qF "$warning" "$dir/err" || fail "the warning $warning is not on standard error"
done
[[ -e $dir/warned.png ]] && fail "a picture was written although the press warned"

run "an unknown button" 2 "$dir/x.png" Command9
run "an unknown box" 2 "$dir/x.png" Command2 Text66=1
run "no picture named" 2

run "a designer's window" 0 "$dir/designer.png" --designer coupled --size 1200x500 centreMhz=7.1 order=5
file "$dir/designer.png" | grep -q "PNG image data, 1200 x 500" || fail "the designer's picture is not 1200 x 500"
run "an input the designer lacks" 2 "$dir/x.png" --designer ladder noSuchInput=1
run "a designer that does not exist" 2 "$dir/x.png" --designer nosuch
run "a designer's circuits on a tab of 周波数特性" 0 "$dir/designer_tab.png" --designer coupled centreMhz=7.1 order=4 \
    --response-tab 調整 --size 900x600 tuningSteps=2
file "$dir/designer_tab.png" | grep -q "PNG image data, 900 x 600" || fail "the designer's tab is not 900 x 600"
run "a designer's tab not named" 2 "$dir/x.png" --designer coupled --response-tab

run "a tab of 周波数特性" 0 "$dir/tab.png" Command2 Text13=10 Text14=1 Text15=50 --response-tab 調整 --size 1000x700 \
    circuit=4 tuningSteps=3
file "$dir/tab.png" | grep -q "PNG image data, 1000 x 700" || fail "the tab's picture is not 1000 x 700"
run "a tab 周波数特性 lacks" 2 "$dir/x.png" Command2 Text13=10 Text14=1 Text15=50 --response-tab 無い
run "a list the tab lacks" 2 "$dir/x.png" Command2 Text13=10 Text14=1 Text15=50 --response-tab 調整 noSuchList=1

((failures == 0))
