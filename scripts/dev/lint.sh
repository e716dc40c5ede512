# lint [--fix]: formatting and the direction of includes; --fix formats the files in place
cd "$root"
mode=(--dry-run --Werror)
[ "${1:-}" != --fix ] || mode=(-i)
find src sandbox tools tests \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -P "$(nproc)" -n 40 clang-format "${mode[@]}" || fail "run ./dev lint --fix"
python3 scripts/check_includes.py
echo "lint: clean"
