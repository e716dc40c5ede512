# sanitize [PATTERN...]: the tests and journeys under ASan and UBSan
ZANDREL_PRESET=sanitize exec "$root/test" "$@"
