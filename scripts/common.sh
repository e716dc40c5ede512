# Shared by ./run, ./test and ./dev. Sourced, not run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${ZANDREL_PRESET:-release}
# How many jobs a build or a test run starts: all cores unless ZANDREL_JOBS says fewer.
jobs=${ZANDREL_JOBS:-$(nproc)}

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# install_packages GROUP...: installs what is missing of these groups of packages.txt.
install_packages() {
    local missing=() package installed
    command -v dpkg-query >/dev/null || return 0 # Not Debian: the build says what it lacks.
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    for package in $(awk -v groups=" $* " '
        /^\[/ { wanted = index(groups, " " substr($0, 2, length($0) - 2) " "); next }
        wanted && /^[^#]/' "$root/packages.txt"); do
        grep -qxF "$package" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    local as_root=()
    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || fail "install these packages as root first: ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq || fail "could not update the package lists"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        fail "could not install: ${missing[*]}"
}

# build [TARGET...]: builds the targets (all without any) of $preset into $out. With develop=OFF a fresh build folder
# is configured without the tests and tools, so that a player needs none of their packages.
build() {
    out=$root/build/$preset
    # A changed preset is configured again: ninja reruns cmake for a changed CMakeLists.txt, not for the presets.
    if [ ! -f "$out/build.ninja" ] || [ "$root/CMakePresets.json" -nt "$out/CMakeCache.txt" ] ||
        { [ "${develop:-ON}" = ON ] && grep -q '^ZANDREL_DEVELOP:BOOL=OFF' "$out/CMakeCache.txt"; }; then
        cmake -S "$root" --preset "$preset" -DZANDREL_DEVELOP="${develop:-ON}" --log-level=WARNING >/dev/null
    fi
    cmake --build "$out" --parallel "$jobs" ${1:+--target "$@"}
}
