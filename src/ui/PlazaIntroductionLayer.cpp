/*
 * Shows the rules for the game kind held in the login state. The kind is mapped to a short name,
 * from which both the picture path and the layout path are built. ctor() loads the root layout,
 * adds the rules to its list view and binds the closing panel before the opening transition
 * starts.
 */
#include "ui/PlazaIntroductionLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Files.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr std::pair<int, std::string_view> rulesNames[] = {
    {57, "rummy"}, {58, "car"},    {59, "7up"}, {60, "ab"},      {63, "ak47"},       {64, "joker"},  {65, "tiger"},
    {66, "fly"},   {67, "3Patti"}, {70, "jm"},  {71, "ganesha"}, {72, "fruitslot2"}, {73, "golden"},
};

std::string_view rulesNameOf(int kindId) {
    for (const auto& [kind, name] : rulesNames) {
        if (kind == kindId) {
            return name;
        }
    }
    // Kinds without a row, such as 61, share this name, so that a path can be built for every
    // kind.
    return "tp";
}

/// A supplied picture wins. Otherwise the rules are a layout of the same name, whose texts follow the language.
std::shared_ptr<Node> rulesOf(int kindId) {
    // Kind 57 tries "resource/rules/rummy.png", then "resource/rules/rummy.csb", and with neither
    // it gets "resource/rules/none.csb".
    if (const std::string picture = rulesPictureOf(kindId); files().exists(picture)) {
        return create<Sprite>(picture);
    }
    const std::string sheet = fmt::format("resource/rules/{}.csb", rulesNameOf(kindId));
    return ExternalFun::loadCSB(hasLayout(sheet) ? sheet : "resource/rules/none.csb");
}

} // namespace

std::string rulesPictureOf(int kindId) {
    return fmt::format("resource/rules/{}.png", rulesNameOf(kindId));
}

void PlazaIntroductionLayer::ctor() {
    setName("PlazaIntroductionLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::IntroductionLayer, *this);
    root->require<ListView>("lv_task")->addItem(rulesOf(loginState().nCurGameKind));
    bindButtons(*root, {{"Panel_3", &PlazaIntroductionLayer::animationRemove}});
    // Without this the two hooks that hide and show the layer under a higher pop-up would not be
    // called.
    registerEventListenr();
    scaleTransitionIn(root->require("panel_major"));
}

} // namespace zandrel
