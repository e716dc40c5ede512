#pragma once

#include "sandbox/core/Sandbox.h"

#include <deque>
#include <set>

namespace zandrel::sandbox {

/// Publishes the staged package below "/update/", with its lists and archives. The `update` command lays changes over
/// it, each of which raises the version of the folder it touches; docs/updates.md describes it.
class UpdateServer : public Module {
public:
    static constexpr int packagedVersion = 11111;

    explicit UpdateServer(Sandbox& sandbox);

    std::string url() const;
    int baseVersion() const { return baseVersion_; }
    int clientVersion() const { return clientVersion_; }

private:
    /// What a change replaced, so that `update rollback` can take it back.
    struct Replaced {
        std::string file;
        /// Absent when the file was as packaged.
        std::optional<std::optional<std::string>> change;
        int baseVersion = 0;
        int clientVersion = 0;
        std::vector<std::int64_t> gameVersions;
    };
    /// How many changes can be taken back.
    static constexpr std::size_t keptChanges = 64;

    void change(CommandLine& line);
    void setFile(const std::string& file, std::optional<std::string> data);
    void rollback(std::int64_t count);
    void changeText(const std::string& key, const std::string& text);
    void raiseVersion(const std::string& file);

    ServedReply serve(const WebCall& call) const;
    std::optional<std::string> content(const std::string& file) const;
    /// The published files below a folder, without the lists.
    std::set<std::string> filesBelow(const std::string& folder) const;
    std::optional<std::string> fileList(const std::string& folder) const;
    std::optional<std::string> archive(const std::string& name) const;
    std::optional<std::string> versionedArchive(const std::string& name) const;
    std::optional<std::string> groupList(const std::string& folder) const;

    Sandbox& sandbox_;
    /// No value for a file that is dropped.
    std::map<std::string, std::optional<std::string>> changes_;
    std::set<std::string> corrupt_;
    int baseVersion_ = packagedVersion;
    int clientVersion_ = packagedVersion;
    std::deque<Replaced> replaced_;
    /// The highest versions ever published, above which a change after a rollback goes.
    int highestBase_ = packagedVersion;
    int highestClient_ = packagedVersion;
    std::map<std::string, std::int64_t> highestGames_;
};

} // namespace zandrel::sandbox
