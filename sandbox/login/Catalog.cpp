/*
 * Keeps two copies of the JSON offers, the file's and the live one, and builds room records from
 * the live one on demand. The command edits one member of the live copy, tries out the rooms, and
 * then either announces the change or puts the earlier copy back.
 */
#include "sandbox/login/Catalog.h"

#include "protocol/RecordJson.h"

namespace zandrel::sandbox {

Catalog::Catalog(Sandbox& sandbox) : shipped_(readDataFile("login/catalog.json")), data_(shipped_) {
    sandbox.commands().add("catalog PATH VALUE | reset PATH", [this](CommandLine& line) { change(line); });
}

std::vector<tagGameServer> Catalog::rooms() const {
    std::vector<tagGameServer> rooms;
    for (const auto& [id, fields] : data_["rooms"].members()) {
        if (!fields.isNull()) {
            Json room = data_["everyRoom"];
            rooms.push_back(recordFromJson<tagGameServer>(room.set("wServerID", id).set("wSortID", id).merge(fields)));
        }
    }
    return rooms;
}

std::optional<tagGameServer> Catalog::room(std::uint32_t serverId) const {
    const auto all = rooms();
    const auto found = std::ranges::find(all, serverId, &tagGameServer::wServerID);
    return found == all.end() ? std::nullopt : std::optional(*found);
}

void Catalog::change(CommandLine& line) {
    const bool reset = line.accept("reset");
    const auto path = line.word();
    // The first part of the path must already exist: for rooms.2.lEnterScore that is rooms. A path
    // without a dot is tested whole, as find then returns npos.
    if (!data_.has(path.substr(0, path.find('.')))) {
        throw CommandError(fmt::format("the catalog has no '{}'", path));
    }
    const Json before = data_;
    Json shipped = shipped_;
    const Json value = reset ? editMember(shipped, path) : line.value();
    edit(path) = value;
    try {
        // Called for its exception alone: a value that makes no valid room record must not stay,
        // or later calls would throw too.
        rooms();
    } catch (const std::invalid_argument& error) {
        data_ = before;
        throw CommandError(error.what());
    }
    onChange.emit();
}

} // namespace zandrel::sandbox
