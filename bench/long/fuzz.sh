#!/usr/bin/env bash
# Lets each fuzzer search for a while. FUZZERS names some instead of all; FUZZ_SECONDS is the time for each.
set -euo pipefail
source scripts/lib/setup.sh
source bench/lib/report.sh

seconds=${FUZZ_SECONDS:-60}
read -ra names <<<"${FUZZERS:-$(cd tests/fuzz/cases && echo *)}"

# Debian 12's default Clang is too old for std::expected.
compiler=(clang-19 libclang-rt-19-dev)
installed=$(dpkg-query -W -f '${db:Status-Status} ' "${compiler[@]}" 2>/dev/null) || true
[[ $installed == "installed installed " ]] || apt_install "${compiler[@]}"

build fuzz "${names[@]/%/_fuzzer}"

status=0
for name in "${names[@]}"; do
    # libFuzzer adds what it learns to the first folder and only reads the second.
    work=build/fuzz/runs/$name
    mkdir -p "$work/corpus"
    if "build/fuzz/bin/${name}_fuzzer" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$work/" "$work/corpus" "tests/fuzz/cases/$name" 2>"$work/log"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
        report "$name" "$runs inputs in $seconds s" "" "no finding" 1
    else
        tail -n 60 "$work/log" >&2
        report "$name" "see $work/log" "" "no finding" 0
        status=1
    fi
done
exit "$status"
