#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace zandrel {

/// Enciphers one connection in place. Each direction has one running state, so bytes must pass in order, once.
class ChannelCipher {
public:
    virtual ~ChannelCipher() = default;
    virtual void encipher(std::span<std::uint8_t> outgoing) = 0;
    virtual void decipher(std::span<std::uint8_t> incoming) = 0;
};

using CipherBlock = std::array<std::uint8_t, 16>;

/// The first 16 bytes of `text`, zero-filled.
inline CipherBlock toCipherBlock(std::string_view text) {
    CipherBlock block{};
    text.copy(reinterpret_cast<char*>(block.data()), block.size());
    return block;
}

/// AES-128 in CFB mode, which both ends start from the same key and initialisation vector.
std::unique_ptr<ChannelCipher> makeChannelCipher(const CipherBlock& key, const CipherBlock& vector);

} // namespace zandrel
