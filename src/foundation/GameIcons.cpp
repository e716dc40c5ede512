/*
 * Builds the resource path of a game's tile picture from its kind and a picture number.
 */
#include "foundation/GameIcons.h"

#include <array>
#include <fmt/format.h>
#include <string_view>

namespace zandrel::ExternalFun {
namespace {

// The size is written out and must grow with the list; set too high, it would add entries of kind
// 0 with an empty name.
constexpr std::array<std::pair<int, std::string_view>, 15> tileNames{{
    {57, "btn_rimmy"},
    {58, "btn_carroulette"},
    {59, "btn_7updpwn"},
    {60, "btn_AB"},
    {62, "btn_teenpatti_s"},
    {63, "btn_ak47"},
    {64, "btn_joker"},
    {65, "btn_dragontiger"},
    {66, "btn_crash"},
    {67, "btn_3patti"},
    {70, "btn_jm"},
    {71, "btn_ganesha"},
    {72, "btn_fruitslot2"},
    {73, "btn_golden"},
    {518, "btn_slots"},
}};

} // namespace

std::optional<std::string> getGameIconPathFun(int kindId, int pType) {
    for (const auto& [kind, name] : tileNames) {
        if (kind == kindId) {
            // Kind 57 with the default type gives "resource/gameicon/btn_rimmy0.png"; whether the
            // file exists is not checked.
            return fmt::format("resource/gameicon/{}{}.png", name, pType);
        }
    }
    return std::nullopt;
}

} // namespace zandrel::ExternalFun
