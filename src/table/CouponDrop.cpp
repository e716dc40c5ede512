/*
 * Builds a coupon's picture from the packet copy the node holds and then runs it through one timed
 * action sequence. The constructor step `ctor` adds the light, the coupon and the amount, and
 * hands over to `fly`, which places the node and starts the sequence. Nothing has to be called
 * afterwards, since the sequence itself sends the notice and removes the node.
 */
#include "table/CouponDrop.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "foundation/Notify.h"

#include <fmt/format.h>

namespace zandrel {

namespace {

constexpr double flightSeconds = 0.85;
constexpr float tiny = 0.01F;
constexpr float shownScale = 0.86F;
constexpr float dropHeight = 300;
constexpr float cornerInset = 70;

} // namespace

void CouponDrop::ctor() {
    setName("CouponDrop");
    add<Sprite>("public/light.png")->runAction(act::forever(act::rotateBy(1.5, 360)));
    add<Sprite>(coupon_.wCouponTpye == 0 ? "public/coupon_first.png" : "public/discoun_gold.png");

    // The bonus percentage is added to the base: a score of 500 with 20 percent shows 600. The
    // cast comes first so that fractions survive the division.
    const double amount = static_cast<double>(coupon_.lCouponSocre) * (100 + coupon_.wPersent) / 100;
    auto* label = add<Label>(fmt::format("{}", amount));
    label->setName("amount");
    label->setFontSize(72);
    label->setBold(true);
    label->setTextColor(Color{245, 199, 83});
    label->setBox({230, 100});
    label->setAlign(HAlign::Center);
    label->setOverflow(Overflow::Shrink);
    label->setPositionX(65);
    fly();
}

void CouponDrop::fly() {
    const Size screen = stage().visibleSize();
    const Vec2 centre{screen.width / 2, screen.height / 2};
    // On a 1280 by 720 screen the corner is (1210, 650), the centre (640, 360) and the start (640,
    // 660).
    const Vec2 corner{screen.width - cornerInset, screen.height - cornerInset};
    setPosition(centre.x, centre.y + dropHeight);
    setScale(tiny);
    runAction(act::sequence({
        act::spawn({act::moveTo(flightSeconds, centre), act::scaleTo(flightSeconds, shownScale)}).eased(ease::sineOut),
        act::repeat(act::sequence({act::rotateBy(0.1, 15), act::rotateBy(0.1, -15)}), 2),
        act::delay(1),
        act::spawn({act::moveTo(flightSeconds, corner), act::scaleTo(flightSeconds, tiny)}),
        act::call([] { sendClientNotify(yl::CLIENT_MSG_GETUSERINFO); }),
        act::removeSelf(),
    }));
}

} // namespace zandrel
