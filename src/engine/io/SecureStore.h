#pragma once

#include "engine/io/Disk.h"
#include "engine/io/Json.h"

namespace zandrel {

/// Keyed values in an enciphered file, for credentials. The key is made at random for each install and kept in a file
/// that only this user can read. Every call goes to the disk, so two objects on one file agree.
///
/// A file that is damaged, or was written under another key, reads as empty and is set aside at the next write.
class SecureStore {
public:
    SecureStore(Path file, Path keyFile);

    /// Null when absent.
    Json get(std::string_view key) const;
    /// False, with the cause logged and the old file whole, when the disk refuses.
    bool set(std::string_view key, Json value);
    bool remove(std::string_view key);

private:
    std::optional<Json> load() const;
    bool save(const Json& values);

    Path file_;
    Path keyFile_;
};

/// The enciphered store of that name in the writable folder (or at that absolute path), under this install's key.
SecureStore secureStore(std::string_view fileName = "secrets.dat");

} // namespace zandrel
