#pragma once

#include "protocol/InputStream.h"
#include "protocol/OutPutStream.h"

namespace zandrel {

/// What stands before the data of an extension block, the optional items that follow some records.
struct BlockHeader {
    std::uint16_t size = 0; ///< Of the data, in bytes.
    std::uint16_t type = 0;
};

/// The next block's header. None at the end of the body, or at a block of type 0, which ends the blocks.
std::optional<BlockHeader> readBlockHeader(InputStream& in);

/// The data of `block` as a text. None when the body ends before it.
std::optional<std::string> readBlockText(InputStream& in, const BlockHeader& block);

/// Appends a block whose data is a text field of `characters`.
void pushTextBlock(OutPutStream& out, std::uint16_t type, std::string_view text, std::size_t characters);

} // namespace zandrel
