#pragma once

#include "protocol/CMD_Struct.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// What the operator has on offer: rooms, games, configurations and prices. It starts as login/catalog.json, and the
/// command `catalog PATH VALUE` changes it: `catalog rooms.2.lEnterScore 500`, `catalog rooms.6 null`; `catalog reset
/// PATH` gives a member back the file's value, as a scenario that builds on another needs.
class Catalog : public Module {
public:
    explicit Catalog(Sandbox& sandbox);

    const Json& operator[](std::string_view name) const { return data_[name]; }
    /// For a module that adds its own offers, or the port on which it serves a room: `edit("rooms.1.wServerPort")`.
    Json& edit(std::string_view path) { return editMember(data_, path); }

    /// Each member of "rooms" laid over "everyRoom". Its key is the room's id and its place in the order.
    std::vector<tagGameServer> rooms() const;
    std::optional<tagGameServer> room(std::uint32_t serverId) const;

    /// After each change by the command, so that a room added then can be served.
    Signal<> onChange;

private:
    void change(CommandLine& line);

    Json shipped_;
    Json data_;
};

} // namespace zandrel::sandbox
