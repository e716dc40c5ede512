# soak hands|monkey|kill N [--seed S] [--verbose]: long runs under ASan and UBSan that look for faults; see docs/soak.md
[ $# -ge 2 ] || fail "usage: ./dev soak hands|monkey|kill N [--seed S] [--verbose]"
preset=sanitize
arguments=("$@")
if [ "$1" = kill ]; then
    build zandrel-soak zandrel
    arguments+=(--program "$out/bin/zandrel")
else
    build zandrel-soak
fi
# A sanitizer ends the process at once, so the seed is named here too.
env -u DISPLAY -u WAYLAND_DISPLAY "$out/bin/zandrel-soak" "${arguments[@]}" || fail "./dev soak $* repeats the failure"
