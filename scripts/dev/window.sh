# window: starts ./run in a real window on a virtual display, and logs in with the mouse
if [ -z "${ZANDREL_VIRTUAL_DISPLAY:-}" ]; then
    build zandrel zandrel-sandbox
    ZANDREL_VIRTUAL_DISPLAY=1 exec env -u WAYLAND_DISPLAY xvfb-run -a -s '-screen 0 1920x1200x24' "$root/dev" window
fi

scratch=$(mktemp -d)
"$root/run" --data "$scratch/data" --verbose >"$scratch/log" 2>&1 &
program=$!
trap 'kill $program 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

# until_logged TEXT [COMMAND...]: repeats the command until the sandbox has seen the text, for about a minute.
until_logged() {
    local text=$1
    shift
    for _ in $(seq 120); do
        ! grep -qF "$text" "$scratch/log" || return 0
        kill -0 $program 2>/dev/null || break
        "${@:-true}" || true
        sleep 0.5
    done
    tail -n 30 "$scratch/log" >&2
    fail "the program did not get as far as $text"
}

click_guest_button() {
    local window WIDTH HEIGHT
    window=$(xdotool search --name 'Zandrel Rummy' | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$window" $((WIDTH * 73 / 100)) $((HEIGHT * 74 / 100)) click 1
}

until_logged action=getgamelist
until_logged SUB_MB_LOGON_VISITOR click_guest_button
until_logged SUB_GP_QUERY_USER_TYPE

# As a player dragging the window's edge: each new size gives the window new pixels, and its renderer is made anew.
window=$(xdotool search --name 'Zandrel Rummy' | head -n 1)
for size in 1100x620 800x600 1280x720 640x480 1000x450 960x540 700x700 1200x540 1024x768 500x900 1280x576 1280x720; do
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    sleep 0.3
    kill -0 $program 2>/dev/null || { tail -n 30 "$scratch/log" >&2; fail "the program ended as its window became $size"; }
done
# The client's own lines begin with the time; a machine without sound adds lines of its own.
! grep -E '^[0-9]{2}:[0-9]{2}:[0-9]{2} error: ' "$scratch/log" || fail "the program reported errors"
echo "window: a guest reached the lobby, and the window took twelve sizes"
