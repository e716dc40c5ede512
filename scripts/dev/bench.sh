# bench [PART...] [--hands N]: speed and size figures of the release build at 1920 x 1080, one "name value" a line
# The parts are table, popups, startup, decode and arrange; docs/performance.md tells what the figures mean.
[ "$preset" = release ] || fail "the figures are of the release build; unset ZANDREL_PRESET"
build zandrel-bench
exec "$out/bin/zandrel-bench" "$@"
