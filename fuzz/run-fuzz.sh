#!/usr/bin/env bash
# Runs every harness of a fuzz build at once for the same time and sums up each run.
# usage: fuzz/run-fuzz.sh <build folder> <seconds> <rss limit MB> <timeout s>
set -uo pipefail

build=$1 seconds=$2 rss_mb=$3 timeout=$4
source_dir=$(cd "$(dirname "$0")/.." && pwd)
corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings"
logs="$build/fuzz-logs"
mkdir -p "$corpus" "$findings" "$logs"

# Seeds from the program's own writers, and the TGA fixtures of the tests.
"$build/bin/fuzz_seeds" "$corpus" || exit 1
mkdir -p "$corpus/tga"
cp "$source_dir"/tests/data/images/*.tga "$corpus/tga/"
# FBX files written by Assimp, behind the harness's leading flag byte.
mkdir -p "$corpus/fbx_mesh"
for fixture in "$source_dir"/tests/data/fbx/mesh/*.fbx; do
    { printf '\000'; cat "$fixture"; } > "$corpus/fbx_mesh/$(basename "$fixture")"
done

harnesses=()
for binary in "$build"/bin/fuzz_*; do
    name=$(basename "$binary")
    name=${name#fuzz_}
    [ "$name" = seeds ] && continue
    harnesses+=("$name")
done

echo "fuzz: ${#harnesses[@]} harnesses for ${seconds} s each, in parallel (logs in $logs)"
pids=()
for name in "${harnesses[@]}"; do
    mkdir -p "$corpus/$name"
    # The program's messages about refused input go to stdout; -close_fd_mask=1 keeps them out.
    "$build/bin/fuzz_$name" "$corpus/$name" -max_total_time="$seconds" -rss_limit_mb="$rss_mb" \
        -timeout="$timeout" -close_fd_mask=1 -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" >"$logs/$name.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!harnesses[@]}"; do
    name=${harnesses[$i]}
    wait "${pids[$i]}"
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -1)
    if [ $status -eq 0 ]; then
        printf '  %-18s ok      %12s executions\n' "$name" "${runs:-?}"
    else
        failed=1
        finding=$(grep -m1 -E 'ERROR: (AddressSanitizer|libFuzzer)|runtime error|SUMMARY' "$logs/$name.log")
        printf '  %-18s FAILED  %12s executions: %s\n' "$name" "${runs:-?}" "$finding"
    fi
done
[ $failed -eq 0 ] || echo "fuzz: inputs that failed are in $findings"
exit $failed
