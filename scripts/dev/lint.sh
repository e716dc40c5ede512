# lint [--quick | --fix | FILE...]: formatting, includes against the link graph, and clang-tidy on all or these sources
# --quick leaves clang-tidy out; --fix also formats the files in place and draws the graph in docs/architecture.md.
cd "$root"
mode=(--dry-run --Werror) fix=()
[ "${1:-}" != --fix ] || mode=(-i) fix=(--fix)
find src sandbox tools tests \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -P "$jobs" -n 40 clang-format "${mode[@]}" || fail "run ./dev lint --fix"
# The build writes its link graph when it configures; the includes must follow it, and the architecture must draw it.
build link_graph >/dev/null
graph=(python3 scripts/check_includes.py --libraries "build/$preset/libraries.json")
"${graph[@]}" || fail "an include of a library that is not linked, a link across the layers, or an untrue \"Brought by\""
"${graph[@]}" --doc docs/architecture.md "${fix[@]}" || fail "the graph in docs/architecture.md is old"

if [ "${1:-}" != --quick ] && [ "${1:-}" != --fix ]; then
    [ $# -gt 0 ] || set -- $(find src sandbox -name '*.cpp')
    # The fuzzers are built only by the fuzzing preset, so only its compile commands know them.
    fuzzing=() others=()
    for file in "$@"; do
        case $file in tools/fuzz/* | "$root"/tools/fuzz/*) fuzzing+=("$file") ;; *) others+=("$file") ;; esac
    done
    tidy() {
        printf '%s\0' "${@:2}" | xargs -0 -P "$jobs" -n 1 clang-tidy-16 -p "build/$1" --quiet 2>&1 |
            sed '/ warnings\? generated\.$/d' || fail "clang-tidy has findings"
    }
    if [ ${#others[@]} -gt 0 ]; then
        preset=debug build precompiled_header precompiled_test_header >/dev/null
        tidy debug "${others[@]}"
    fi
    if [ ${#fuzzing[@]} -gt 0 ]; then
        preset=fuzz build precompiled_header >/dev/null
        tidy fuzz "${fuzzing[@]}"
    fi
fi
echo "lint: clean"
