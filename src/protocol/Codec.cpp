#include "protocol/Codec.h"

#include <fmt/format.h>

namespace zandrel::wire {

void throwTruncated(const InputStream& in, const char* fieldName) {
    throw TruncatedPacket(fmt::format("the {}-byte body of packet {}/{} ends before its field {}", in.getlen(),
                                      in.getmain(), in.getsub(), fieldName));
}

} // namespace zandrel::wire
