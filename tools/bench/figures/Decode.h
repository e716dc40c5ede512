#pragma once

namespace zandrel::bench {

/// How many room records of the login server's list a second the client decodes, from whole packets of them.
double decodeRoomRecordsPerSecond(double seconds);

} // namespace zandrel::bench
