/*
 * Runs the notices pop-up with its trumpet count and text box, and the pop-up that buys more
 * trumpets. Both take the count from loginState() and write it to their labels again whenever a
 * reply or a return to the screen may have changed it. The price comes from the trumpet's entry
 * among the property items, and without such an entry the purchase does not open. A text is judged
 * by broadcastObjection, which gives the first objection together with how long to show it.
 */
#include "features/older/plaza/PlazaNoticeLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/Text.h"
#include "net/SessionManager.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "protocol/CMD_LogonServer.h"
#include "ui/LobbyHost.h"

namespace zandrel {
namespace {

constexpr std::uint32_t trumpetPropId = 306;
constexpr std::int64_t mostShown = 9999;
constexpr std::size_t longestBroadcast = 64;
constexpr double outcomeSeconds = 1.5;
constexpr int dimmedOpacity = 200;

std::string trimmed(std::string_view text) {
    // A text of blanks alone must leave here, since substr would throw on npos. For "  hi " the
    // first index is 2 and the last 3, which gives a length of 2. Just these four characters are
    // cut off, not the wide space of Chinese text.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

} // namespace

// The result points into the login state's own list, so it should be used at once and not kept
// across a change of that list. Null means that no trumpet with exchange type 0 is on offer.
const PropertyItem* trumpetProp() {
    for (const PropertyItem& prop : loginState().tabPropertyItem) {
        if (prop.dwPropID == trumpetPropId && prop.bExchangeType == 0) {
            return &prop;
        }
    }
    return nullptr;
}

// Caps the display only: 12000 reads "9999" while the stored count is untouched.
std::string trumpetCountText(std::int64_t count) {
    return std::to_string(std::min(count, mostShown));
}

// The first objection wins, and no value means that the text passes. Trimming serves only the test
// for emptiness; the other two tests see the text as typed.
std::optional<BroadcastObjection> broadcastObjection(std::string_view text) {
    constexpr double shortSeconds = 2;
    constexpr double longSeconds = 3;
    if (trimmed(text).empty()) {
        return BroadcastObjection{"喇叭内容不能为空", longSeconds};
    }
    if (ExternalFun::isContainEmoji(text)) {
        return BroadcastObjection{"喇叭内容包含非法字符,请重试", shortSeconds};
    }
    if (ExternalFun::isContainBadWords(text)) {
        return BroadcastObjection{"喇叭内容包含敏感词汇!", longSeconds};
    }
    return std::nullopt;
}

// The purchase

void ItemBuyLayer::ctor() {
    session_ = SessionManager::getInstance().createLoginSession<ShopDetailFrame>(
        std::bind_front(&ItemBuyLayer::onOutcome, this), this);
    session_->claimReplies({SUB_GP_PROPERTY_BUY_RESULT, SUB_GP_PROPERTY_FAILURE});
    auto* root = ExternalFun::loadRootCSB(yl::csbName::ItemBuyLayer, *this);
    auto* panel = root->require("sp_bg");
    bindButtons(*root, {{"panel_mask", &ItemBuyLayer::close}});
    bindButtons(*panel, {{"btn_close", &ItemBuyLayer::close},
                         {"btn_buy", &ItemBuyLayer::buy},
                         {"btn_sub",
                          [this] {
                              // The count stays between 1 and mostProps. A press at either end
                              // changes nothing.
                              if (count_ > 1) {
                                  --count_;
                                  refresh();
                              }
                          }},
                         {"btn_add", [this] {
                              if (count_ < mostProps) {
                                  ++count_;
                                  refresh();
                              }
                          }}});
    // The button stays off and the numbers at 0 until the price is known; refresh then sets them.
    panel->require<Widget>("btn_buy")->setEnabled(false);
    panel->require<Label>("txt_buycount")->setText("0");
    panel->require<Label>("txt_count")->setText("0");
    panel->require("txt_tips")->setVisible(false);
    panel->require<Label>("txt_left_num")->setText(std::to_string(loginState().nLargeTrumpetCount));
    const PropertyItem* prop = trumpetProp();
    // Without an offer there is no price to calculate with, so the layer goes before its opening
    // transition starts.
    if (!prop) {
        removeAtOnce();
        return;
    }
    // The price is copied, so later refreshes do not depend on the item's pointer.
    price_ = prop->dwExchangeRatio;
    count_ = 1;
    refresh();
    setPanel(panel);
    scaleShakeTransitionIn(panel);
}

void ItemBuyLayer::onTransitionInFinish() {
    // The opening leaves the button as the count's cost allows, never buying what the diamonds cannot pay.
    refresh();
}

void ItemBuyLayer::onExit() {
    if (session_ && session_->isSocketServer()) {
        session_->onCloseSocket();
    }
}

void ItemBuyLayer::refresh() {
    // Widened before the multiplication, so that the product is not formed in a narrower type.
    // Three at 20 cost 60: with 50 diamonds the button is off and dimmed and the tip shows, while
    // exactly 60 are enough.
    const std::int64_t cost = static_cast<std::int64_t>(count_) * price_;
    const bool affordable = cost <= loginState().tabAccountInfo.lDiamond;
    auto* button = require<Widget>("btn_buy");
    button->setEnabled(affordable);
    button->setOpacity(affordable ? 255 : dimmedOpacity);
    require("txt_tips")->setVisible(!affordable);
    require<Label>("txt_buycount")->setText(std::to_string(count_));
    require<Label>("txt_count")->setText(std::to_string(cost));
    require<Label>("txt_left_num")->setText(std::to_string(loginState().nLargeTrumpetCount));
}

void ItemBuyLayer::buy() {
    // The waiting sign stays until onOutcome receives a purchase or a failure.
    showPopWait();
    session_->onPropertyBuy(static_cast<std::uint32_t>(count_), yl::LARGE_TRUMPET, 0);
}

void ItemBuyLayer::onOutcome(const ShopOutcome& outcome) {
    std::string text;
    if (const auto* bought = std::get_if<PropsBought>(&outcome)) {
        text = bought->text;
    } else if (const auto* failed = std::get_if<SessionFailed>(&outcome)) {
        text = failed->text;
    } else {
        // Other outcomes do not end the purchase: the waiting sign and the chosen count stay as
        // they are.
        return;
    }
    if (!text.empty()) {
        showToast(text, 2);
    }
    dismissPopWait();
    // Success and failure end alike: the count goes back to 1, the labels take the current
    // balance, and the panel leaves after a pause in which the message can be read.
    count_ = 1;
    refresh();
    after(outcomeSeconds, [this] { scaleTransitionOutAction(require("sp_bg")); });
}

// The notices

void PlazaNoticeLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB(yl::csbName::PlazaNoticeLayer, *this);
    auto* panel = root->require("sp_bg");
    bindButtons(*root, {{"panel_mask", &PlazaNoticeLayer::close}});
    bindButtons(*panel, {{"btn_close", &PlazaNoticeLayer::close},
                         {"btn_dot", &PlazaNoticeLayer::openPurchase},
                         {"btn_send", &PlazaNoticeLayer::send}});
    // Shows the count already known; the query below writes it again when its answer comes. The
    // callback ignores the outcome itself and reads the login state.
    showTrumpets();
    session_ = SessionManager::getInstance().createLoginSession<QueryQueueFrame>(
        [this](const QueryOutcome&) { showTrumpets(); }, this);
    session_->addToQueryList({.nOprateCode = QueryQueueFrame::OP_QUERYTRUMPET});
    session_->startQuery();
    // Off until onTransitionInFinish has found the text box, as box_ is null before that.
    panel->require<Widget>("btn_send")->setEnabled(false);
    registerEventListenr();
    setPanel(panel);
    scaleShakeTransitionIn(panel);
}

void PlazaNoticeLayer::onTransitionInFinish() {
    require<ListView>("content")->removeAllItems();
    box_ = require<TextInput>("edit_bg");
    box_->setMaxLength(longestBroadcast);
    box_->setPlaceholder("请输入信息,每条消耗大喇叭X1");
    require<Widget>("btn_send")->setEnabled(true);
}

void PlazaNoticeLayer::onOtherHideEvent() {
    PopupLayer::onOtherHideEvent();
    // The count may have changed while another pop-up was in front, such as the purchase.
    showTrumpets();
}

void PlazaNoticeLayer::refreshNoticeList(const std::vector<Notice>& /*notices*/) {
    // The list has no source in this build: whatever is given, it is emptied.
    require<ListView>("content")->removeAllItems();
    showTrumpets();
}

void PlazaNoticeLayer::showTrumpets() {
    require<Label>("txt_trumpetcount")->setText(trumpetCountText(loginState().nLargeTrumpetCount));
}

void PlazaNoticeLayer::openPurchase() {
    // Tested here so that the player gets a message. ItemBuyLayer would otherwise remove itself
    // without a word.
    if (!trumpetProp()) {
        showToast("没有配置喇叭购买", 2);
        return;
    }
    if (auto* lobby = sceneAs<LobbyHost>()) {
        // One level higher, to lie over this pop-up.
        auto purchase = zandrel::create<ItemBuyLayer>(&lobby->sceneNode(), getLevel() + 1);
        purchase->setName("ItemBuyLayer");
        lobby->addPopLayer(purchase);
    }
}

void PlazaNoticeLayer::send() {
    // The trumpet is checked before the text, so a player without one is led to the purchase
    // whatever was typed. The inner test gives its own message when none is for sale, before
    // openPurchase could show a different one.
    if (loginState().nLargeTrumpetCount < 1) {
        if (!trumpetProp()) {
            showToast("没有喇叭", 2);
        } else {
            openPurchase();
        }
        return;
    }
    // A missing box counts as empty text, which is always objected to, so box_ is not null below
    // this block.
    if (const auto objection = broadcastObjection(box_ ? box_->text() : "")) {
        showToast(objection->text, objection->seconds);
        return;
    }
    box_->setText("");
}

} // namespace zandrel
