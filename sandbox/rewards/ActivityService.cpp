/*
 * Lists the catalog's activities for the board and draws their banners as SVG on request. The
 * constructor ties the banner folder to a function that works from the requested name alone, so no
 * image is stored. The list is built anew on each call, and addresses that start with a slash are
 * completed so that they lead back to this server.
 */
#include "sandbox/rewards/ActivityService.h"

#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel::sandbox {
namespace {

constexpr std::string_view bannerFolder = "/activity/";

/// A banner of the board's size, in one of a few colours, that names itself.
ServedReply banner(const WebCall& call) {
    // substr throws when the path is shorter than the folder, so this handler must stay routed
    // under it.
    const std::string name = call.path.substr(bannerFolder.size());
    // The name goes into the SVG text unescaped, so characters that XML would read as markup must
    // be refused here.
    if (!name.ends_with(".svg") || name.find_first_of("/<>&\"") != std::string::npos) {
        return {.status = 404, .body = "no such banner", .contentType = "text/plain"};
    }
    constexpr std::array<std::pair<const char*, const char*>, 3> paints{
        {{"#7a2fc0", "#2a0f5c"}, {"#17935f", "#07482e"}, {"#d9652b", "#6b2410"}}};
    // The remainder is 0 to 2, so one name keeps its colours for as long as the program runs.
    const auto& [light, dark] = paints.at(std::hash<std::string>{}(name) % paints.size());
    // Cuts the four characters of the ending: "lucky-draw.svg" becomes the title "lucky draw".
    std::string title = name.substr(0, name.size() - 4);
    std::ranges::replace(title, '-', ' ');
    return {
        .body = fmt::format(
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="890" height="500" viewBox="0 0 890 500">)svg"
            R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">)svg"
            R"svg(<stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient>)svg"
            R"svg(<clipPath id="c"><rect width="890" height="500" rx="36"/></clipPath></defs><g clip-path="url(#c)">)svg"
            R"svg(<rect width="890" height="500" rx="36" fill="url(#g)"/>)svg"
            R"svg(<circle cx="720" cy="120" r="170" fill="#ffffff" opacity="0.08"/>)svg"
            R"svg(<circle cx="150" cy="430" r="120" fill="#ffd166" opacity="0.12"/></g>)svg"
            R"svg(<text x="70" y="270" font-family="Noto Sans" font-weight="bold" font-size="72" fill="#ffd166">{2}</text>)svg"
            R"svg(<text x="72" y="340" font-family="Noto Sans" font-size="34" fill="#fff7e8">Zandrel Rummy</text></svg>)svg",
            light, dark, title),
        .contentType = "image/svg+xml"};
}

} // namespace

ActivityService::ActivityService(Sandbox& sandbox) : sandbox_(sandbox) {
    sandbox.web().route(std::string(bannerFolder), banner);
}

Json ActivityService::activities() const {
    Json list = Json::array();
    // Taken by value, as the entry may be changed and is then moved into the list.
    for (Json activity : sandbox_.get<Catalog>()["activities"].items()) {
        if (const auto address = activity["ResourceURL"].text(); address && address->starts_with('/')) {
            activity.set("ResourceURL", sandbox_.web().url() + *address);
        }
        list.push(std::move(activity));
    }
    return list;
}

} // namespace zandrel::sandbox
