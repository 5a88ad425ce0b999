#!/usr/bin/env bash
# lcfilter-cli as a script would use it: output, exit status, usage.
#   cli_test.sh LCFILTER-CLI PROJECT-VERSION
set -u
cli=$1
project_version=$2
failures=0
# At LCF_TEST_SCALE=small (the sanitizers' run, where a fit is some twenty
# times slower) the files fitted are swept at 101 points, not the default
# 1001, and the Monte Carlo of the default tolerances draws 50 samples.
fit_sweep=() default_samples=()
if [[ ${LCF_TEST_SCALE:-} == small ]]; then
    fit_sweep=(--points 101) default_samples=(--samples 50)
fi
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

# A failed check: its warnings on stderr, one per line, and nothing on stdout.
expect_warnings() {  # name, expected stderr, command...
    local name=$1 want=$2; shift 2
    local out err rc
    err=$("$@" 2>&1 >/dev/null); rc=$?
    out=$("$@" 2>/dev/null)
    if [[ $rc != 1 || $err != "$want" || -n $out ]]; then
        echo "FAIL: $name (exit $rc, want 1; stdout: $(head -c 80 <<<"$out"))"; diff <(echo "$want") <(echo "$err") | head -20
        failures=$((failures + 1))
    fi
}

expect_warnings "the Gaussian calculator warns in its own order" \
"０．１ＭＨｚ以上再入力
１Ω以上再入力
中心周波数より小さい値を再入力" "$cli" gaussian 0.1 1 50
# A JSON reader gets JSON even then.
expect "--json gives the warnings as JSON" 1 \
'{"warnings":["０．１ＭＨｚ以上再入力","１Ω以上再入力","中心周波数より小さい値を再入力"]}' "$cli" --json gaussian 0.1 1 50

for calc in butterworth chebyshev bessel gaussian; do
    lines=$("$cli" "$calc" 10 1 50 | wc -l)
    [[ $lines -gt 0 ]] || { echo "FAIL: $calc prints its results"; failures=$((failures + 1)); }
done

expect "texts are read as the window reads them" 0 "$("$cli" constant-k 10 1 50)" "$cli" constant-k "1 0MHz" "1" "&H32"
expect_warnings "empty texts read as 0 and fail the check" \
"０．１ＭＨｚ以上再入力
中心周波数より小さい値を再入力
１Ω以上再入力" "$cli" constant-k "" "" ""
expect_warnings "an input that cannot be computed gives one warning" "この値では計算できません。再入力" "$cli" constant-k 10 0 50
expect "unknown calculator is wrong usage" 2 "" "$cli" no-such-filter 1 2 3
expect "wrong number of texts is wrong usage" 2 "" "$cli" constant-k 10 1
expect "no arguments is wrong usage" 2 "" "$cli"

# --help anywhere before --, and the inputs of each calculator in words.
for args in "--help" "-h" "--response --help" "butterworth 10 --help" "--fast --help"; do
    help=$("$cli" $args); rc=$?
    if [[ $rc != 0 || $help != *"usage: lcfilter-cli [MODE] [OPTIONS] [--] CALC TEXT..."* ]]; then
        echo "FAIL: --help prints the usage and exits 0 ($args)"; failures=$((failures + 1))
    fi
done
for line in "constant-k   centre frequency MHz [Text13], bandwidth MHz [Text14], impedance ohm [Text15]" \
    "notch        centre frequency MHz [Text1], bandwidth MHz [Text2], notch width MHz [Text3], impedance ohm [Text4]" \
    "band-stop    stop-band width MHz [Text63], centre frequency MHz [Text65], impedance ohm [Text64]"; do
    [[ $help == *"$line"* ]] || { echo "FAIL: --help lacks: $line"; failures=$((failures + 1)); }
done

# -- ends the options: after it a text may look like one; before it
# options may follow the calculator.
expect "-- before the calculator changes nothing" 0 "$("$cli" constant-k 10 1 50)" "$cli" -- constant-k 10 1 50
expect "an option after the texts" 0 "$("$cli" --json constant-k 10 1 50)" "$cli" constant-k 10 1 50 --json
expect_warnings "--help after -- is a text" \
"０．１ＭＨｚ以上再入力
中心周波数より小さい値を再入力
１Ω以上再入力" "$cli" constant-k -- --help 1 50

expect "a tap beyond the top of its coil prints its four boxes empty" 0 \
"Text52${tab}
Text53${tab}.1
Text54${tab}
Text55${tab}
Text56${tab}" bash -c "\"$cli\" butterworth 1 0.5 50 | grep -E '^Text5[2-6]'"

# Usage errors say what was wrong in one line on stderr, with a hint to
# --help and status 2, and print nothing on stdout.
usage_error() {  # name, expected message part, arguments...
    local name=$1 want=$2; shift 2
    local err out rc
    err=$("$cli" "$@" 2>&1 >/dev/null); rc=$?
    out=$("$cli" "$@" 2>/dev/null)
    if [[ $rc != 2 || $err != *"$want"* || $(wc -l <<<"$err") != 1 || -n $out ]] \
        || { [[ $want != "no circuit"* ]] && [[ $err != *"--help"* ]]; }; then
        echo "FAIL: $name (exit $rc): $err"; failures=$((failures + 1))
    fi
}
usage_error "unknown calculator" 'no calculator named "no-such-filter"' no-such-filter 1 2 3
usage_error "too few texts" "constant-k reads 3 texts, not 2" constant-k 10 1
usage_error "unknown option" "unknown option --fast" --fast constant-k 10 1 50
usage_error "a sweep option without a sweep" "--points does not go with the plain listing (no mode); it goes with --response, --spice, --touchstone or --tolerance" \
    --points 11 constant-k 10 1 50
usage_error "a negative frequency" "--from needs a positive number" --response --from -1 constant-k 10 1 50
usage_error "too few points" "--points needs a whole number" --response --points 1 constant-k 10 1 50
usage_error "sweep ends swapped" "--from must lie below --to" --response --from 12 --to 8 constant-k 10 1 50
usage_error "values neither exact, shown nor parts" "--values is exact, shown or parts" --response --values rounded constant-k 10 1 50
usage_error "a series the parts do not know" "--series is E6, E12 or E24" --parts --series E48 butterworth 10 1 50
usage_error "a core not in the table" '--core names a toroid of the table, such as T-50-2, or air, not "T-50"' \
    --parts --core T-50 butterworth 10 1 50
usage_error "a wire not in the table" "--air-wire is one of" --parts --air-wire 0.3 butterworth 10 1 50
usage_error "a parts option without parts" "go with --parts or --values parts" --response --series E6 butterworth 10 1 50
usage_error "a sweep option with the parts list" "--values does not go with --parts" --parts --values parts butterworth 10 1 50
usage_error "a circuit the design lacks" 'no circuit "coupled3"' --spice --circuit coupled3 constant-k 10 1 50
usage_error "two modes" "--json and --response are two modes" --json --response butterworth 10 1 50
usage_error "two modes on either side of the calculator" "--spice and --parts are two modes" --spice butterworth --parts 10 1 50
usage_error "loss without a sweep" "--coil-q does not go with the plain listing (no mode); it goes with --response, --spice, --touchstone or --tuning" \
    --coil-q 50 butterworth 10 1 50
usage_error "--touchstone of a design of several circuits, none named" "one of: ladder2 ladder3 ladder5 pair coupled3" \
    --touchstone butterworth 10 1 50
usage_error "--touchstone of a circuit the design lacks" 'no circuit "ladder2"' --touchstone --circuit ladder2 band-stop 1 10 50
usage_error "--circuit without a mode that takes one" "--circuit does not go with the plain listing (no mode)" --circuit ladder2 butterworth 10 1 50

# --touchstone: version 1.1 in Hz and RI, one line per point; S21 in dB from
# its real and imaginary parts is --response's, at the same frequencies.
touchstone=$("$cli" --touchstone --points 5 band-stop 1 10 50 2>&1); rc=$?
response=$("$cli" --response --points 5 band-stop 1 10 50)
if [[ $rc != 0 || $(grep -c '^# Hz S RI R 50$' <<<"$touchstone") != 1 ]] || ! paste -d' ' \
    <(grep -v '^[!#]' <<<"$touchstone") <(tail -n +2 <<<"$response" | tr , ' ') | awk '
    { n++; db = 10 * log($4 * $4 + $5 * $5) / log(10); d = db - $12; if (d < 0) d = -d
      if (NF != 14 || $1 != $11 * 1e6 || d > 1e-9) { print "  " $0; bad = 1 } }
    END { exit bad || n != 5 }'; then
    echo "FAIL: --touchstone writes the S21 --response computes"; echo "$touchstone" | head -8
    failures=$((failures + 1))
fi
"$cli" --touchstone --circuit ladder2 --values parts butterworth 145 10 50 >/dev/null 2>&1; rc=$?
[[ $rc == 1 ]] || { echo "FAIL: --touchstone of a circuit whose parts cannot be made is status 1, not $rc"; failures=$((failures + 1)); }

