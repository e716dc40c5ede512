# bench [PART...] [--hands N]: speed and size figures of the release build at 1920 x 1080, one "name value" a line
# The parts are table, popups, startup, decode and arrange, all by default; docs/performance.md tells what they mean.
[ "$preset" = release ] || fail "the figures are of the release build; unset ZANDREL_PRESET"
build zandrel-bench
# The start and the idle figures need a display that waits for events as a desktop's does; the rest draw off screen.
if [ -z "${ZANDREL_VIRTUAL_DISPLAY:-}" ]; then
    ZANDREL_VIRTUAL_DISPLAY=1 exec env -u WAYLAND_DISPLAY xvfb-run -a -s '-screen 0 1920x1080x24' \
        "$out/bin/zandrel-bench" "$@"
fi
exec "$out/bin/zandrel-bench" "$@"
