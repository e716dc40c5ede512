# fuzz SECONDS [NAME...]: libFuzzer, under the sanitizers, on packets, web replies, file lists, archives, layouts and rich text
# Every fuzzer (or those named) runs for SECONDS at once, keeping its corpus in build/fuzz/corpus. A finding is kept in
# build/fuzz/findings, with the command that repeats it, and fails the run.
[ $# -ge 1 ] && [[ $1 =~ ^[0-9]+$ ]] || fail "usage: ./dev fuzz SECONDS [NAME...]; names: $(cd "$root/tools/fuzz/targets" && ls | sed 's/\.cpp$//' | xargs)"
seconds=$1
shift
names=("$@")
[ ${#names[@]} -gt 0 ] || mapfile -t names < <(cd "$root/tools/fuzz/targets" && ls | sed 's/\.cpp$//')

preset=fuzz build "${names[@]/#/fuzz_}"
findings=$out/findings
mkdir -p "$findings"
failed=()
for name in "${names[@]}"; do
    corpus=$out/corpus/$name
    mkdir -p "$corpus"
    seeds=()
    [ ! -d "$root/tests/fuzz/$name" ] || seeds+=("$root/tests/fuzz/$name")
    [ "$name" != layout ] || seeds+=("$root/assets/client/res")
    (
        cd "$root"
        "$out/bin/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
            -artifact_prefix="$findings/$name-" "$corpus" "${seeds[@]}" >"$out/$name.log" 2>&1
    ) &
    pids+=("$!:$name")
done
for entry in "${pids[@]}"; do
    if wait "${entry%%:*}"; then
        echo "fuzz: ${entry#*:}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/${entry#*:}.log" | grep -o '[0-9]*$') runs, no finding"
    else
        failed+=("${entry#*:}")
        echo "fuzz: ${entry#*:}: FINDING; see $out/${entry#*:}.log and $findings"
    fi
done
[ ${#failed[@]} -eq 0 ] || fail "findings in ${failed[*]}; repeat one with: $out/bin/fuzz_NAME FILE"
echo "fuzz: no finding"
