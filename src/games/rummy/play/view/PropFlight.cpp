/*
 * Sends a prop's picture from one point to another over a layer, then swaps it for the Spine
 * effect that belongs to the prop. Both clean up after themselves: the picture at the end of its
 * actions, the effect when its clip is complete.
 */
#include "games/rummy/play/view/PropFlight.h"

#include "engine/scene/Sprite.h"
#include "presentation/SpineObj.h"
#include "ui/avatar/Props.h"

namespace zandrel::rummy {
namespace {

struct PropAnimation {
    const char* skeleton;
    const char* clip;
};

constexpr const char* pranks = "plist/eff_brisolt_biaoqing";
constexpr const char* gifts = "plist/eff_spine_bq_Gift_icon";
// Prop numbers start at 1, so entry 0 belongs to prop 1 and the order matters. With fewer entries
// than PROP_COUNT the rest would hold null names, without a compile error.
constexpr std::array<PropAnimation, yl::PROP_COUNT> animations{{
    {pranks, "jb"},
    {gifts, "4_guzhang"},
    {gifts, "5_anwei"},
    {gifts, "7_dielouhan"},
    {gifts, "8_pingdiguo"},
    {gifts, "12_wayd"},
    {pranks, "tx"},
    {pranks, "sq"},
    {pranks, "cp"},
    {pranks, "nz"},
    {pranks, "zc"},
    {pranks, "fq"},
}};

constexpr int aimedProp = 8;
constexpr float propScale = 1.4F;
constexpr int propZOrder = 101;
constexpr double liftSeconds = 0.2;
constexpr double flightSeconds = 0.5;

void playLanding(Node& layer, int propId, Vec2 at, bool mirrored) {
    const auto& animation = animations.at(static_cast<std::size_t>(propId - 1));
    auto* effect =
        ExternalFun::addSpineWithCustomNode(animation.skeleton, layer, {.animation = animation.clip, .point = at});
    effect->setZOrder(propZOrder);
    // A negative horizontal scale mirrors the effect.
    effect->setScale(mirrored ? -propScale : propScale, propScale);
    effect->setCompleteCallback([effect] { effect->destroy(); });
}

} // namespace

void flyProp(Node& layer, int propId, Vec2 from, Vec2 to, bool atRightSeat) {
    // Keeps playLanding() within its table.
    if (propId < 1 || propId > yl::PROP_COUNT) {
        return;
    }
    auto* prop = layer.addChild(create<Sprite>(yl::popupImageName(propId)), propZOrder);
    prop->setName("flying_prop");
    prop->setPosition(from);
    prop->setScale(propScale);
    // The landing uses `layer` by reference, so the layer must outlive the flight.
    prop->runAction(act::sequence({
        act::delay(liftSeconds),
        act::moveTo(flightSeconds, to).eased(ease::sineInOut),
        act::call([=, &layer] { playLanding(layer, propId, to, atRightSeat && propId == aimedProp); }),
        act::removeSelf(),
    }));
}

} // namespace zandrel::rummy
