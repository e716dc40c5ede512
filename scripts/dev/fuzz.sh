# fuzz SECONDS [NAME...]: libFuzzer, under the sanitizers, on packets, web replies, file lists, archives, layouts and rich text
# Every fuzzer (or those named) runs for SECONDS, as many at once as there are jobs, keeping its corpus in
# build/fuzz/corpus and starting from seeds that the journeys and the package make. A finding is kept in
# build/fuzz/findings, with the command that repeats it, and fails the run.
[ $# -ge 1 ] && [[ $1 =~ ^[0-9]+$ ]] || fail "usage: ./dev fuzz SECONDS [NAME...]; names: $(cd "$root/tools/fuzz/targets" && ls | sed 's/\.cpp$//' | xargs)"
seconds=$1
shift
names=("$@")
[ ${#names[@]} -gt 0 ] || mapfile -t names < <(cd "$root/tools/fuzz/targets" && ls | sed 's/\.cpp$//')

# The longest input each fuzzer makes, unless a seed is longer: room for a real body, list or file.
declare -A max_len=([login]=8192 [game]=8192 [lottery]=8192 [club]=8192 [chat]=8192 [privateroom]=8192
    [privatetable]=8192 [replay]=8192 [records]=16384 [download]=16384 [web]=16384 [webstart]=16384 [battles]=16384
    [archive]=8192 [filelist]=4096 [grouplist]=8192 [roundfile]=8192 [layout]=16384 [richtext]=2048)
# Those that keep one client from input to input. What an input allocates outlives it there, so that libFuzzer's
# leak check after each input would search the whole heap every time; and each input reaches tens of thousands of
# features, which the entropic schedule weighs one by one. Both cost more than the client's own work.
declare -A keeps_client=([login]=1 [game]=1 [lottery]=1 [club]=1 [chat]=1 [privateroom]=1 [privatetable]=1 [replay]=1
    [records]=1 [download]=1 [roundfile]=1 [web]=1 [webstart]=1 [layout]=1 [richtext]=1)

preset=fuzz build "${names[@]/#/fuzz_}" fuzz_seeds

# The seeds are made again whenever the client, the sandbox or a journey has changed.
seeds=$out/seeds
if [ ! -f "$seeds/made" ] || [ "$out/bin/fuzz_seeds" -nt "$seeds/made" ] ||
    [ -n "$(find "$root/tests/journeys" -newer "$seeds/made" -print -quit)" ]; then
    echo "fuzz: recording seeds from the journeys"
    rm -rf "$seeds"
    (cd "$root" && "$out/bin/fuzz_seeds" "$seeds" >"$out/seeds.log" 2>&1) || fail "could not make the seeds; see $out/seeds.log"
    touch "$seeds/made"
fi

findings=$out/findings
mkdir -p "$findings"

# run NAME: one fuzzer, to its end; its log is build/fuzz/NAME.log.
run() {
    local name=$1 corpus=$out/corpus/$1 sources=("$seeds/$1") options=()
    mkdir -p "$corpus"
    [ ! -d "$root/tests/fuzz/$name" ] || sources+=("$root/tests/fuzz/$name")
    local asan=${ASAN_OPTIONS:-}
    if [ -n "${keeps_client[$name]:-}" ]; then
        options+=(-detect_leaks=0 -entropic=0)
        # The client allocates at every step, and AddressSanitizer records each allocation's call stack, a deep one
        # in a client; a few frames still say where freed memory came from. Repeating a finding by hand gives them all.
        asan=malloc_context_size=4${asan:+:$asan}
    fi
    local longest
    longest=$(find "${sources[@]}" -type f -printf '%s\n' | sort -n | tail -1)
    local length=$((${longest:-0} > ${max_len[$name]:-4096} ? ${longest:-0} : ${max_len[$name]:-4096}))
    cd "$root"
    local status=0
    ASAN_OPTIONS=$asan "$out/bin/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
        -max_len="$length" "${options[@]}" -artifact_prefix="$findings/$name-" "$corpus" "${sources[@]}" \
        >"$out/$name.log" 2>&1 || status=$?
    # The processor time that the fuzzer had, user and system: on a busy machine far less than its running time.
    times >"$out/$name.cpu"
    return $status
}

# summary NAME: inputs, inputs a second, and the coverage that the fuzzer reached.
summary() {
    local log=$out/$1.log
    local runs speed coverage cpu
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
    cpu=$(awk -v runs="$runs" 'NR == 2 { gsub(/s/, ""); split($1, user, "m"); split($2, kernel, "m")
        seconds = user[1] * 60 + user[2] + kernel[1] * 60 + kernel[2]
        if (seconds > 0) printf "%d a processor second", runs / seconds }' "$out/$1.cpu" 2>/dev/null || true)
    echo "$runs runs, $speed a second${cpu:+ ($cpu)}, ${coverage:-no coverage}"
}

failed=()
pids=()
# Waits for the oldest fuzzer still running.
reap() {
    local entry=${pids[0]}
    pids=("${pids[@]:1}")
    if wait "${entry%%:*}"; then
        echo "fuzz: ${entry#*:}: $(summary "${entry#*:}"), no finding"
    else
        failed+=("${entry#*:}")
        echo "fuzz: ${entry#*:}: FINDING; see $out/${entry#*:}.log and $findings"
    fi
}
for name in "${names[@]}"; do
    [ ${#pids[@]} -lt "$jobs" ] || reap
    run "$name" &
    pids+=("$!:$name")
done
while [ ${#pids[@]} -gt 0 ]; do reap; done
[ ${#failed[@]} -eq 0 ] || fail "findings in ${failed[*]}; repeat one with: $out/bin/fuzz_NAME FILE"
echo "fuzz: no finding"
