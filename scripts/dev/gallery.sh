# gallery DIR [--size WxH] [NAME...]: a picture of every screen in English and Hindi; --list names the entries
build zandrel-gallery
exec "$out/bin/zandrel-gallery" "$@"
