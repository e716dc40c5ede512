/*
 * Shows a help popup about clubs and fills its cost label from the player's club configuration,
 * through creationCostLine.
 */
#include "features/club/ClubHelpLayer.h"

#include "account/GlobalUserItem.h"
#include "engine/scene/Label.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

#include <fmt/format.h>

namespace zandrel {
namespace club {

// The amount counts for kinds 1 to 4 and is ignored for 0: kind 2 with 50 gives "消耗钻石50". An
// unknown kind gives an empty string, so the label then shows no price at all.
std::string creationCostLine(int takeKind, std::int64_t amount) {
    switch (takeKind) {
    case 0: return "免费创建亲友圈";
    case 1: return fmt::format("消耗金币{}", amount);
    case 2: return fmt::format("消耗钻石{}", amount);
    case 3: return fmt::format("创建需要携带{}的金币", amount);
    case 4: return fmt::format("创建需要携带{}的钻石", amount);
    default: return {};
    }
}

} // namespace club

ClubHelpLayer::ClubHelpLayer(Node* scene, int level) : ClubPopup(scene, level) {}

void ClubHelpLayer::ctor() {
    setName("ClubHelpLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::ClubHelpLayer, *this);
    bindButtons(*root, {{"btn_close", &ClubHelpLayer::close}, {"sp_bg", [] {}}, {"panel_mask", &ClubHelpLayer::close}});
    // The label is looked up with find and may be missing; the popup then opens without a cost
    // line.
    if (auto* limit = root->find<Label>("txt_limit")) {
        const auto& config = user().tabClubConfig;
        limit->setText(club::creationCostLine(config.CreateGroupTakeIngot, config.CreateGroupDeductIngot));
    }
    registerEventListenr();
    open(root->require("sp_bg"));
}

} // namespace zandrel
