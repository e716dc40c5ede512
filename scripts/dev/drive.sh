# drive FILE... [--shots DIR] [--seed N] [--size WxH] [--verbose]: plays journeys against the sandbox, with no window
build zandrel-drive
exec "$out/bin/zandrel-drive" "$@"
