#!/usr/bin/env bash
# Builds the benchmarks (in build-bench: they build only here) and runs them:
# each calculator's press against its floor of plain to_chars conversions,
# then the window's start-up against a bare window of the same controls,
# then the response of a press against ngspice and the response window's
# update against a bare redraw.
# Each prints its ratios at the end. Figures vary with the machine's load:
# run it on a quiet machine.
#
#   scripts/bench.sh            # all
#   scripts/bench.sh press      # the press only
#   scripts/bench.sh startup    # the start-up only
#   scripts/bench.sh response   # the response and the response window
#   scripts/bench.sh tolerance  # the Monte Carlo of a press against ngspice, banded against dense
set -euo pipefail
cd "$(dirname "$0")/.."
which="${1:-all}"
scripts/setup.sh bench
source scripts/ccache.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLCF_BUILD_BENCH=ON -DLCF_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target lcf_press_bench lcf_startup_bench lcf_response_bench lcf_response_window_bench \
    lcf_tolerance_bench

if [[ $which == all || $which == press ]]; then
    # Repetitions in random order, so that a change in the machine's load
    # falls on a press and its floor alike; the ratios use the medians.
    build-bench/bench/lcf_press_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
fi
if [[ $which == all || $which == startup ]]; then
    echo
    build-bench/bench/lcf_startup_bench --cold-runs=21 --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true
fi
if [[ $which == all || $which == response ]]; then
    echo
    build-bench/bench/lcf_response_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.3 --benchmark_report_aggregates_only=true
    echo
    QT_QPA_PLATFORM=offscreen build-bench/bench/lcf_response_window_bench --benchmark_repetitions=5 \
        --benchmark_enable_random_interleaving=true --benchmark_min_time=0.3 --benchmark_report_aggregates_only=true
fi
if [[ $which == all || $which == tolerance ]]; then
    echo
    # ngspice's 1000 samples take seconds a press: three repetitions.
    build-bench/bench/lcf_tolerance_bench --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true
fi
