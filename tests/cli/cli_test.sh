#!/usr/bin/env bash
# lcfilter-cli as a script would use it: output, exit status, usage.
set -u
cli=$1
failures=0
tab=$'\t'

expect() {  # name, expected status, expected stdout, command...
    local name=$1 status=$2 want=$3; shift 3
    local got rc
    got=$("$@" 2>/dev/null); rc=$?
    if [[ $rc != "$status" || $got != "$want" ]]; then
        echo "FAIL: $name (exit $rc, want $status)"; diff <(echo "$want") <(echo "$got") | head -20
        failures=$((failures + 1))
    fi
}

expect "constant-K worked example prints every write in order" 0 \
"Text17${tab}7.96
Text19${tab}3184.7
Text16${tab}31.8
Text18${tab}.08
Text30${tab}15.92
Text31${tab}15.92
Text32${tab}3184.7
Text33${tab}6369.4
Text34${tab}3184.7
Text35${tab}16.
Text36${tab}16.
Text38${tab}.0399
Text37${tab}.08
Text39${tab}.08
Text42${tab}318.5
Text43${tab}2866.2
Text44${tab}2866.2
Text45${tab}.08
Text46${tab}.08" "$cli" constant-k 10 1 50

expect "notch texts are read in the order of their boxes" 0 \
"Text5${tab}36.8
Text6${tab}6.9
Text7${tab}2.3
Text8${tab}110.3
Text10${tab}2758.
Text9${tab}.09
Text11${tab}9.
Text12${tab}11." "$cli" notch 10 1 2 50

expect "band-stop reads width, centre frequency, impedance" 0 \
"Text57${tab}.16
Text58${tab}7.96
Text59${tab}7.96
Text60${tab}1592.4
Text61${tab}31.8
Text62${tab}31.8" "$cli" band-stop 1 10 50

expect "the Gaussian calculator warns in its own order" 1 \
"０．１ＭＨｚ以上再入力
１Ω以上再入力
中心周波数より小さい値を再入力" "$cli" gaussian 0.1 1 50

for calc in butterworth chebyshev bessel gaussian; do
    lines=$("$cli" "$calc" 10 1 50 | wc -l)
    [[ $lines -gt 0 ]] || { echo "FAIL: $calc prints its results"; failures=$((failures + 1)); }
done

expect "texts are read as the window reads them" 0 "$("$cli" constant-k 10 1 50)" "$cli" constant-k "1 0MHz" "1" "&H32"
expect "empty texts read as 0 and fail the check" 1 \
"０．１ＭＨｚ以上再入力
中心周波数より小さい値を再入力
１Ω以上再入力" "$cli" constant-k "" "" ""
expect "an input that cannot be computed gives one warning" 1 "この値では計算できません。再入力" "$cli" constant-k 10 0 50
expect "unknown calculator is wrong usage" 2 "" "$cli" no-such-filter 1 2 3
expect "wrong number of texts is wrong usage" 2 "" "$cli" constant-k 10 1
expect "no arguments is wrong usage" 2 "" "$cli"

help=$("$cli" --help); rc=$?
if [[ $rc != 0 || $help != *"usage: lcfilter-cli CALC TEXT..."* || $help != *constant-k* ]]; then
    echo "FAIL: --help prints the usage and exits 0"; failures=$((failures + 1))
fi

if ((failures)); then echo "cli: $failures failed"; exit 1; fi
echo "cli: all passed"
