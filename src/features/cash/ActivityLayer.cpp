#include "features/cash/ActivityLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Texts.h"
#include "features/cash/Figures.h"
#include "foundation/AppContext.h"
#include "foundation/Notify.h"
#include "foundation/PopupIntervals.h"
#include "platform/EventClientTrack.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/LobbyHost.h"

namespace zandrel {
namespace {

using Jump = ActivityLayer::Jump;

struct Promotion {
    const char* name;
    int type; ///< The row has a badge in the mode of this number.
    const char* picture;
    const char* caption;
    Jump jump;
};

constexpr std::array promotions{
    Promotion{"VIP Group", 1, "resource/activity/activity3.png", "cash_promo_group", Jump::Group},
    Promotion{"Promo Code", 2, "", "", Jump::PromoCode},
    Promotion{"First Charge Reward", 1, "resource/activity/activity2.png", "cash_promo_first", Jump::FirstCharge},
    Promotion{"Refer&Earn", 1, "resource/activity/activity4.png", "cash_promo_refer", Jump::Referral},
};

/// Total deposits from which the group heads the list.
constexpr Money groupMinimumPaid = 100'000;
constexpr int groupInvitationsADay = 3;
/// What the wire carries.
constexpr std::size_t codeLength = 32;

void joinGroup() {
    if (const auto link = app()._serverConfig["TG_GROUP_LINK"].text()) {
        MultiPlatform::getInstance().openBrowser(*link);
        store().setInteger(fmt::format("{}Times{}", yl::pop_interval::TGlink, loginState().tabAccountInfo.dwUserID),
                           groupInvitationsADay);
    }
}

void openFirstDeposit(LobbyHost& lobby) {
    if (loginState().IsFirstPayGift == 0) {
        lobby.popFristpay();
    } else {
        lobby.popShopLayer();
    }
}

} // namespace

void ActivityLayer::ctor() {
    EventClientTrack::record(ClientPoint::ACTIVITY_POP_SUCCESS);
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/ActivityLayer.csb", *this);
    root->require<TextInput>("TextField_1")->setMaxLength(codeLength);
    bindButtons(*root,
                {{"img_activity", &ActivityLayer::goToModelByID},
                 {"btn_close", [this] { leave([] { EventClientTrack::record(ClientPoint::ACTIVITY_CLOSE_BTN); }); }},
                 {"Button_1", &ActivityLayer::redeem}});
    updateView();
    open(root->require("panel_major"));
}

void ActivityLayer::updateView() {
    const bool hasGroup = processState().tabServerAccountInfo.PayTotalMoney >= groupMinimumPaid;
    const int mode = hasGroup ? 2 : 1;
    const std::size_t first = hasGroup ? 0 : 1;
    auto* list = require<ListView>("lv_mail");
    for (std::size_t index = first; index < promotions.size(); ++index) {
        Widget* row = list->addItem();
        setTextKey(*row->require("txt_content"), promotions[index].name);
        cash::show(*row, "img_type", promotions[index].type == mode);
        bindButton(*row, [this, index, row] { dealLvChoose(index, *row); });
    }
    dealLvChoose(first, *list->item(0));
}

void ActivityLayer::dealLvChoose(std::size_t promotion, const Node& row) {
    for (Node* item : require<ListView>("lv_mail")->items()) {
        static_cast<Widget*>(item)->setSelected(item == &row);
    }
    const Promotion& chosen = promotions[promotion];
    const bool isCode = chosen.jump == Jump::PromoCode;
    cash::show(*this, "img_code", isCode);
    cash::show(*this, "img_activity", !isCode);
    if (!isCode) {
        require<Sprite>("img_activity/picture")->setPicture(chosen.picture);
        setTextKey(*require("img_activity/headline"), chosen.name);
        setTextKey(*require("img_activity/caption"), chosen.caption);
        jump_ = chosen.jump;
    }
}

void ActivityLayer::goToModelByID() {
    if (!jump_) {
        return;
    }
    EventClientTrack::record(ClientPoint::ACTIVITY_FROM_CONFIRM, static_cast<int>(*jump_));
    switch (*jump_) {
    case Jump::FirstCharge: askLobby(openFirstDeposit); break;
    case Jump::Referral: leave([] { sendClientNotify(notice::PopView{.param = "MillionsAgentLayer"}); }); break;
    case Jump::Group: joinGroup(); break;
    case Jump::PromoCode: break;
    }
    EventClientTrack::record(ClientPoint::ACTIVITY_FROM_SUCCESS);
}

void ActivityLayer::redeem() {
    if (const std::string& code = require<TextInput>("TextField_1")->text(); !code.empty()) {
        askLobby([&code](LobbyHost& lobby) { lobby.Redeem(code); });
    }
}

} // namespace zandrel