# Every file says which values it holds and the parts' Q, in the same words:
# a Touchstone file's "!" line, a circuit's deck and the deck of every circuit.
while IFS='|' read -r options want; do
    ts=$("$cli" --touchstone --points 3 --circuit ladder3 $options butterworth 10 1 50 | grep '^! values')
    deck=$("$cli" --spice --points 3 --circuit ladder3 $options butterworth 10 1 50 | grep '^\* values')
    all=$("$cli" --spice --points 3 $options butterworth 10 1 50 | grep '^\* values')
    if [[ $ts != "! $want" || $deck != "* $want" || $all != "* $want" ]]; then
        echo "FAIL: files with $options say: $want"; printf '  %s\n' "$ts" "$deck" "$all"; failures=$((failures + 1))
    fi
done <<'CASES'
--values exact|values: exact (as designed), coil Q lossless, capacitor Q lossless
--values shown --coil-q 150|values: shown (as the boxes show them), coil Q 150, capacitor Q lossless
--values parts --cap-q 400|values: parts (of the parts chosen), coil Q lossless, capacitor Q 400
--coil-q 150 --cap-q 400|values: exact (as designed), coil Q 150, capacitor Q 400
CASES
designed_ts=$("$cli" --touchstone --points 3 --values parts --cap-q 300 coupled --f0 10 --bw 0.5 --r 50 --order 3 --coil-q 120 | grep '^! values')
[[ $designed_ts == "! values: parts (of the parts chosen), coil Q 120, capacitor Q 300" ]] \
    || { echo "FAIL: a designer's Touchstone file says its values and Q: $designed_ts"; failures=$((failures + 1)); }

# --response --circuit: that circuit's rows alone, as among every circuit's.
one=$("$cli" --response --circuit ladder3 --points 5 --coil-q 80 butterworth 10 1 50)
every=$("$cli" --response --points 5 --coil-q 80 butterworth 10 1 50)
[[ $one == "$(grep -E '^(circuit,|ladder3,)' <<<"$every")" && $(grep -c . <<<"$one") == 6 ]] \
    || { echo "FAIL: --response --circuit ladder3 gives its 5 rows under the header"; echo "$one" | head -3; failures=$((failures + 1)); }
usage_error "--response of a circuit the design lacks" 'no circuit "coupled3"' --response --circuit coupled3 constant-k 10 1 50
err=$("$cli" --response --circuit ladder2 --values parts butterworth 145 10 50 2>&1 >/dev/null); rc=$?
out=$("$cli" --response --circuit ladder2 --values parts butterworth 145 10 50 2>/dev/null)
[[ $rc == 1 && -z $out && $err == "lcfilter-cli: ladder2 cannot be built, its parts cannot all be made: "* ]] \
    || { echo "FAIL: --response of a named circuit the parts cannot build (exit $rc): $err"; failures=$((failures + 1)); }

# --json --values parts: each box's part and its value beside the exact
# value, as --parts chooses them with the same options; without it, none.
if command -v python3 >/dev/null; then
    for args in "butterworth 10 1 50" "--series E6 --trimmers chebyshev 145 10 50" "--core air gaussian 7 0.3 75"; do
        python3 - "$("$cli" --json --values parts $args)" "$("$cli" --parts $args)" "$("$cli" --json $args 2>/dev/null)" <<'PY' \
            || { echo "FAIL: --json --values parts gives the parts --parts lists ($args)"; failures=$((failures + 1)); }
import csv, io, json, sys
withParts = json.loads(sys.argv[1])
rows = {r["box"]: r for r in csv.DictReader(io.StringIO(sys.argv[2]))}
checked = 0
for w in withParts["writes"]:
    row = rows.get(w["box"])
    if row is None:  # a frequency, or the lower box of a tapped coil
        continue
    assert w["part"] == row["part"], (w, row)
    if row["part"] == "none":
        assert w["part_value"] is None, w
    elif not row["tap"]:  # --parts gives a tapped coil whole
        assert abs(w["value"] - float(row["exact"])) <= 1e-9 * abs(w["value"]), (w, row)
        assert abs(w["part_value"] - float(row["value"])) <= 1e-5 * abs(w["part_value"]), (w, row)
        checked += 1
assert checked > 5, checked
PY
    done
    "$cli" --json butterworth 10 1 50 | grep -q '"part' && { echo "FAIL: --json alone names parts"; failures=$((failures + 1)); }
fi
usage_error "--json of the shown values" "--values with --json is exact or parts" --json --values shown butterworth 10 1 50
usage_error "--json with a sweep" "--points does not go with --json" --json --points 5 butterworth 10 1 50

# --fit: a file made with the values the boxes show, fitted from the exact
# design, gives back the shown values, one CSV row per box of the circuit.
scratch=$(mktemp -d); trap 'rm -rf "$scratch"' EXIT
"$cli" --touchstone "${fit_sweep[@]}" --values shown --circuit ladder3 butterworth 10 1 50 >"$scratch/ladder3.s2p"
fitted=$("$cli" --fit "$scratch/ladder3.s2p" --circuit ladder3 butterworth 10 1 50 2>"$scratch/err"); rc=$?
if [[ $rc != 0 || -s $scratch/err || $(head -1 <<<"$fitted") != "box,designed,estimated,deviation_pct,uncertainty_pct,note" ]] \
    || ! join -t, <(tail -n +2 <<<"$fitted" | sort) <("$cli" butterworth 10 1 50 | tr '\t' , | sort) | awk -F, '
        { n++; d = $3 / $7 - 1; if (d < 0) d = -d; if (d > 1e-6 || $6 != "") { print "  " $0; bad = 1 } }
        END { exit bad || n != 6 }'; then
    echo "FAIL: --fit gives back the values the file was made with ($rc)"; echo "$fitted"; cat "$scratch/err"
    failures=$((failures + 1))
fi
# The same made with lossy coils: the same values back, and the coils' Q on stderr.
"$cli" --touchstone "${fit_sweep[@]}" --coil-q 120 --values shown --circuit ladder3 butterworth 10 1 50 >"$scratch/lossy.s2p"
fitted=$("$cli" --fit "$scratch/lossy.s2p" --circuit ladder3 butterworth 10 1 50 2>"$scratch/err"); rc=$?
if [[ $rc != 0 ]] || ! grep -q "the coils' Q, fitted alike for every coil: 120 " "$scratch/err" \
    || ! join -t, <(tail -n +2 <<<"$fitted" | sort) <("$cli" butterworth 10 1 50 | tr '\t' , | sort) | awk -F, '
        { n++; d = $3 / $7 - 1; if (d < 0) d = -d; if (d > 1e-6) bad = 1 } END { exit bad || n != 6 }'; then
    echo "FAIL: --fit of lossy coils gives back the values and their Q ($rc)"; echo "$fitted"; cat "$scratch/err"
    failures=$((failures + 1))
fi
printf '# MHz S RI R 50\n9 0.1 0 0.9 0 0.9 0 0.1 0\n10 0.1 x\n' >"$scratch/broken.s2p"
out=$("$cli" --fit "$scratch/broken.s2p" --circuit ladder3 butterworth 10 1 50 2>"$scratch/err"); rc=$?
[[ $rc == 1 && -z $out && $(<"$scratch/err") == *"$scratch/broken.s2p:3:"* ]] \
    || { echo "FAIL: --fit of a broken file: exit 1 ($rc), file and line on stderr, nothing on stdout"; cat "$scratch/err"; failures=$((failures + 1)); }
out=$("$cli" --fit "$scratch/absent.s2p" --circuit ladder3 butterworth 10 1 50 2>"$scratch/err"); rc=$?
[[ $rc == 1 && -z $out && $(<"$scratch/err") == *"$scratch/absent.s2p"* ]] \
    || { echo "FAIL: --fit of a missing file: exit 1 ($rc) naming it"; failures=$((failures + 1)); }
# One line of 201 cut short, noise data after: refused at that line, not
# read up to where its numbers run into the next line's and fitted.
"$cli" --touchstone --values shown --points 201 --circuit ladder3 butterworth 10 1 50 \
    | awk 'NR == 100 { $0 = $1 " " $2 " " $3 " " $4 " " $5 } { print } END { print "1e6 1.5 0.4 20 0.3" }' \
        >"$scratch/cut.s2p"
out=$("$cli" --fit "$scratch/cut.s2p" --circuit ladder3 butterworth 10 1 50 2>"$scratch/err"); rc=$?
[[ $rc == 1 && -z $out && $(<"$scratch/err") == *"$scratch/cut.s2p:100: "*"numbers end in the middle of line 101"* ]] \
    || { echo "FAIL: --fit of a file with a line cut short: exit 1 ($rc), its line on stderr"; cat "$scratch/err"; failures=$((failures + 1)); }
usage_error "--fit of a design of several circuits, none named" "one of: ladder2 ladder3 ladder5 pair coupled3" \
    --fit "$scratch/ladder3.s2p" butterworth 10 1 50
