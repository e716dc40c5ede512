/*
 * Reads and writes blocks made of a size word, a type word and then the data. A caller takes the
 * header first, then the data that it sizes.
 */
#include "protocol/ExtensionBlock.h"

#include "protocol/WireText.h"

namespace zandrel {

std::optional<BlockHeader> readBlockHeader(InputStream& in) {
    const auto size = in.readword();
    const auto type = in.readword();
    if (!size || !type || *type == 0) {
        return std::nullopt;
    }
    return BlockHeader{*size, *type};
}

std::optional<std::string> readBlockText(InputStream& in, const BlockHeader& block) {
    const auto data = in.readbytes(block.size);
    // A block of size 0 passes as a text, so emptiness alone does not mean missing data.
    if (data.empty() && block.size > 0) {
        return std::nullopt;
    }
    return decodeWireText(data);
}

void pushTextBlock(OutPutStream& out, std::uint16_t type, std::string_view text, std::size_t characters) {
    out.pushword(static_cast<std::uint16_t>(characters * wireCharSize));
    out.pushword(type);
    out.pushstring(text, characters);
}

} // namespace zandrel
