/*
 * Keeps a Json object in one enciphered file and reads or rewrites it whole. `set` loads the
 * object, changes one member in memory and saves the result under a new nonce; `remove` is a `set`
 * to null. The key file is made by the first save that finds no usable key, never by a read.
 */
#include "engine/io/SecureStore.h"

#include "engine/core/Log.h"
#include "engine/io/Bytes.h"
#include "engine/io/Digest.h"
#include "engine/io/Files.h"

#include <openssl/evp.h>

namespace zandrel {
namespace {

// The file is a nonce, a tag, and the JSON text under AES-256-GCM.
constexpr std::size_t keySize = 32;
constexpr std::size_t nonceSize = 12;
constexpr std::size_t tagSize = 16;

/// Enciphers `data` in place and fills `tag`, or deciphers it and checks `tag`.
bool transform(bool enciphering, std::string_view key, std::string_view nonce, std::string& tag, std::string& data) {
    // The order of the steps differs by direction: deciphering needs the tag before the final
    // step, which checks it, while enciphering has a tag only after that step. The text keeps its
    // length, so it can be worked on in place. When deciphering fails, `data` may already hold
    // unverified text, so a caller must discard it.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    auto* context = owner.get();
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    int written = 0;
    return context &&
           EVP_CipherInit(context, EVP_aes_256_gcm(), asBytes(key).data(), asBytes(nonce).data(), enciphering) == 1 &&
           EVP_CipherUpdate(context, bytes, &written, bytes, static_cast<int>(data.size())) == 1 &&
           (enciphering || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1) &&
           EVP_CipherFinal(context, bytes + written, &written) == 1 &&
           (!enciphering || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()) == 1);
}

std::optional<std::string> readKey(const Path& keyFile) {
    const auto key = readFile(keyFile);
    // A key of the wrong length counts as none. The next save then sets it aside and makes
    // another, under which older files no longer decipher.
    return key && key->size() == keySize ? key : std::nullopt;
}

bool setAside(const Path& file) {
    // Also true when there is no file, so that a first write goes ahead. False means that an
    // existing file could not be moved, and it must not be overwritten.
    return !isFile(file) || setAsideDamaged(file).has_value();
}

std::optional<std::string> readOrMakeKey(const Path& keyFile) {
    if (auto key = readKey(keyFile)) {
        return key;
    }
    const auto key = secureRandomBytes(keySize);
    return setAside(keyFile) && writePrivateFile(keyFile, key) ? std::optional(key) : std::nullopt;
}

} // namespace

SecureStore::SecureStore(Path file, Path keyFile) : file_(std::move(file)), keyFile_(std::move(keyFile)) {}

Json SecureStore::get(std::string_view key) const {
    return load().value_or(Json())[key];
}

bool SecureStore::set(std::string_view key, Json value) {
    auto values = load();
    if (!values && !setAside(file_)) {
        return false;
    }
    auto updated = values.value_or(Json::object());
    if (value.isNull()) {
        updated.erase(key);
    } else {
        updated.set(key, std::move(value));
    }
    return save(updated);
}

bool SecureStore::remove(std::string_view key) {
    return set(key, {});
}

std::optional<Json> SecureStore::load() const {
    const auto sealed = readFile(file_);
    if (!sealed) {
        return std::nullopt;
    }
    // Bytes 0 to 11 are the nonce, 12 to 27 the tag, and the text starts at 28. A file of 28 bytes
    // or fewer has no text, though even an empty object is saved as some.
    if (const auto key = readKey(keyFile_); key && sealed->size() > nonceSize + tagSize) {
        auto tag = sealed->substr(nonceSize, tagSize);
        auto text = sealed->substr(nonceSize + tagSize);
        if (transform(false, *key, sealed->substr(0, nonceSize), tag, text)) {
            return Json::parse(text);
        }
    }
    log::warn("{} is damaged or belongs to another install, and reads as empty", file_.string());
    return std::nullopt;
}

bool SecureStore::save(const Json& values) {
    const auto key = readOrMakeKey(keyFile_);
    // GCM must not use a nonce twice under one key, so each save draws a new one.
    const auto nonce = secureRandomBytes(nonceSize);
    std::string tag(tagSize, '\0');
    auto text = values.dump();
    return key && transform(true, *key, nonce, tag, text) && writePrivateFile(file_, nonce + tag + text);
}

SecureStore secureStore(std::string_view fileName) {
    const Path folder = files().writablePath();
    return {folder / fileName, folder / "install.key"};
}

} // namespace zandrel