# --fit of a designer's circuit: measured as built from E24 parts (every
# part off its design, by up to 10 %), the fit gives back each part's value
# as built within 1 %, by the part's id and in the unit --parts lists.
designer=(ladder --kind bandpass --response chebyshev --order 3 --f0 10 --bw 1 --r 50)
"$cli" --touchstone "${fit_sweep[@]}" --values parts --series E24 "${designer[@]}" >"$scratch/built.s2p"
fitted=$("$cli" --fit "$scratch/built.s2p" "${designer[@]}" 2>"$scratch/err"); rc=$?
if [[ $rc != 0 || -s $scratch/err || $(head -1 <<<"$fitted") != "part,designed,estimated,deviation_pct,uncertainty_pct,note" ]] \
    || ! join -t, <(tail -n +2 <<<"$fitted" | sort) \
        <("$cli" --parts --series E24 "${designer[@]}" | tail -n +2 | cut -d, -f2,4,7 | sort) | awk -F, '
        { n++; d = $3 / $8 - 1; if (d < 0) d = -d; off = $4 < 0 ? -$4 : $4
          if (d > 0.01 || $7 != "uH" && $7 != "pF" || $6 != "") { print "  " $0; bad = 1 }
          if (off > 3) far++ }
        END { exit bad || n != 6 || far < 2 }'; then
    echo "FAIL: --fit of a designer gives back the parts the file was made with ($rc)"; echo "$fitted"; cat "$scratch/err"
    failures=$((failures + 1))
fi
# The coupled designer's middle resonator trades off against its couplings, as coupled3's does.
"$cli" --touchstone --points 101 coupled --f0 10 --bw 1 --r 50 --order 3 >"$scratch/coupled.s2p"
fitted=$("$cli" --fit "$scratch/coupled.s2p" coupled --f0 10 --bw 1 --r 50 --order 3 2>/dev/null)
[[ $(grep -c ',not identifiable: trades off against' <<<"$fitted") == 4 && $(grep -c '^L2,' <<<"$fitted") == 1 ]] \
    || { echo "FAIL: --fit of coupled names the parts it cannot tell apart"; echo "$fitted"; failures=$((failures + 1)); }
usage_error "--fit with a designer and another mode" "--parts and --fit are two modes" --parts --fit "$scratch/built.s2p" \
    coupled --f0 10 --bw 1 --r 50 --order 3
usage_error "--fit of a designer with a lossy coil" "--coil-q does not go with --fit" --fit "$scratch/built.s2p" \
    coupled --f0 10 --bw 1 --r 50 --order 3 --coil-q 100
out=$("$cli" --fit "$scratch/absent.s2p" "${designer[@]}" 2>"$scratch/err"); rc=$?
[[ $rc == 1 && -z $out && $(<"$scratch/err") == *"$scratch/absent.s2p"* ]] \
    || { echo "FAIL: --fit of a designer with a missing file: exit 1 ($rc) naming it"; failures=$((failures + 1)); }

