/*
 * Answers requests below "/update/" from the staged package with an in-memory layer of changes
 * over it; the package itself is not written to. Commands reach that layer through `setFile`,
 * which records the old state, lays the change and then raises a version, so that `rollback` can
 * undo it. `serve` picks by name between a plain file, a computed list and a freshly packed
 * archive. All of them read through `content`, and lists and archives also through `filesBelow`,
 * so they agree on what is published.
 */
#include "sandbox/startup/UpdateServer.h"

#include "engine/io/Archive.h"
#include "engine/io/Digest.h"
#include "engine/io/Files.h"
#include "sandbox/login/Catalog.h"

#include <regex>
#include <strings.h>

namespace zandrel::sandbox {
namespace {

constexpr std::string_view root = "/update/";
constexpr std::string_view storeFolder = "appstore/";
constexpr std::string_view gamesFolder = "game/";
constexpr std::string_view listName = "res/filemd5List.json";
constexpr std::string_view archiveSuffix = ".zip";
constexpr std::string_view groupsFolder = "groups/";
constexpr std::string_view groupListName = "list.json";
constexpr const char* textsFile = "client/res/public/translate.json";
constexpr int notFound = 404;

/// How a list or an archive names a file: a game's are relative to the games' folder.
std::string listedName(const std::string& file) {
    // "game/abc/res/a.png" becomes "abc/res/a.png", while "client/res/a.png" stays whole.
    return file.starts_with(gamesFolder) ? file.substr(gamesFolder.size()) : file;
}

// Cuts by length alone: the caller must know that `text` ends with `suffix`.
std::string without(const std::string& text, std::string_view suffix) {
    return text.substr(0, text.size() - suffix.size());
}

/// Other bytes of the same length, so that only the digest tells them from the listed ones: a client stops at a
/// file's listed size.
std::string damaged(const std::string& body) {
    constexpr std::string_view damage = "damaged on the way";
    // An empty body has no other bytes of its own length, so here the length has to differ.
    if (body.empty()) {
        return std::string(damage);
    }
    std::string other(body.size(), ' ');
    for (std::size_t at = 0; at < other.size(); ++at) {
        other[at] = damage[at % damage.size()];
    }
    // A body that already is the repeated pattern would come out unchanged. Flipping the lowest
    // bit of its first byte, 'd' to 'e', keeps the promise that the bytes differ.
    if (other == body) {
        other[0] = static_cast<char>(other[0] ^ 1);
    }
    return other;
}

} // namespace

UpdateServer::UpdateServer(Sandbox& sandbox) : sandbox_(sandbox) {
    // Both handlers are bound to `this`, so the module must stay at its address for as long as
    // they can be called.
    sandbox.web().route(std::string(root), std::bind_front(&UpdateServer::serve, this));
    sandbox.commands().add(
        "update put FILE TEXT | text KEY TEXT | drop FILE | corrupt FILE | mend FILE | rollback COUNT",
        std::bind_front(&UpdateServer::change, this));
}

std::string UpdateServer::url() const {
    return sandbox_.web().url() + without(std::string(root), "/");
}

void UpdateServer::change(CommandLine& line) {
    const auto verb = line.word();
    // Handled before a name is read, because a number follows this verb.
    if (verb == "rollback") {
        rollback(line.integer());
        return;
    }
    const auto name = line.word();
    if (verb == "put" || verb == "drop") {
        // A drop stores an entry without a value instead of erasing the entry, which would bring
        // the packaged file back.
        setFile(name, verb == "put" ? std::optional(line.text()) : std::nullopt);
    } else if (verb == "text") {
        changeText(name, line.text());
    } else if (verb == "corrupt") {
        // Marks the name as a request gives it, so a list or an archive can be damaged too. It
        // raises no version, and `rollback` does not undo it.
        corrupt_.insert(name);
    } else if (verb == "mend") {
        corrupt_.erase(name);
    } else {
        throw CommandError("'put', 'text', 'drop', 'corrupt', 'mend' or 'rollback' must follow");
    }
}

void UpdateServer::changeText(const std::string& key, const std::string& text) {
    // Starts from the text file as now published, so earlier text changes are kept; a missing or
    // unreadable one starts from a fresh `Json`. Going through `setFile` raises the client version
    // and lets `rollback` take the change back.
    setFile(textsFile, Json::parse(content(textsFile).value_or("")).value_or(Json()).set(key, text).dump());
}

void UpdateServer::setFile(const std::string& file, std::optional<std::string> data) {
    // The record must be complete before `changes_` and the versions are touched below, or a
    // rollback would restore the new state.
    Replaced before{.file = file, .baseVersion = baseVersion_, .clientVersion = clientVersion_};
    if (const auto changed = changes_.find(file); changed != changes_.end()) {
        before.change = changed->second;
    }
    // Versions are recorded by position in the catalogue, and `rollback` writes them back by the
    // same position.
    for (const auto& game : sandbox_.get<Catalog>()["games"].items()) {
        before.gameVersions.push_back(game["dwResVersion"].integer().value_or(0));
    }
    replaced_.push_back(std::move(before));
    // The oldest record goes first, so the remaining ones still form an unbroken run back from the
    // latest change.
    if (replaced_.size() > keptChanges) {
        replaced_.pop_front();
    }
    changes_[file] = std::move(data);
    raiseVersion(file);
}

/// The files and versions as they were before the last `count` changes: a server that takes an update back. A
/// change after it gets a version above all that were published.
void UpdateServer::rollback(std::int64_t count) {
    // Checked before anything is undone: asking for 5 with 3 kept changes nothing. Zero passes and
    // does nothing.
    if (count < 0 || static_cast<std::size_t>(count) > replaced_.size()) {
        throw CommandError(fmt::format("only the last {} changes can be taken back", replaced_.size()));
    }
    // Newest first, since a record holds only what its own change replaced. After two puts of one
    // file, the first step restores the first text and the second uncovers the package.
    for (; count > 0; --count) {
        auto before = std::move(replaced_.back());
        replaced_.pop_back();
        if (before.change) {
            changes_[before.file] = *before.change;
        } else {
            changes_.erase(before.file);
        }
        // The highest versions stay as they are. From 11111 a put gives 11112, a rollback returns
        // to 11111, and the next put gives 11113, so 11112 never stands for two contents.
        baseVersion_ = before.baseVersion;
        clientVersion_ = before.clientVersion;
        auto& games = sandbox_.get<Catalog>().edit("games").editItems();
        for (std::size_t index = 0; index < games.size() && index < before.gameVersions.size(); ++index) {
            games[index].set("dwResVersion", before.gameVersions[index]);
        }
    }
}

void UpdateServer::raiseVersion(const std::string& file) {
    // A file outside "base/", "client/" and the games' folders raises nothing, as with one below
    // "groups/".
    if (file.starts_with("base/")) {
        baseVersion_ = highestBase_ = std::max(baseVersion_, highestBase_) + 1;
    } else if (file.starts_with("client/")) {
        clientVersion_ = highestClient_ = std::max(clientVersion_, highestClient_) + 1;
    }
    for (auto& game : sandbox_.get<Catalog>().edit("games").editItems()) {
        const auto module = game["szModuleName"].text().value_or("");
        const auto folder = fmt::format("{}{}/", gamesFolder, module);
        // Ignores case. The closing slash in `folder` keeps the module "abc" from matching
        // "game/abcd/a.png".
        if (strncasecmp(file.c_str(), folder.c_str(), folder.size()) == 0) {
            auto& highest = highestGames_[module];
            // The first change finds 0 in `highestGames_` and so counts from the catalogue: 5
            // becomes 6. After a rollback to 5, the remembered 6 makes the next one 7.
            highest = std::max(game["dwResVersion"].integer().value_or(0), highest) + 1;
            game.set("dwResVersion", highest);
        }
    }
}

ServedReply UpdateServer::serve(const WebCall& call) const {
    auto name = call.path.substr(root.size());
    // The store folder is a second way to the same files: "appstore/client/a.png" is served as
    // "client/a.png", and is marked corrupt under that shorter name.
    if (name.starts_with(storeFolder)) {
        name.erase(0, storeFolder.size());
    }
    // Every name, a group's list too, is checked before it is joined to the package's folder.
    const auto body = !isSafeRelativePath(name) ? std::nullopt
                      : name.starts_with(groupsFolder) && name.ends_with(groupListName)
                          ? groupList(without(name, groupListName))
                      : name.ends_with(listName)      ? fileList(without(name, listName))
                      : name.ends_with(archiveSuffix) ? archive(without(name, archiveSuffix))
                                                      : content(name);
    if (!body) {
        return {.status = notFound};
    }
    // Damage comes last and only under the marked name. The lists still carry the digest of the
    // true bytes, which is what makes the client's check fail.
    return {.body = corrupt_.contains(name) ? damaged(*body) : *body, .contentType = "application/octet-stream"};
}

std::optional<std::string> UpdateServer::content(const std::string& file) const {
    // An entry decides even when it has no value: a dropped file is absent although the package
    // still holds it.
    if (const auto changed = changes_.find(file); changed != changes_.end()) {
        return changed->second;
    }
    return isFile(stagedPackage() / file) ? readFile(stagedPackage() / file) : std::nullopt;
}

std::set<std::string> UpdateServer::filesBelow(const std::string& folder) const {
    std::set<std::string> names;
    // The folder is put before the names as it stands, so it has to bring its own closing slash.
    for (const auto& name : listFiles(stagedPackage() / folder)) {
        names.insert(folder + name);
    }
    // A put over a packaged file adds a name that the set already holds, so it is listed once.
    for (const auto& [name, data] : changes_) {
        if (!data) {
            names.erase(name);
        } else if (name.starts_with(folder)) {
            names.insert(name);
        }
    }
    // A list cannot hold its own digest, and the archives add a newly computed one, which would
    // otherwise be in them twice.
    names.erase(folder + std::string(listName));
    return names;
}

std::optional<std::string> UpdateServer::fileList(const std::string& folder) const {
    auto list = Json::array();
    for (const auto& file : filesBelow(folder)) {
        const auto name = listedName(file);
        const auto data = content(file).value_or("");
        // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0: "a.txt" gets an empty
        // path. "client/res/a.png" splits into "client/res/" and "a.png".
        const auto nameStart = name.rfind('/') + 1;
        list.push(Json::object({{"path", name.substr(0, nameStart)},
                                {"name", name.substr(nameStart)},
                                {"md5", md5Hex(data)},
                                {"size", data.size()}}));
    }
    // An empty folder has no list, which `serve` answers with 404.
    return list.size() == 0 ? std::nullopt : std::optional(Json::object({{"listdata", list}}).dump());
}

/// A group's list names what was put below "groups/NAME/", relative to it, whatever the names hold.
std::optional<std::string> UpdateServer::groupList(const std::string& folder) const {
    auto list = Json::array();
    for (const auto& file : filesBelow(folder)) {
        // Cut by the group's folder and not by `listedName`: "groups/abc/game/x/a.png" is listed
        // with the path "game/x/".
        const auto name = file.substr(folder.size());
        const auto data = content(file).value_or("");
        const auto nameStart = name.rfind('/') + 1;
        list.push(Json::object({{"path", name.substr(0, nameStart)},
                                {"name", name.substr(nameStart)},
                                {"md5", md5Hex(data)},
                                {"size", data.size()}}));
    }
    // Unlike `fileList`, a group without files still gets a list, an empty one.
    return Json::object({{"listdata", list}}).dump();
}

/// "game/NAME_OLD_NEW" holds that game's folder with its list, named from inside it: the whole game when OLD is 0,
/// else a patch from OLD, which is the whole game here too.
std::optional<std::string> UpdateServer::versionedArchive(const std::string& name) const {
    static const std::regex pattern(R"(game/([A-Za-z0-9]+)_[0-9]+_[0-9]+)");
    std::smatch parts;
    // The whole name must match. From "game/abc_0_5" the first part is "abc"; the two numbers are
    // required but not used.
    if (!std::regex_match(name, parts, pattern)) {
        return std::nullopt;
    }
    const auto folder = std::string(gamesFolder) + parts[1].str() + "/";
    std::vector<ArchiveEntry> entries;
    for (const auto& file : filesBelow(folder)) {
        entries.push_back({file.substr(folder.size()), content(file).value_or("")});
    }
    if (entries.empty()) {
        return std::nullopt;
    }
    // `value` cannot fail here: `fileList` walks the same files, and there is at least one.
    entries.push_back({std::string(listName), fileList(folder).value()});
    const TemporaryFolder scratch;
    const auto file = scratch.path() / "archive.zip";
    // The archive is read into memory before `scratch` goes out of scope. A failed write ends as a
    // missing file.
    return writeZip(file, entries).ok() ? readFile(file) : std::nullopt;
}

/// "client" and "game/NAME" hold that folder with its list. Any other holds what was put below its name.
std::optional<std::string> UpdateServer::archive(const std::string& name) const {
    // Tried first, as its names also start with "game/". When it finds nothing, the name is taken
    // as a plain folder.
    if (auto versioned = versionedArchive(name)) {
        return versioned;
    }
    const auto folder = name + "/";
    const bool isUpdatable = name == "client" || name.starts_with(gamesFolder);
    std::vector<ArchiveEntry> entries;
    for (const auto& file : filesBelow(folder)) {
        // "game/abc" packs "abc/res/a.png" and "client" packs "client/res/a.png", matching the
        // paths in their lists; "extra" packs "extra/a.png" as "a.png".
        entries.push_back({isUpdatable ? listedName(file) : file.substr(folder.size()), content(file).value_or("")});
    }
    if (entries.empty()) {
        return std::nullopt;
    }
    if (isUpdatable) {
        entries.push_back({listedName(folder + std::string(listName)), fileList(folder).value()});
    }
    const TemporaryFolder scratch;
    const auto file = scratch.path() / "archive.zip";
    return writeZip(file, entries).ok() ? readFile(file) : std::nullopt;
}

} // namespace zandrel::sandbox
