#include "boot/WelcomeView.h"

#include "engine/io/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Bars.h"
#include "engine/widgets/Texts.h"
#include "foundation/Settings.h"
#include "presentation/Layouts.h"

namespace zandrel {
namespace {

constexpr int tipCount = 5;
constexpr int goldNoticeChannel = 16;
constexpr Color goldNotice{220, 200, 120};
constexpr const char* gateCover = "base/res/bgLimit.png";

} // namespace

void WelcomeView::ctor() {
    // By its whole name, so that an updated copy is found before the packaged one.
    root_ = ExternalFun::loadRootCSBNew("base/res/Welcome.csb", *this);
    bar_ = root_->require<LoadingBar>("file_bar");
    percent_ = root_->require<Label>("txt_percent");
    spark_ = bar_->add<Particles>("base/res/Barstar.plist");

    if (!store().getBool("CashMode", true)) {
        root_->require<Sprite>("background")->setPicture("base/res/backgroundGP.png");
    }
    auto* notice = root_->require<Label>("txt_notice");
    notice->setText(settings().noticeLine);
    if (clientConfig().ClientType == goldNoticeChannel) {
        notice->setTextColor(goldNotice);
    }
    setTextKey(*root_->require("txt_tip"), fmt::format("boot_tip{}", rng().between(1, tipCount)));
    setPercent(0);
}

void WelcomeView::showProgress(bool shown) {
    root_->require("progress_layer")->setVisible(shown);
}

void WelcomeView::setPercent(int percent) {
    bar_->setPercent(static_cast<float>(percent));
    percent_->setText(fmt::format("{}%", percent));
    spark_->setPosition(bar_->width() * bar_->percent() / 100, bar_->height() / 2);
}

void WelcomeView::showGateCover(bool shown) {
    auto* cover = root_->require<Sprite>("bgLimit");
    const auto picture = shown ? pictures().find(gateCover) : nullptr;
    cover->setPicture(picture);
    cover->setVisible(picture != nullptr);
}

} // namespace zandrel