# Every mode with every option, after a calculator (band-stop, one circuit)
# and after a designer (a band-pass ladder): taken where it makes sense (exit
# 0, output that begins as the mode's own, no nan), refused elsewhere in one line that
# names the option and the mode (exit 2, nothing on stdout).
# y: both take it; c: a calculator alone (a designer's deck is lossless, its
# values exact or parts); n: neither.
calc=(band-stop 1 10 50)
lad=(ladder --kind bandpass --response butterworth --order 3 --f0 10 --bw 1 --r 50)
"$cli" --touchstone --points 101 "${calc[@]}" >"$scratch/calc.s2p"
"$cli" --touchstone --points 101 "${lad[@]}" >"$scratch/lad.s2p"
modes=("" --json --response --spice --touchstone --parts "--tolerance --samples 3 --points 5" --sensitivity --fit --tuning)
mode_name() { [[ -z $1 ]] && echo "the plain listing" || echo "${1%% *}"; }
declare -A begins  # how each mode's output begins without an option
while read -r option marks; do
    [[ -z $option || $option == '#'* ]] && continue
    option=${option//_/ }
    for m in "${!modes[@]}"; do
        mark=${marks:$((2 * m)):1}
        for who in calc lad; do
            if [[ $who == calc ]]; then design=("${calc[@]}") id=band-stop; else design=("${lad[@]}") id=bandpass; fi
            mode=${modes[$m]}
            [[ $mode == --fit ]] && mode="--fit $scratch/$who.s2p"
            args="$mode ${option//ID/$id}"
            out=$("$cli" $args "${design[@]}" 2>"$scratch/err"); rc=$?
            [[ -v begins["$who$mode"] ]] || begins["$who$mode"]=$("$cli" $mode "${design[@]}" 2>/dev/null | head -c 10)
            plain=${begins["$who$mode"]}
            err=$(<"$scratch/err")
            if [[ $mark == y || ($mark == c && $who == calc) ]]; then
                first=$(head -1 <<<"$out")
                [[ $rc == 0 && -n $out && ${first:0:10} == "${plain:0:10}" ]] && ! grep -qiwE 'nan|-?inf' <<<"$out" \
                    || { echo "FAIL: $who $args is taken (exit $rc): $err"; failures=$((failures + 1)); }
            else
                [[ $rc == 2 && -z $out && $(grep -c . <<<"$err") == 1 && $err == *"${option%% *}"* \
                    && $err == *"$(mode_name "$mode")"* ]] \
                    || { echo "FAIL: $who $args is refused naming both (exit $rc): $err"; failures=$((failures + 1)); }
            fi
        done
    done
done <<'TABLE'
#                           no   json resp spice ts  parts tol  sens fit  tune
--from_9                    n n y y y n y n n n
--to_11                     n n y y y n y n n n
--points_5                  n n y y y n y n n n
--values_exact              n y y y y n y n n n
--values_parts              n y y y y n y n n n
--values_shown              n n c c c n c n n n
--values_parts_--series_E24 n y y y y n y n n n
--coil-q_100                n n y c y n n n n y
--cap-q_300                 n n y c y n n n n y
--circuit_ID                n n y y y y y y y y
--series_E24                n n n n n y n n n n
--trimmers                  n n n n n y n n n n
--core_air                  n n n n n y n n n n
--air-form_8                n n n n n y n n n n
--air-wire_0.5              n n n n n y n n n n
--cap-tol_2                 n n n n n n y n n n
--coil-tol_2                n n n n n n y n n n
--samples_3                 n n n n n n y n n n
--seed_2                    n n n n n n y n n n
TABLE

# --circuit picks one circuit's rows out of the modes that list every circuit.
for mode in --parts --sensitivity --tuning; do
    one=$("$cli" $mode --circuit ladder3 butterworth 10 1 50)
    every=$("$cli" $mode butterworth 10 1 50)
    [[ $one == "$(grep -E '^(circuit,|ladder3,)' <<<"$every")" && $(grep -c '^ladder3,' <<<"$one") -gt 1 ]] \
        || { echo "FAIL: $mode --circuit ladder3 gives its rows alone"; failures=$((failures + 1)); }
done
usage_error "a designer's circuit named wrong" 'this design has no circuit "ladder3"; it has: bandpass' \
    --response --circuit ladder3 "${lad[@]}"
# The coupled designer's own --coil-q (the loss it predicts) goes with the
# modes that show the design; as the parts' Q, with those that sweep it.
for mode in "" --json --parts --response --touchstone --tuning; do
    "$cli" $mode coupled --f0 10 --bw 1 --r 50 --order 3 --coil-q 100 >/dev/null 2>&1 \
        || { echo "FAIL: coupled's --coil-q goes with ${mode:-the plain listing}"; failures=$((failures + 1)); }
done
usage_error "coupled's --coil-q in a lossless deck" "--coil-q does not go with --spice" \
    --spice coupled --f0 10 --bw 1 --r 50 --order 3 --coil-q 100
# --json --values parts of a designer: each part's choice and value, as
# --parts chooses them with the same options.
if command -v python3 >/dev/null; then
    for args in "--series E6" "--core air --trimmers"; do
        python3 - "$("$cli" --json --values parts $args "${lad[@]}")" "$("$cli" --parts $args "${lad[@]}")" <<'PY' \
            || { echo "FAIL: a designer's --json --values parts gives the parts --parts lists ($args)"; failures=$((failures + 1)); }
import csv, io, json, sys
parts = json.loads(sys.argv[1])["parts"]
rows = {r["box"]: r for r in csv.DictReader(io.StringIO(sys.argv[2]))}
assert len(parts) == len(rows) == 6, (len(parts), len(rows))
for p in parts:
    row = rows[p["id"]]
    assert p["part"] == row["part"] and abs(p["value"] - float(row["exact"])) <= 1e-9 * p["value"], (p, row)
    assert abs(p["part_value"] - float(row["value"])) <= 1e-5 * p["part_value"], (p, row)
PY
    done
    "$cli" --json "${lad[@]}" | grep -q '"part"' && { echo "FAIL: a designer's --json alone names parts"; failures=$((failures + 1)); }
fi

version=$("$cli" --version); rc=$?
[[ $rc == 0 && $version == "lcfilter-cli $project_version" ]] \
    || { echo "FAIL: --version says \"$version\", not the project's $project_version"; failures=$((failures + 1)); }

# A write that fails is an error, never a quiet success.
for args in "constant-k 10 1 50" "--help" "--response --points 3 butterworth 10 1 50"; do
    err=$("$cli" $args 2>&1 >/dev/full); rc=$?
    if [[ $rc != 3 || $err != *"could not be written"* ]]; then
        echo "FAIL: writing to a full disk exits 3 and says so ($args: exit $rc, $err)"; failures=$((failures + 1))
    fi
done

# --response: one row per circuit per point, both sweep ends included.
csv=$("$cli" --response --from 9 --to 11 --points 5 constant-k 10 1 50)
expect "the response's header and sweep" 0 \
"circuit,MHz
ladder2,9
ladder2,9.5
ladder2,10
ladder2,10.5
ladder2,11
ladder5,9" bash -c "printf '%s\n' \"\$1\" | head -7 | cut -d, -f1-2" _ "$csv"
rows=$(tail -n +2 <<<"$csv" | wc -l)
[[ $rows == 15 ]] || { echo "FAIL: 3 circuits of 5 points give 15 rows, not $rows"; failures=$((failures + 1)); }
if grep -qiE 'nan|inf' <<<"$csv"; then echo "FAIL: the response spells a non-number"; failures=$((failures + 1)); fi
centre=$(grep '^ladder2,10,' <<<"$csv" | cut -d, -f3)
awk -v db="$centre" 'BEGIN { exit !(db > -0.01 && db <= 0) }' \
    || { echo "FAIL: the constant-K ladder passes 10 MHz (S21 $centre dB)"; failures=$((failures + 1)); }
digits=$(grep '^ladder5,9.5,' <<<"$csv" | cut -d, -f3 | tr -d -- '-.' | sed 's/^0*//')
[[ ${#digits} -ge 12 ]] || { echo "FAIL: S21 printed with ${#digits} digits"; failures=$((failures + 1)); }
shown=$("$cli" --response --values shown --points 3 butterworth 145 2 50 | grep -c .)
[[ $shown == 16 ]] || { echo "FAIL: the shown values of 5 circuits give 15 rows and a header, not $shown lines"; failures=$((failures + 1)); }

# --json: every write, its words and its full value.
json=$("$cli" --json bessel 10 1 50)
for part in '"calculator":"bessel"' '{"box":"Text38","drawing":"5段ラダー","component":"中央タンクのコイル","unit":"uH","value":0.0992739873453264,' \
    '"text":".1"}' '"circuits":["ladder2","ladder3","ladder5","pair","coupled3"]'; do
    [[ $json == *"$part"* ]] || { echo "FAIL: --json lacks $part"; failures=$((failures + 1)); }
done
if command -v python3 >/dev/null; then
    python3 -c 'import json,sys; d=json.load(sys.stdin); assert len(d["writes"]) == 33' <<<"$json" \
        || { echo "FAIL: --json is not valid JSON with 33 writes"; failures=$((failures + 1)); }
fi

# --parts: the part chosen for every box of every circuit, as CSV.
expect "the Butterworth ladder's parts: coils wound first, capacitors for the coils as wound" 0 \
"circuit,box,component,unit,exact,part,value,error_pct,turns,tap,wire_mm,length_mm,trim_pf,trim_range,status,notes,verdict,verdict_notes
ladder2,Text16,直列コンデンサ,pF,22.5195402050359,15 pF + 2-10 pF trimmer,22.0740312488576,-1.98,,,,,7.07403124885758,2-10,trimmer,,trimmer,
ladder2,Text17,直列コイル,uH,11.2595541401274,T-44-2,11.4868,2.02,47,,0.25,,,,ok,,trimmer," \
    bash -c "\"$cli\" --parts butterworth 10 1 50 | head -3"
parts=$("$cli" --parts butterworth 10 1 50)
expect "a tapped coil: one row, the whole coil's turns and the tap's turn from ground" 0 \
"coupled3,Text52,入力側共振器のコイル,uH,0.1,T-12-2,0.098,-2.00,7,6,0.4,,,,ok,,trimmer," \
    bash -c "printf '%s\n' \"\$1\" | grep -E '^coupled3,Text5[25],'" _ "$parts"
if command -v python3 >/dev/null; then
    python3 -c 'import csv,sys; rows=list(csv.reader(sys.stdin)); assert len(rows) == 34 and all(len(r) == 18 for r in rows) and all(r[14] in ("ok", "trimmer", "impractical") and r[16] in ("ok", "trimmer", "impractical") for r in rows[1:])' \
        <<<"$parts" || { echo "FAIL: --parts is CSV of 18 columns, a header and 33 parts, each with its status and the verdict of its circuit"; failures=$((failures + 1)); }
fi
expect "the series chooses the capacitors" 0 "ladder3,Text25,16 pF
ladder3,Text25,10 pF + 2-10 pF trimmer" bash -c "\"$cli\" --parts --series E24 butterworth 10 1 50 | grep ',Text25,' | cut -d, -f1,2,6
\"$cli\" --parts --series E6 butterworth 10 1 50 | grep ',Text25,' | cut -d, -f1,2,6"
expect "every coil on the core picked" 0 "Text17,T-50-6,11.236,53,,0.315,,,,ok,,trimmer,
Text18,T-50-6,0.064,4,,1,,,,ok,few-turns,trimmer," \
    bash -c "\"$cli\" --parts --core T-50-6 butterworth 10 1 50 | grep -E '^ladder2,Text1[78],' | cut -d, -f2,6,7,9-"
expect "an impractical part says why" 0 "ladder2,Text16,impractical,below-1-pF; 0.7133 pF: below the stray capacitance of the wiring,impractical," \
    bash -c "\"$cli\" --parts butterworth 145 10 75 | grep ',Text16,' | cut -d, -f1,2,15-"
# Parts that are fine, in a circuit whose parts as built miss its edge: each
# row its own status, the circuit's verdict and why beside it.
highpass=$("$cli" --parts ladder --kind highpass --response butterworth --order 5 --fc 14 --r 50 | cut -d, -f2,15- | head -3)
want='box,status,notes,verdict,verdict_notes
L1,ok,,impractical,"misses the edge as built (edge -1.4 %, peak -0.0 dB)"
C1,trimmer,,impractical,"misses the edge as built (edge -1.4 %, peak -0.0 dB)"'
[[ $highpass == "$want" ]] \
    || { echo "FAIL: parts that are fine in a circuit that misses its edge: $highpass"; failures=$((failures + 1)); }
air=$("$cli" --parts --core air butterworth 145 10 75 | tail -n +2 | grep ',uH,')
if grep -qvE 'air core on 6 mm form|,none,' <<<"$air"; then
    echo "FAIL: --core air winds every coil without a core"; failures=$((failures + 1))
fi

# --values parts: the curves of what is built, one circuit after another.
built=$("$cli" --response --values parts --from 9 --to 11 --points 3 butterworth 10 1 50)
rows=$(tail -n +2 <<<"$built" | wc -l)
[[ $rows == 15 ]] || { echo "FAIL: the parts of 5 circuits at 3 points give 15 rows, not $rows"; failures=$((failures + 1)); }
designed=$("$cli" --response --from 9 --to 11 --points 3 butterworth 10 1 50)
[[ $built != "$designed" ]] || { echo "FAIL: the parts' curves are the design's"; failures=$((failures + 1)); }
err=$("$cli" --response --values parts --points 3 chebyshev 435 10 50 2>&1 >/dev/null); rc=$?
out=$("$cli" --response --values parts --points 3 chebyshev 435 10 50 2>/dev/null)
if [[ $rc != 0 || $out != "circuit,MHz,S21_dB,S11_dB,delay_ns" \
      || $err != *"ladder2 is left out, its parts cannot all be made: Text18 0.6011 nH has no part (below-one-turn)"* ]]; then
    echo "FAIL: circuits with a coil below one turn are left out, and said so (exit $rc)"; failures=$((failures + 1))
fi

# A named circuit that the parts cannot build: which part, and why.
err=$("$cli" --spice --circuit ladder2 --values parts butterworth 145 10 50 2>&1 >/dev/null); rc=$?
out=$("$cli" --spice --circuit ladder2 --values parts butterworth 145 10 50 2>/dev/null)
if [[ $rc != 1 || -n $out || $err != "lcfilter-cli: ladder2 cannot be built, its parts cannot all be made: Text18 2.678 nH has no part (below-one-turn)" ]]; then
    echo "FAIL: a named circuit the parts cannot build (exit $rc): $err"; failures=$((failures + 1))
fi

# --spice: decks ngspice runs as they stand. S21 in dB at 10 MHz of each
# circuit, from ngspice's printed tables (a row per frequency, a few columns
# a table): vdb(ID_out) + 6.0206.
spice_s21_at_10mhz() {  # deck file
    (cd "$(dirname "$1")" && ngspice -b "$(basename "$1")" 2>&1) | awk '
        /^Index/ { n = split($0, names); next }
        $2 == "1.000000e+07" { for (i = 3; i <= n; i++) { id = names[i]; sub(/^vdb\(/, "", id); sub(/_out\)?$/, "", id); sub(/_ou$/, "", id); print id, $i + 6.0206 } }'
}
if command -v ngspice >/dev/null; then
    dir=$(mktemp -d)
    "$cli" --spice --circuit coupled3 --points 11 butterworth 10 1 50 >"$dir/deck.cir"
    if ! (cd "$dir" && ngspice -b deck.cir >ngspice.log 2>&1) || grep -qiE 'error|singular' "$dir/ngspice.log" \
        || ! grep -q 'vdb(out)' "$dir/ngspice.log"; then
        echo "FAIL: ngspice runs the exported deck"; head -20 "$dir/ngspice.log"; failures=$((failures + 1))
    fi
    # Every circuit in one deck, lossless and lossy: ngspice runs it without
    # a complaint, and each circuit's S21 at f0 is the one --response gives.
    for q in "" "--coil-q 100 --cap-q 400"; do
        sweep="--from 9.5 --to 10.5 --points 3 $q"
        "$cli" --spice $sweep butterworth 10 1 50 >"$dir/all.cir"
        log=$( (cd "$dir" && ngspice -b all.cir 2>&1) ); rc=$?
        if [[ $rc != 0 ]] || grep -qiE 'error|singular|warning|interrupted' <<<"$log"; then
            echo "FAIL: ngspice runs the deck of every circuit ($q)"; grep -iE 'error|singular|warning|interrupted' <<<"$log" | head -5
            failures=$((failures + 1))
        fi
        theirs=$(spice_s21_at_10mhz "$dir/all.cir" | sort)
        ours=$("$cli" --response $sweep butterworth 10 1 50 | awk -F, '$2 == 10 { print $1, $3 }' | sort)
        if [[ $(wc -l <<<"$theirs") != 5 ]] || ! join <(echo "$ours") <(echo "$theirs") | awk '
            { n++; d = $2 - $3; if (d < 0) d = -d; if (d > 1e-4) { print "  " $1 ": ours " $2 " dB, ngspice " $3 " dB"; bad = 1 } }
            END { exit bad || n != 5 }'; then
            echo "FAIL: ngspice and --response agree at f0 on every circuit ($q)"; echo "$theirs" | head -5
            failures=$((failures + 1))
        fi
    done
    rm -rf "$dir"
else
    echo "FAIL: ngspice is not installed"; failures=$((failures + 1))
fi

# The coupled-resonator designer: its parts, its band from --response, its
# deck run by ngspice, a refusal and usage errors.
design="coupled --f0 10 --bw 0.5 --r 50 --rl 200 --order 4 --response chebyshev --ripple 0.2 --coil 1 --end tap"
parts=$("$cli" $design); rc=$?
if [[ $rc != 0 || $(grep -c . <<<"$parts") != 11 ]] || ! grep -qP '^L1\t共振器1 タップ付きコイル\t1\tuH\ttap 0\.' <<<"$parts"; then
    echo "FAIL: the coupled design prints its parts (exit $rc)"; echo "$parts" | head -3; failures=$((failures + 1))
fi
# The band from the CSV: the first and last points at or above -0.2 dB lie
# within 2 % of BW (plus the 1 kHz step) of the edges, the geometric ones.
"$cli" --response --from 9 --to 11 --points 2001 $design | awk -F, -v bw=0.5 '
    NR > 1 && $3 >= -0.2 - 1e-9 { if (!lo) lo = $2; hi = $2 }
    END { f1 = 10 * (sqrt(1 + 0.025^2) - 0.025); f2 = f1 + 0.5
          bad = (lo - f1 > 0.011 || f1 - lo > 0.011 || hi - f2 > 0.011 || f2 - hi > 0.011)
          if (bad) print "  band " lo " - " hi ", asked " f1 " - " f2; exit bad }' \
    || { echo "FAIL: the coupled design's band from --response"; failures=$((failures + 1)); }
if command -v ngspice >/dev/null; then
    dir=$(mktemp -d)
    "$cli" --spice --from 9.5 --to 10.5 --points 3 $design >"$dir/coupled.cir"
    theirs=$( (cd "$dir" && ngspice -b coupled.cir 2>&1) | awk '$2 == "1.000000e+07" { print $3 + 20 * log(2 * sqrt(50 / 200)) / log(10) }')
    ours=$("$cli" --response --from 9.5 --to 10.5 --points 3 $design | awk -F, '$2 == 10 { print $3 }')
    awk -v a="$theirs" -v b="$ours" 'BEGIN { d = a - b; exit !(a != "" && d < 1e-4 && d > -1e-4) }' \
        || { echo "FAIL: ngspice ($theirs dB) and --response ($ours dB) agree at f0 on the coupled design"; failures=$((failures + 1)); }
    rm -rf "$dir"
fi
# Its Touchstone file: version 2.0 with the two ends' references, and S21 at
# f0 (from RI, referred to 50 and 200 ohm) the level --response gives.
touchstone=$("$cli" --touchstone --from 9.5 --to 10.5 --points 3 $design); rc=$?
ours=$("$cli" --response --from 9.5 --to 10.5 --points 3 $design | awk -F, '$2 == 10 { print $3 }')
if [[ $rc != 0 ]] || ! grep -qx '\[Version\] 2.0' <<<"$touchstone" || ! grep -A1 -x '\[Reference\]' <<<"$touchstone" | grep -qx '50 200' \
    || ! awk -v want="$ours" '$1 == 10000000 { db = 10 * log($6 * $6 + $7 * $7) / log(10); d = db - want; found = 1 }
                              END { exit !(found && d < 1e-9 && d > -1e-9) }' <<<"$touchstone"; then
    echo "FAIL: the coupled design's Touchstone file (exit $rc)"; echo "$touchstone" | head -12; failures=$((failures + 1))
fi
# The coil a builder winds: 20 turns on T-50-2 (AL 49 uH per 100 turns) are
# 49 * 20^2 / 10000 = 1.96 uH, every resonator's coil.
wound=$("$cli" coupled --f0 10 --bw 0.5 --r 50 --order 3 --coil-core T-50-2 --coil-turns 20); rc=$?
if [[ $rc != 0 ]] || [[ $(grep -cP '^L[123]\t共振器[123] (タップ付き)?コイル\t1\.96\tuH' <<<"$wound") != 3 ]]; then
    echo "FAIL: the coupled design with a wound coil (exit $rc)"; echo "$wound" | head -3; failures=$((failures + 1))
fi
"$cli" --json coupled --f0 10 --bw 0.5 --r 50 --order 3 --coil-core T-50-2 --coil-turns 20 | grep -q '"coil_wound":"T-50-2, 20 turns"' \
    || { echo "FAIL: --json names the wound coil"; failures=$((failures + 1)); }
# The wound coil is the parts' coil: --parts lists every resonator coil as
# that winding (the thickest wire that fits one layer; air on the 6 mm form,
# 20 x 0.86 mm long), whatever --core says, which winds only other coils.
# Core, turns, other options | part, value, turns, wire, length:
while IFS='|' read -r given want; do
    got=$("$cli" --parts coupled --f0 7.1 --bw 0.3 --r 50 --order 3 $given \
        | grep -E '^coupled,L[123],' | cut -d, -f6,7,9,11,12 | sort -u)
    [[ $got == "$want" ]] || { echo "FAIL: --parts of a wound coil, $given: $got"; failures=$((failures + 1)); }
done <<'TABLE'
--coil-core T-50-2 --coil-turns 20|T-50-2,1.96,20,0.8,
--coil-core air --coil-turns 20 --core T-80-6|air core on 6 mm form,0.913264729866572,20,0.8,17.2
--coil-core T-37-6 --coil-turns 20 --core air --end tap|T-37-6,1.2,20,0.5,
TABLE
# ... and --values parts sweeps it: as with the core named for every coil,
# unlike the coil of the same value left to the parts list (24 turns on T-25-2).
for mode in "--response --points 21" "--tolerance --points 21 --samples 40"; do
    wound=$("$cli" $mode --values parts coupled --f0 7.1 --bw 0.3 --r 50 --order 3 --coil-core T-50-2 --coil-turns 20)
    cored=$("$cli" $mode --values parts --core T-50-2 coupled --f0 7.1 --bw 0.3 --r 50 --order 3 --coil-core T-50-2 --coil-turns 20)
    chosen=$("$cli" $mode --values parts coupled --f0 7.1 --bw 0.3 --r 50 --order 3 --coil 1.96)
    [[ -n $wound && $wound == "$cored" && $wound != "$chosen" ]] \
        || { echo "FAIL: $mode --values parts of the wound coil"; failures=$((failures + 1)); }
done
usage_error "a wound coil on a core the table lacks" "--coil-core needs a core of the table" \
    coupled --f0 10 --bw 0.5 --r 50 --order 3 --coil-core T-99-9 --coil-turns 20
usage_error "turns without a core" "--coil-core and --coil-turns go together" coupled --f0 10 --bw 0.5 --r 50 --order 3 --coil-turns 20
usage_error "a coil given twice" "the coil is given once" coupled --f0 10 --bw 0.5 --r 50 --order 3 --coil 1 --coil-core air --coil-turns 9
expect "a coil too large is refused, with the coils that work, as JSON" 1 \
    '{"refusal":{"token":"coil-too-large","reason":"コイルが大きすぎて共振器のコンデンサが負になります。使えるコイルは 0.0398〜14.8 μH です","workable_uh":[0.03979271464655114,14.848297187933815]}}' \
    "$cli" --json coupled --f0 10 --bw 0.5 --r 50 --order 3 --coil 50
err=$("$cli" coupled --f0 10 --bw 0.5 --r 50 --order 3 --coil 50 2>&1 >/dev/null); rc=$?
[[ $rc == 1 && $err == *"0.0398〜14.8 μH"* ]] || { echo "FAIL: a refusal on stderr, exit 1 ($rc)"; failures=$((failures + 1)); }
json=$("$cli" --json coupled --f0 10 --bw 0.5 --r 50 --order 3)
if command -v python3 >/dev/null; then
    python3 -c 'import json,sys; d=json.load(sys.stdin); f=d["facts"]; assert len(f["k"]) == 2 and f["qe_in"] > 0 and "default_coil" in f and len(d["parts"]) == 10' <<<"$json" \
        || { echo "FAIL: the coupled design as JSON with its facts"; failures=$((failures + 1)); }
fi
usage_error "a designer without its required option" "coupled needs --order" coupled --f0 10 --bw 0.5 --r 50
usage_error "a designer's unknown option" "unknown option --q for coupled" coupled --f0 10 --bw 0.5 --r 50 --order 3 --q 5
usage_error "an end coupling the designer lacks" "--end is series|divider|tap" coupled --f0 10 --bw 0.5 --r 50 --order 3 --end link
usage_error "shown values of a designed circuit" "--values with coupled is exact or parts" --response --values shown coupled --f0 10 --bw 0.5 --r 50 --order 3
usage_error "a designer's parts option without parts" "go with --parts or --values parts" --response --series E6 coupled --f0 10 --bw 0.5 --r 50 --order 3

# A designed circuit's parts: the calculators' columns, the part's id in the
# box column, the circuit's verdict on every row; a tapped coil one row with
# its turns and its tap.
header="circuit,box,component,unit,exact,part,value,error_pct,turns,tap,wire_mm,length_mm,trim_pf,trim_range,status,notes,verdict,verdict_notes"
tapped="coupled --f0 7 --bw 0.3 --r 50 --order 4 --end tap"
parts=$("$cli" --parts $tapped); rc=$?
[[ $rc == 0 && $(head -1 <<<"$parts") == "$header" ]] || { echo "FAIL: --parts of a designed circuit has the calculators' header (exit $rc)"; failures=$((failures + 1)); }
if command -v python3 >/dev/null; then
    python3 -c 'import csv,sys; rows=list(csv.reader(sys.stdin))[1:]
assert len(rows) == 11 and all(len(r) == 18 for r in rows), len(rows)
assert [r[1] for r in rows[:4]] == ["L1", "L2", "L3", "L4"] and all(r[0] == "coupled" for r in rows)
assert len({r[16] for r in rows}) == 1 and rows[0][16] in ("ok", "trimmer"), rows[0][16]
assert all(r[14] == "ok" for r in rows[:4]) and all(r[14] in ("ok", "trimmer") for r in rows), [r[14] for r in rows]
for r in (rows[0], rows[3]):
    assert r[2] == "共振器%s タップ付きコイル" % r[1][1] and 0 < int(r[9]) < int(r[8]), r
assert all(r[9] == "" for r in rows[1:3])' <<<"$parts" \
        || { echo "FAIL: --parts of a tapped coupled design"; echo "$parts" | head -5; failures=$((failures + 1)); }
fi
lowpass=$("$cli" --parts --series E24 ladder --kind lowpass --response elliptic --order 5 --ripple 0.1 --stop-db 50 --fc 30 --r 50 | cut -d, -f1,2,15 | sort -u)
[[ $(grep -c . <<<"$lowpass") == 8 && $lowpass == *"lowpass,L2,"* && $lowpass == *"lowpass,C5,"* ]] \
    || { echo "FAIL: --parts of an elliptic low-pass ladder: $lowpass"; failures=$((failures + 1)); }
json=$("$cli" --json $tapped)
if command -v python3 >/dev/null; then
    python3 -c 'import json,sys; d=json.load(sys.stdin); v=d["verdicts"]
assert len(v) == 1 and v[0]["id"] == "coupled" and v[0]["verdict"] in ("ok", "trimmer") and v[0]["reasons"] == []' <<<"$json" \
        || { echo "FAIL: --json of a designed circuit carries its verdict"; failures=$((failures + 1)); }
fi
# An impractical designed circuit says why: 1 uH coils at 150 MHz.
uhf=$("$cli" --parts ladder --kind lowpass --response butterworth --order 3 --fc 150 --r 500 | tail -n +2)
[[ $uhf == *",impractical,"*"self-resonant near"* ]] || { echo "FAIL: an impractical designed circuit with its reasons: $uhf"; failures=$((failures + 1)); }
built=$("$cli" --response --values parts --points 5 $tapped); rc=$?
exact=$("$cli" --response --points 5 $tapped)
[[ $rc == 0 && $(grep -c '^coupled,' <<<"$built") == 5 && $built != "$exact" ]] \
    || { echo "FAIL: --response --values parts of a designed circuit (exit $rc)"; failures=$((failures + 1)); }
err=$("$cli" --response --values parts --points 3 ladder --kind lowpass --response butterworth --order 3 --fc 3000 --r 5 2>&1 >/dev/null); rc=$?
[[ $rc == 1 && $err == "lcfilter-cli: lowpass cannot be built, its parts cannot all be made: L1 0.5305 nH has no part (below-one-turn)" ]] \
    || { echo "FAIL: --values parts of a designed circuit whose parts cannot be made (exit $rc): $err"; failures=$((failures + 1)); }
help=$("$cli" --help)
[[ $help == *"  coupled  capacitively coupled resonators"* && $help == *"--end series|divider|tap"* ]] \
    || { echo "FAIL: --help lists the coupled designer and its options"; failures=$((failures + 1)); }

# The ladder designer: an elliptic low-pass printed, its ripple at the edge
# and its stop band beyond the edge of the degree equation, from --response
# over its default sweep (fc/1000 to 3 fc); the deck run by ngspice.
design="ladder --kind lowpass --response elliptic --order 5 --ripple 0.1 --stop-db 50 --fc 30 --r 50"
parts=$("$cli" $design); rc=$?
if [[ $rc != 0 || $(grep -c . <<<"$parts") != 7 ]] || ! grep -qP '^C1\t並列アーム1 コンデンサ\t[0-9.]+\tpF$' <<<"$parts" \
    || ! grep -qP '^L1\t直列アーム1 コイル\t[0-9.]+\tuH$' <<<"$parts"; then
    echo "FAIL: the elliptic ladder prints its parts (exit $rc)"; echo "$parts" | head -3; failures=$((failures + 1))
fi
edge=$("$cli" --json $design | grep -oP '"stop_band_edge_mhz":\K[0-9.e+-]+')
"$cli" --response --from 30 --to 31 --points 2 $design | awk -F, '$2 == 30 { at = $3 } END { exit !(at != "" && at + 0.1 < 0.02 && at + 0.1 > -0.02) }' \
    || { echo "FAIL: the elliptic ladder loses its ripple at fc"; failures=$((failures + 1)); }
"$cli" --response $design | awk -F, -v edge="$edge" '
    NR == 2 { first = $2 } NR > 1 { last = $2 }
    NR > 1 && $2 >= edge { n++; if (-$3 < 50 - 0.1) { print "  " -$3 " dB at " $2 " MHz"; bad = 1 } }
    END { if (first != 0.03 || last != 90 || n < 100 || edge < 40 || edge > 60) { print "  sweep " first " - " last ", edge " edge; bad = 1 }
          exit bad }' \
    || { echo "FAIL: the elliptic ladder's stop band beyond its edge ($edge MHz)"; failures=$((failures + 1)); }
if command -v ngspice >/dev/null; then
    dir=$(mktemp -d)
    "$cli" --spice --from 10 --to 20 --points 3 $design >"$dir/ladder.cir"
    offset=$(grep -oP 'vdb\(out\) \+ \K[0-9.]+' "$dir/ladder.cir")
    theirs=$( (cd "$dir" && ngspice -b ladder.cir 2>&1) | awk -v o="$offset" '$2 == "2.000000e+07" { print $3 + o }')
    ours=$("$cli" --response --from 10 --to 20 --points 3 $design | awk -F, '$2 == 20 { print $3 }')
    awk -v a="$theirs" -v b="$ours" 'BEGIN { d = a - b; exit !(a != "" && b != "" && d < 1e-4 && d > -1e-4) }' \
        || { echo "FAIL: ngspice ($theirs dB) and --response ($ours dB) agree at 20 MHz on the elliptic ladder"; failures=$((failures + 1)); }
    rm -rf "$dir"
fi
# An even-order Chebyshev without --rl is made for the load its response
# needs, which --json tells; made so, it sits at the bottom of its ripple at DC.
cheby="ladder --kind lowpass --response chebyshev --order 4 --fc 30 --r 50"
json=$("$cli" --json $cheby)
if command -v python3 >/dev/null; then
    python3 -c 'import json,sys; d=json.load(sys.stdin); f=d["facts"]
assert abs(f["needed_load_ohm"] - 36.8905) < 1e-3 and f["load_ohm"] == f["needed_load_ohm"] == d["load_ohm"]
assert len(f["g"]) == 6 and f["g"][0] == 1 and abs(f["g"][5] - 50 / f["load_ohm"]) < 1e-9 and f["ripple_db"] == 0.1' <<<"$json" \
        || { echo "FAIL: the even-order Chebyshev tells the load it needs"; failures=$((failures + 1)); }
fi
"$cli" --response --from 0.03 --to 1 --points 2 $cheby | awk -F, '$2 == 0.03 { at = $3 } END { exit !(at != "" && at + 0.1 < 1e-3 && at + 0.1 > -1e-3) }' \
    || { echo "FAIL: the even-order Chebyshev on its needed load loses its ripple at DC"; failures=$((failures + 1)); }
expect "an even-order Chebyshev shunt-first on a load it cannot reach is refused, with the load it needs, as JSON" 1 \
    '{"refusal":{"token":"chebyshev-load","reason":"偶数次のチェビチェフは並列素子から始めると負荷抵抗 36.89 Ω が必要です（36.89 Ω より小さい負荷なら不整合の損失を負って設計できます）","needed_load_ohm":36.89053121694661}}' \
    "$cli" --json $cheby --rl 100 --first shunt
err=$("$cli" $cheby --rl 100 --first shunt 2>&1 >/dev/null); rc=$?
[[ $rc == 1 && $err == *"36.89 Ω"*"(chebyshev-load)" ]] || { echo "FAIL: the ladder's refusal on stderr, exit 1 ($rc): $err"; failures=$((failures + 1)); }
# A first-order ladder is one shunt arm unless --first series: a capacitor
# across both ends, the load beside the source on "in". Its deck loads and
# prints "in" (ngspice agrees with --response there), its S22 is read at that
# node (a shunt capacitor between 50 and 150 ohm: S11 0.5, S22 -0.5 near DC),
# its parts list holds the one capacitor, and --json names the load's node.
expect "a first-order low-pass without --first is one shunt capacitor" 0 "C1${tab}並列アーム1 コンデンサ${tab}636.62${tab}pF" \
    "$cli" ladder --kind lowpass --response butterworth --order 1 --r 50 --fc 10
first="ladder --kind lowpass --response butterworth --order 1 --fc 10 --r 50 --rl 150 --first shunt"
[[ $("$cli" --json $first) == *'"load_ohm":150,"load_node":"in","parts":['*'"nodes":["in","0"]}]'* ]] \
    || { echo "FAIL: --json of the one shunt arm names its load's node"; failures=$((failures + 1)); }
"$cli" --touchstone --from 0.001 --to 1 --points 2 $first | awk '$1 == 1000 { ok = $2 > 0.4999 && $2 < 0.5001 && $8 > -0.5001 && $8 < -0.4999 } END { exit !ok }' \
    || { echo "FAIL: --touchstone of the one shunt arm: S11 0.5 and S22 -0.5 near DC"; failures=$((failures + 1)); }
[[ $("$cli" --parts $first | tail -n +2 | cut -d, -f1-4) == "lowpass,C1,並列アーム1 コンデンサ,pF" ]] \
    || { echo "FAIL: --parts of the one shunt arm lists its capacitor"; failures=$((failures + 1)); }
if command -v ngspice >/dev/null; then
    dir=$(mktemp -d)
    tank="ladder --kind bandpass --response chebyshev --order 1 --f0 10 --bw 1 --r 50 --rl 150"
    "$cli" --spice --from 9 --to 11 --points 3 $tank >"$dir/tank.cir"
    offset=$(grep -oP 'vdb\(in\) \+ \K[0-9.]+' "$dir/tank.cir")
    theirs=$( (cd "$dir" && ngspice -b tank.cir 2>&1) | awk -v o="$offset" '$2 == "1.100000e+07" { print $3 + o }')
    ours=$("$cli" --response --from 9 --to 11 --points 3 $tank | awk -F, '$2 == 11 { print $3 }')
    [[ $(grep -c '^RL in 0 150$' "$dir/tank.cir") == 1 ]] && awk -v a="$theirs" -v b="$ours" 'BEGIN { d = a - b; exit !(a != "" && b != "" && d < 1e-4 && d > -1e-4) }' \
        || { echo "FAIL: ngspice ($theirs dB) and --response ($ours dB) agree at 11 MHz on the one shunt tank"; failures=$((failures + 1)); }
    rm -rf "$dir"
fi
usage_error "a low-pass ladder without its edge" "ladder --kind lowpass needs --fc" ladder --kind lowpass --response butterworth --order 3 --r 50
usage_error "a band-pass ladder given an edge" "--fc does not go with --kind bandpass" \
    ladder --kind bandpass --response butterworth --order 3 --fc 10 --f0 10 --bw 1 --r 50
usage_error "ripple on a ladder without ripple" "--ripple goes with --response chebyshev or elliptic" \
    ladder --kind highpass --response bessel --order 3 --fc 10 --r 50 --ripple 0.5
[[ $help == *"  ladder  "* && $help == *"--stop-db 1-200  elliptic: least stop-band attenuation, dB (default 40)"* ]] \
    || { echo "FAIL: --help lists the ladder designer and its options"; failures=$((failures + 1)); }

# Tolerances: the spread of S21 over varied parts, the same for the same
# seed and another for another; with no tolerance it is the response itself.
spread=$("$cli" --tolerance "${default_samples[@]}" butterworth 10 1 50); rc=$?
if [[ $rc != 0 || $(head -1 <<<"$spread") != "circuit,MHz,S21_min_dB,S21_p10_dB,S21_p50_dB,S21_p90_dB,S21_max_dB" \
      || $(grep -c . <<<"$spread") != $((5 * 401 + 1)) ]]; then
    echo "FAIL: --tolerance prints 401 points of each of five circuits (exit $rc)"; failures=$((failures + 1))
fi
awk -F, 'NR > 1 && !($3 <= $4 && $4 <= $5 && $5 <= $6 && $6 <= $7) { bad = 1 } END { exit bad }' <<<"$spread" \
    || { echo "FAIL: --tolerance figures in order min <= p10 <= p50 <= p90 <= max"; failures=$((failures + 1)); }
[[ $("$cli" --tolerance --samples 50 --seed 9 --points 21 notch 10 1 2 50) == \
   $("$cli" --seed 9 --points 21 --samples 50 --tolerance notch 10 1 2 50) ]] \
    || { echo "FAIL: the same seed gives the same figures"; failures=$((failures + 1)); }
[[ $("$cli" --tolerance --samples 50 --seed 9 --points 21 notch 10 1 2 50) != \
   $("$cli" --tolerance --samples 50 --seed 10 --points 21 notch 10 1 2 50) ]] \
    || { echo "FAIL: another seed gives other figures"; failures=$((failures + 1)); }
paste -d, <("$cli" --tolerance --cap-tol 0 --coil-tol 0 --samples 3 --points 31 chebyshev 10 1 50) \
          <("$cli" --response --points 31 chebyshev 10 1 50) \
    | awk -F, 'NR > 1 { for (i = 3; i <= 7; ++i) { d = $i - $10; if (d > 1e-9 || d < -1e-9) bad = 1 } } END { exit bad || NR != 125 }' \
    || { echo "FAIL: no tolerance gives the response itself, min = max"; failures=$((failures + 1)); }
usage_error "a negative tolerance" "--cap-tol needs a tolerance in per cent" --tolerance --cap-tol -1 butterworth 10 1 50
usage_error "a tolerance of 100 %" "--coil-tol needs a tolerance in per cent" --tolerance --coil-tol 100 butterworth 10 1 50
usage_error "no samples" "--samples needs a whole number from 1" --tolerance --samples 0 butterworth 10 1 50
usage_error "a seed that is no number" "--seed needs a whole number" --tolerance --seed x butterworth 10 1 50
usage_error "a tolerance without --tolerance" "--cap-tol does not go with --response; it goes with --tolerance" --response --cap-tol 2 butterworth 10 1 50
usage_error "a tolerance without its value" "--samples needs a value" --tolerance butterworth 10 1 50 --samples

# Sensitivities: one row per box; scaling every part by s moves the band
# by 1 / s, so each circuit's column sums to -1.
sens=$("$cli" --sensitivity butterworth 10 1 50); rc=$?
if [[ $rc != 0 || $(head -1 <<<"$sens") != "circuit,box,centre,width" || $(grep -c . <<<"$sens") != 36 ]] \
    || ! grep -q '^coupled3,Text55,' <<<"$sens"; then
    echo "FAIL: --sensitivity prints every box of every circuit (exit $rc)"; failures=$((failures + 1))
fi
for calc in "butterworth 10 1 50" "notch 10 1 2 50" "band-stop 1 10 50"; do
    "$cli" --sensitivity $calc | awk -F, 'NR > 1 { c[$1] += $3; w[$1] += $4 }
        END { for (k in c) if (c[k] + 1 > 1e-9 || c[k] + 1 < -1e-9 || w[k] + 1 > 1e-9 || w[k] + 1 < -1e-9) bad = 1; exit bad || length(c) == 0 }' \
        || { echo "FAIL: the sensitivities of $calc sum to -1"; failures=$((failures + 1)); }
done

# The designers: the spread and the sensitivities of a designed circuit.
stop="ladder --kind bandstop --response butterworth --order 3 --f0 10 --bw 2 --r 50"
[[ $("$cli" --tolerance --samples 20 $stop | grep -c '^bandstop,') == 401 ]] \
    || { echo "FAIL: --tolerance of a designed ladder"; failures=$((failures + 1)); }
"$cli" --sensitivity $stop | awk -F, 'NR > 1 { c += $3; w += $4; n++ } END { exit !(n == 6 && c + 1 < 1e-9 && c + 1 > -1e-9 && w + 1 < 1e-9 && w + 1 > -1e-9) }' \
    || { echo "FAIL: --sensitivity of a designed band-stop ladder"; failures=$((failures + 1)); }
"$cli" --sensitivity coupled --f0 10 --bw 0.5 --r 50 --order 3 --end tap | grep -q '^coupled,L1,' \
    || { echo "FAIL: --sensitivity of a coupled design names its parts"; failures=$((failures + 1)); }
usage_error "sensitivity of a low-pass" "--sensitivity needs a band" --sensitivity ladder --kind lowpass --response butterworth --order 3 --fc 10 --r 50
usage_error "no samples for a designer" "--samples needs a whole number from 1" --tolerance --samples 0 $stop

# Tuning: a row per step of every circuit, the box to adjust, the target.
# The action is quoted (it may hold a comma); the targets are the last two
# columns.
tune=$("$cli" --tuning butterworth 10 1 50); rc=$?
if [[ $rc != 0 || $(head -1 <<<"$tune") != "circuit,step,box,action,target_MHz,target_delay_ns" \
    || $(grep -c . <<<"$tune") != 26 ]] \
    || ! grep -qx 'pair,1,Text43,"tune Text43 for resonance, others shorted",9.99493042617103,' <<<"$tune" \
    || ! grep -q '^ladder2,3,,"expect at f0: S21 -0.00 dB and S11 -79.76 dB",10,$' <<<"$tune"; then
    echo "FAIL: --tuning prints every step of every circuit (exit $rc)"; failures=$((failures + 1))
fi
# Every resonance within 0.25 % of f0 (the calculators' rounded constants,
# 6.28 for 2 pi: ladder5's resonators sit at 9.982 MHz), and
# the first S11 delay of the three coupled resonators near the textbook's
# 4 g1 / (2 pi BW) = 636.6 ns.
awk -F, 'NR > 1 && $NF == "" && ($(NF-1) < 9.975 || $(NF-1) > 10.025) { bad = 1 }
    $1 == "coupled3" && $2 == 4 && ($NF < 630 || $NF > 643) { bad = 1 } END { exit bad }' <<<"$tune" \
    || { echo "FAIL: --tuning targets of butterworth 10 1 50"; failures=$((failures + 1)); }
"$cli" --tuning coupled --f0 10 --bw 0.5 --r 50 --order 3 --end divider \
    | grep -q '^coupled,1,CA1,"tune CA1 for resonance, others shorted",' \
    || { echo "FAIL: --tuning of a coupled design names the divider's upper capacitor"; failures=$((failures + 1)); }
[[ $("$cli" --tuning $stop | grep -c '",10,$') == 4 ]] \
    || { echo "FAIL: --tuning of a designed band-stop ladder tunes its three arms at f0"; failures=$((failures + 1)); }
# With the parts' Q the finished filter's S21 at f0 is the lossy one that
# --response gives there with the same Q: every calculator's circuit and
# both designers', coils of Q 150 and 50, capacitors of Q 300.
for q in "--coil-q 150" "--coil-q 50 --cap-q 300" "--cap-q 300"; do
    for design in "butterworth 7.1 0.3 50" "chebyshev 7.1 0.3 50" \
        "coupled --f0 7.1 --bw 0.3 --r 50 --order 4" \
        "ladder --kind bandpass --response butterworth --order 3 --f0 7.1 --bw 0.3 --r 50"; do
        expected=$("$cli" --response $q --from 7.1 --to 8 --points 2 $design | awk -F, '$2 == 7.1 { print $1, $3 }')
        got=$("$cli" --tuning $q $design | sed -n 's/^\([^,]*\),.*"expect at f0: S21 \(-[0-9.]*\) dB.*/\1 \2/p')
        awk 'NR == FNR { want[$1] = $2; next } { n++; if (!($1 in want) || ($2 - want[$1]) ^ 2 > 0.005 ^ 2 || want[$1] > -0.05) bad = 1 }
            END { exit bad || n != length(want) || n == 0 }' <(echo "$expected") <(echo "$got") \
            || { echo "FAIL: --tuning $q $design: the finished S21 $got is not --response's $expected"; failures=$((failures + 1)); }
    done
done
usage_error "tuning of a low-pass" "--tuning tunes a band-pass or band-stop" --tuning ladder --kind lowpass --response butterworth --order 3 --fc 10 --r 50
usage_error "tuning with a sweep" "--from does not go with --tuning" --tuning --from 9 butterworth 10 1 50

# A coupled band 42 % of f0 wide is made (status 0) and says it lies beyond
# the promise: a warning on stderr, a reason beside the verdict.
err=$("$cli" coupled --f0 10 --bw 4.2 --r 50 --order 3 2>&1 >/dev/null); rc=$?
[[ $rc == 0 && $err == *"warning: band 42 % of f0: beyond the designer's promise (up to 10 %)"* ]] \
    || { echo "FAIL: a wide coupled band warns (exit $rc): $err"; failures=$((failures + 1)); }
"$cli" --json coupled --f0 10 --bw 4.2 --r 50 --order 3 2>/dev/null | grep -q '"reasons":\["band 42 % of f0' \
    || { echo "FAIL: a wide coupled band's verdict says so"; failures=$((failures + 1)); }
err=$("$cli" coupled --f0 10 --bw 1 --r 50 --order 3 2>&1 >/dev/null)
[[ -z $err ]] || { echo "FAIL: a band 10 % wide is within the promise: $err"; failures=$((failures + 1)); }
# Just above 10 %, the share is said to the digits that show it above.
for bw_said in "1.001 10.01" "1.0001 10.001" "1.005 10.05" "1.1 11"; do
    read -r bw said <<<"$bw_said"
    err=$("$cli" coupled --f0 10 --bw "$bw" --r 50 --order 3 2>&1 >/dev/null)
    [[ $err == *"warning: band $said % of f0:"* ]] \
        || { echo "FAIL: --bw $bw says $said %: $err"; failures=$((failures + 1)); }
done
# Without --first the ladder takes the first arm that can serve the ends.
expect "a first-order low-pass begun in series is one coil of (1 + 1) 50 / (2 pi 10 MHz)" 0 "$(printf 'L1\t直列アーム1 コイル\t1.59155\tuH')" \
    "$cli" ladder --kind lowpass --response butterworth --order 1 --r 50 --fc 10 --first series
[[ $("$cli" ladder --kind lowpass --response butterworth --order 4 --r 50 --rl 96.6 --fc 10 | head -1) == L1* ]] \
    || { echo "FAIL: an even order loaded above its source begins in series"; failures=$((failures + 1)); }
"$cli" ladder --kind lowpass --response butterworth --order 4 --r 50 --rl 96.6 --fc 10 --first shunt >/dev/null 2>&1 \
    && { echo "FAIL: --first shunt is kept where it cannot serve"; failures=$((failures + 1)); }

if ((failures)); then echo "cli: $failures failed"; exit 1; fi
echo "cli: all passed"
