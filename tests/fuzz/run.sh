#!/usr/bin/env bash
# Runs every fuzz target for SECONDS from its seed corpus (and what earlier
# runs found, kept in BUILD/fuzz/TARGET/corpus), on JOBS processes at once
# (libFuzzer's fork mode; all cores unless told). A crash stops that target
# and fails the run; its input is in BUILD/fuzz/TARGET/crashes/. A fixed
# crash's input belongs in tests/fuzz/corpus/TARGET/, which the tests replay.
#   tests/fuzz/run.sh BUILD SECONDS [JOBS] [TARGET...]
set -uo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
jobs=${3:-$(nproc)}
shift $(( $# < 3 ? $# : 3 ))
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(ini room_data script script_gen batch)
here=$(cd "$(dirname "$0")" && pwd)
# The targets write scratch files (and sync them) on every input: in memory
# that costs nothing.
if [[ -z "${TMPDIR:-}" && -d /dev/shm ]]; then export TMPDIR=/dev/shm; fi
status=0
for target in "${targets[@]}"; do
    work=$build/fuzz/$target
    mkdir -p "$work/corpus" "$work/crashes"
    seeds=("$here/corpus/$target")
    [[ $target == script ]] && seeds+=("$here/../rooms")
    # A target that builds its input's structure itself has no dictionary.
    dict=()
    [[ -f $here/$target.dict ]] && dict=(-dict="$here/$target.dict")
    # Bytes past what the generator reads would only be mutated in vain.
    maxlen=4096
    [[ $target == script_gen ]] && maxlen=256
    echo "== $target: ${seconds} s on $jobs jobs"
    if "$build/tests/fuzz/fuzz_$target" "$work/corpus" "${seeds[@]}" "${dict[@]}" \
        -fork="$jobs" -max_total_time="$seconds" -timeout=30 -max_len=$maxlen -print_final_stats=1 \
        -artifact_prefix="$work/crashes/" > "$work/log.txt" 2>&1 &&
        ! grep -qE "crash: [1-9]|ERROR: libFuzzer" "$work/log.txt"; then
        # In fork mode the last progress line counts every job's executions.
        grep -E "^#[0-9]+" "$work/log.txt" | tail -1 || true
        echo "$target: no crash; corpus $(ls "$work/corpus" | wc -l) inputs"
    else
        echo "$target: FAILED"
        grep -E "ERROR|SUMMARY|runtime error|Test unit written|crash:" "$work/log.txt" | head -20
        status=1
    fi
done
exit $status
