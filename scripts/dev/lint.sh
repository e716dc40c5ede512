# lint [--quick | --fix | FILE...]: formatting, the direction of includes, and clang-tidy on all or these sources
# --quick leaves clang-tidy out; --fix also formats the files in place.
cd "$root"
mode=(--dry-run --Werror)
[ "${1:-}" != --fix ] || mode=(-i)
find src sandbox tools tests \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -P "$jobs" -n 40 clang-format "${mode[@]}" || fail "run ./dev lint --fix"
python3 scripts/check_includes.py

if [ "${1:-}" != --quick ] && [ "${1:-}" != --fix ]; then
    preset=debug build precompiled_header >/dev/null
    [ $# -gt 0 ] || set -- $(find src sandbox -name '*.cpp')
    printf '%s\0' "$@" | xargs -0 -P "$jobs" -n 1 clang-tidy-16 -p build/debug --quiet 2>&1 |
        sed '/ warnings\? generated\.$/d' || fail "clang-tidy has findings"
fi
echo "lint: clean"
