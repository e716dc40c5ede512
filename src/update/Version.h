#pragma once

#include "engine/io/Disk.h"
#include "engine/io/Json.h"

namespace zandrel {

/// Which versions of the updatable parts are in the writable folder: "version.plist". The application object owns it:
/// `app().getVersionMgr()`. A getter gives nothing for what was never stored or does not read as a number.
class Version {
public:
    using Number = std::int64_t;

    Version();

    /// The app package's or, with a kind, that game's client version. The only setter that does not save.
    void setVersion(Number version, std::optional<int> kind = {});
    [[nodiscard]] std::optional<Number> getVersion(std::optional<int> kind = {}) const;

    /// The client resources' or, with a kind, that game's.
    void setResVersion(Number version, std::optional<int> kind = {});
    [[nodiscard]] std::optional<Number> getResVersion(std::optional<int> kind = {}) const;
    /// Forgets a game's resource version if it is the text "1", which stands for no package at all.
    void dropPlaceholderResVersion(int kind);

    /// The last client archive that was applied.
    void setUnZipVersion(Number version) { put("unZipversion", version); }
    [[nodiscard]] std::optional<Number> getUnZipVersion() const { return versions_["unZipversion"].integer(); }

    void setCmdVersion(Number version) { put("cmd", version); }
    [[nodiscard]] std::optional<Number> getCmdVersion() const { return versions_["cmd"].integer(); }

    void setBaseResVersion(Number version) { put("base", version); }
    [[nodiscard]] std::optional<Number> getBaseResVersion() const { return versions_["base"].integer(); }

    /// When the disk refuses, the versions still hold for this run.
    void save() const;

private:
    void put(std::string_view key, Number version);

    Path file_;
    Json versions_;
};

/// Whether both versions are known and `offered` is the later one.
constexpr bool isNewer(std::optional<Version::Number> offered, std::optional<Version::Number> installed) {
    return offered && installed && *offered > *installed;
}

} // namespace zandrel
