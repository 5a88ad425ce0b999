#!/usr/bin/env bash
# Builds the libFuzzer targets (Clang, ASan + UBSan) in the sanitizers' tree,
# build-asan (scripts/asan_tree.sh; scripts/sanitize.sh builds them with the
# tests), and runs each for a bounded time: SECONDS each, 30 unless given.
# The corpus each target gathers is kept in build-asan/corpus and grows from
# run to run; the seeds below are laid in it on every run, so a corpus grown
# before a seed was added gets it too. An input that breaks a target is
# saved under build-asan/artifacts and the run fails.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
scripts/setup.sh test
source scripts/ccache.sh
source scripts/asan_tree.sh

targets=(parse_number_fuzz format_with_mask_fuzz press_fuzz touchstone_fuzz design_file_fuzz)
configure_asan_tree
cmake --build build-asan --target "${targets[@]}"

# A few texts of every form the number reader knows, to start from.
seed_parse() {
    local dir=$1 i=0
    for text in "10" " 1 0 " "1.2.3" "-3" ".5" "2.5E-1" "1D2" "1e400" "1e-400" "&H10" "&HFFFF" \
        "&O177777" "&HFFFFFFFF1" "10MHz" "１０"; do
        printf '%s' "$text" >"$dir/seed$((i++))"
    done
}

# A file of each version and layout the Touchstone reader knows, to start from.
seed_touchstone() {
    local dir=$1
    printf '# MHz S MA R 50\n! comment\n1 0.5 30 0.9 -10\n 0.9 -10 0.5 40\n2 0.4 20 0.8 -5 0.8 -5 0.4 10\n1 2 0.5 30 0.3\n' >"$dir/seed0"
    printf '#\n1.5 0.5 30\n' >"$dir/seed1"
    printf '[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n[Number of Frequencies] 2\n[Reference]\n50 75\n[Network Data]\n1e6 1 0 2 0 3 0 4 0\n2e6 1 0 2 0 3 0 4 0\n[Noise Data]\n1 2 0.5 30 0.3\n[End]\n' >"$dir/seed2"
    printf '[Version] 2.0\n# GHz S DB\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Begin Information]\nx\n[End Information]\n[Network Data]\n1 -3 45\n[End]\n' >"$dir/seed3"
    # Version 1 noise data: five numbers a line from where the frequency
    # first fails to rise; then the same with a line cut short before them.
    printf '# MHz S RI R 50\n10 .1 0 .9 0 .9 0 .1 0\n20 .1 0\n .9 0 .9 0 .1 0\n! noise\n5 1.2 .5 30 .3\n20 1.1 .6 20 .2\n' >"$dir/seed4"
    printf '# MHz S RI R 50\n10 .1 0 .9 0 .9 0 .1 0\n20 .1 0 .9\n5 1.2 .5 30 .3\n20 1.1 .6 20 .2\n' >"$dir/seed5"
}

# A design file of every field, and a few broken ones, to start from.
seed_design_file() {
    local dir=$1
    printf '{"format": "lcfilter-design", "version": 1, "inputs": {"Text13": "10", "Text14": "1", "Text15": "50"},\n "pressed": ["butterworth"], "edits": {"Text17": "3.3"},\n "response": {"coilQ": 100, "capacitorQ": 0, "series": "E12", "trimmers": false, "core": "auto", "delay": true, "logFrequency": false},\n "measured": {"name": "m.s2p", "text": "# MHz S MA R 50\\n1 0.5 30 0.9 -10 0.9 -10 0.5 30\\n"}}\n' >"$dir/seed0"
    printf '{"format": "lcfilter-design", "version": 2}' >"$dir/seed1"
    printf '{"format": "lcfilter-design", "version": 1, "response": {"coilQ": -1}}' >"$dir/seed2"
    printf '{"format": "lcfilter-design", "version": 1, "designers": {"coupled": {"inputs": {"centreMhz": 7.1, "order": 4, "response": 1,\n "defaultCoil": false, "coilCore": "T-50-6", "coilTurns": 20}, "edits": {"C1": "120"}},\n "ladder": {"inputs": {"kind": 3, "neededLoad": true}, "edits": {}}}}\n' >"$dir/seed3"
}

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Every input that breaks a target goes to the build folder, never to the
# directory the target happens to run in (libFuzzer's default).
artifacts="$PWD/build-asan/artifacts"
mkdir -p "$artifacts"
passed=0 failed=0
for target in "${targets[@]}"; do
    corpus="build-asan/corpus/$target"
    mkdir -p "$corpus"
    if [[ $target == parse_number_fuzz ]]; then seed_parse "$corpus"; fi
    if [[ $target == touchstone_fuzz ]]; then seed_touchstone "$corpus"; fi
    if [[ $target == design_file_fuzz ]]; then seed_design_file "$corpus"; fi
    log="build-asan/$target.log"
    echo "fuzzing $target for ${seconds}s"
    if build-asan/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
        passed=$((passed + 1))
        grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/  /"
    else
        failed=$((failed + 1))
        grep -E -A30 'FAULT|ERROR|runtime error|deadly signal|Test unit written' "$log" | head -60 || tail -40 "$log"
        echo "  reproduce: build-asan/fuzz/$target -artifact_prefix=$artifacts/$target-repro- $artifacts/$target-*"
    fi
done
echo "fuzz: $passed passed, $failed failed"
((failed == 0))
