#include "sandbox/startup/StartupService.h"

#include "sandbox/login/Catalog.h"
#include "sandbox/startup/UpdateServer.h"

namespace zandrel::sandbox {
namespace {

ServedReply limitRules(const WebCall&) {
    const auto rules = Json::object({{"is_white_machine", 0},
                                     {"limit_ina_ip", 1},
                                     {"limit_ina_timezone", 0},
                                     {"limit_root_phone", 1},
                                     {"limit_vpn", 1},
                                     {"is_india_ip", 1},
                                     {"subdivisions", "Goa"}});
    return {.body = success(rules).set("msg", "succ").dump()};
}

} // namespace

StartupService::StartupService(Sandbox& sandbox) : sandbox_(sandbox) {
    sandbox.web().action("getgamelist", [this](const WebCall&) { return success(configuration()); });
    sandbox.web().route("/v1/bpagecheck", limitRules);
}

Json StartupService::configuration() const {
    const auto& updates = sandbox_.get<UpdateServer>();
    return Json::object({{"downloadurl", updates.url()},
                         {"clientversion", 1},
                         {"baseversion", updates.baseVersion()},
                         {"resversion", updates.clientVersion()},
                         {"clientZipVersion", -1},
                         {"cmdversion", 1},
                         {"showOPT", 1},
                         {"showFB", 1},
                         {"showGuest", 1},
                         {"open_examine", 0},
                         {"auditMode", 1},
                         {"TG_GROUP_LINK", sandbox_.web().url() + "/group"},
                         {"gamelist", gameList()}});
}

/// The lobby's one tile is the eleventh entry by "SortID", so the catalog's ten "tiles", which are not open, come
/// before the games that are served.
Json StartupService::gameList() const {
    auto list = Json::array();
    for (const auto& [kind, tile] : sandbox_.get<Catalog>()["tiles"].members()) {
        if (tile.isObject()) {
            auto entry = Json::object({{"KindID", Json(kind).integer()},
                                       {"ClientVersion", 1},
                                       {"ResVersion", UpdateServer::packagedVersion}});
            list.push(entry.merge(tile));
        }
    }
    for (const auto& game : sandbox_.get<Catalog>()["games"].items()) {
        list.push(Json::object({{"KindID", game["wKindID"]},
                                {"ModuleName", game["szModuleName"]},
                                {"KindName", game["szKindName"]},
                                {"ClientVersion", game["dwClientVersion"]},
                                {"ResVersion", game["dwResVersion"]},
                                {"SortID", game["wSortID"]}}));
    }
    return list;
}

} // namespace zandrel::sandbox
