#include "update/Version.h"

#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PropertyList.h"

namespace zandrel {
namespace {

std::string codeKey(std::optional<int> kind) {
    return kind ? "game_" + std::to_string(*kind) : "client";
}

std::string resourceKey(std::optional<int> kind) {
    return "res_" + codeKey(kind);
}

} // namespace

Version::Version() : file_(files().writablePath() + "version.plist"), versions_(readPropertyList(file_)) {}

void Version::setVersion(Number version, std::optional<int> kind) {
    versions_.set(codeKey(kind), version);
}

std::optional<Version::Number> Version::getVersion(std::optional<int> kind) const {
    return versions_[codeKey(kind)].integer();
}

void Version::setResVersion(Number version, std::optional<int> kind) {
    if (!kind) {
        // The trackers read it from there.
        store().setString(resourceKey(kind), std::to_string(version));
    }
    put(resourceKey(kind), version);
}

std::optional<Version::Number> Version::getResVersion(std::optional<int> kind) const {
    return versions_[resourceKey(kind)].integer();
}

void Version::dropPlaceholderResVersion(int kind) {
    if (const Json& stored = versions_[resourceKey(kind)]; stored.isString() && stored.text() == "1") {
        versions_.erase(resourceKey(kind));
        save();
    }
}

void Version::save() const {
    writePropertyList(file_, versions_);
}

void Version::put(std::string_view key, Number version) {
    // Every start sets the versions of the games it has; each save is a synchronised write.
    if (const Json& stored = versions_[key]; stored.isInteger() && stored.integer() == version) {
        return;
    }
    versions_.set(key, version);
    save();
}

} // namespace zandrel
