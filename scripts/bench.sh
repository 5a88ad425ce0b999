#!/usr/bin/env bash
# Builds (in build, as the test command does) and runs the benchmarks:
# each calculator's press against its floor of plain to_chars conversions,
# then the window's start-up against a bare window of the same controls.
# Each prints its ratios at the end. Figures vary with the machine's load:
# run it on a quiet machine.
#
#   scripts/bench.sh            # both
#   scripts/bench.sh press      # the press only
#   scripts/bench.sh startup    # the start-up only
#   scripts/bench.sh response   # the response of a press against ngspice
set -euo pipefail
cd "$(dirname "$0")/.."
which="${1:-all}"
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lcf_press_bench lcf_startup_bench lcf_response_bench

if [[ $which == all || $which == press ]]; then
    # Repetitions in random order, so that a change in the machine's load
    # falls on a press and its floor alike; the ratios use the medians.
    build/bench/lcf_press_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
fi
if [[ $which == all || $which == startup ]]; then
    echo
    build/bench/lcf_startup_bench --cold-runs=21 --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true
fi
if [[ $which == all || $which == response ]]; then
    echo
    build/bench/lcf_response_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.3 --benchmark_report_aggregates_only=true
fi
