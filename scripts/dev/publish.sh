# publish FOLDER: writes the files, lists and archives that an update server publishes
[ $# = 1 ] || fail "usage: ./dev publish FOLDER"
build zandrel-pack
exec "$out/bin/zandrel-pack" publish "$root/assets" "$1"
