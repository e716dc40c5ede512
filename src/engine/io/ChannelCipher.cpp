/*
 * Wraps OpenSSL's AES-128-CFB as a two-way channel cipher. Each direction owns a context that
 * advances with every byte, and a failure in OpenSSL is thrown as std::runtime_error.
 */
#include "engine/io/ChannelCipher.h"

#include <openssl/evp.h>

namespace zandrel {
namespace {

class CfbDirection {
public:
    CfbDirection(const CipherBlock& key, const CipherBlock& vector, bool enciphering) {
        if (!context_ || EVP_CipherInit_ex(context_.get(), EVP_aes_128_cfb128(), nullptr, key.data(), vector.data(),
                                           enciphering) != 1) {
            throw std::runtime_error("AES-128-CFB is not available");
        }
    }

    // CFB works as a stream: the length stays the same, no padding is added, and the state carries
    // over between calls. Pieces of 5 and 11 bytes give the same result as one of 16.
    void apply(std::span<std::uint8_t> bytes) {
        int written = 0;
        if (!bytes.empty() && EVP_CipherUpdate(context_.get(), bytes.data(), &written, bytes.data(),
                                               static_cast<int>(bytes.size())) != 1) {
            throw std::runtime_error("the channel cipher failed");
        }
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context_{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

class AesCfbCipher final : public ChannelCipher {
public:
    // Both directions start from the same key and vector but then run apart, so bytes sent do not
    // shift the state for bytes received.
    AesCfbCipher(const CipherBlock& key, const CipherBlock& vector)
        : outgoing_(key, vector, true), incoming_(key, vector, false) {}

    void encipher(std::span<std::uint8_t> outgoing) override { outgoing_.apply(outgoing); }
    void decipher(std::span<std::uint8_t> incoming) override { incoming_.apply(incoming); }

private:
    CfbDirection outgoing_;
    CfbDirection incoming_;
};

} // namespace

std::unique_ptr<ChannelCipher> makeChannelCipher(const CipherBlock& key, const CipherBlock& vector) {
    return std::make_unique<AesCfbCipher>(key, vector);
}

} // namespace zandrel
