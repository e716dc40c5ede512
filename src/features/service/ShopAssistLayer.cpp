/*
 * Turns the cached contact text into service agents and lists them two to a row, with buttons that
 * open a WhatsApp or Messenger chat in the browser. serviceEntries splits the text into entries,
 * serviceAgents keeps those with enough fields and numbers them, and ctor stores the result in
 * agents_ before building the rows. The buttons carry tags derived from an agent's number, and
 * onButtonClickedEvent turns a tag back into a place in agents_. The list must therefore keep its
 * order while the rows exist.
 */
#include "features/service/ShopAssistLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Encoding.h"
#include "engine/io/Json.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Texts.h"
#include "foundation/ResourceNames.h"
#include "foundation/Settings.h"
#include "foundation/Text.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/avatar/HeadSprite.h"

#include <charconv>
#include <fmt/format.h>

namespace zandrel {
namespace {

// Reads the leading digits and ignores what follows: "12ab" gives 12. A field that starts with no
// digit, or whose number does not fit 32 bits, gives 0.
std::uint32_t numberOf(std::string_view field) {
    std::uint32_t number = 0;
    std::from_chars(field.data(), field.data() + field.size(), number);
    return number;
}

} // namespace

std::vector<std::string> serviceEntries(std::string_view contacts) {
    std::vector<std::string> entries;
    // Text that parses as JSON but is not an array, such as a bare number, also takes the other
    // branch and becomes a single entry.
    if (const auto list = Json::parse(contacts); list && list->isArray()) {
        for (const Json& entry : list->items()) {
            // An element that is not text becomes an empty entry, which serviceAgents passes over.
            entries.push_back(entry.text().value_or(""));
        }
    } else {
        entries.emplace_back(contacts);
    }
    return entries;
}

std::vector<ServiceAgent> serviceAgents(const std::vector<std::string>& entries) {
    // Fields by their place in an entry: user id, WhatsApp, Facebook, service flag, game id, custom face, account.
    enum Field { UserId, WhatsApp, Facebook, GameId = 4, CustomId, Account, Complete };
    std::vector<ServiceAgent> agents;
    for (const std::string& entry : entries) {
        if (entry.empty()) {
            continue;
        }
        const auto fields = appdf::split(entry, ';');
        // Complete is one past the last field used, so an entry needs at least 7 fields. Further
        // fields are ignored.
        if (fields.size() < Complete) {
            continue;
        }
        // The index counts the agents kept, not the entries read. If the second of three entries
        // is too short, the first and third get 1 and 2, so an index is always one more than the
        // agent's place in the list.
        agents.push_back({.index = static_cast<int>(agents.size()) + 1,
                          .nickName = "Account: " + std::string(fields[Account]),
                          .gameID = "ID: " + std::string(fields[GameId]),
                          .dwUserID = numberOf(fields[UserId]),
                          .dwCustomID = numberOf(fields[CustomId]),
                          .whatapp = std::string(fields[WhatsApp]),
                          .facebook = std::string(fields[Facebook])});
    }
    return agents;
}

void ShopAssistLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::rechargeShop, *this);
    panel_ = root->require("panel_major");
    bindButtons(*panel_, {{"btn_close", [this] { onButtonClickedEvent(BTN_CLOSE); }}});
    list_ = panel_->require<ListView>("listview_addcash");
    list_->setScrollBarEnabled(false);
    list_->setBounceEnabled(false);
    // Has to come before updateShopItems, which reads agents_ and passes pointers into it.
    agents_ = serviceAgents(serviceEntries(processState().tabServiceCache));
    updateShopItems();
    updateLanguage();
    root->layoutNow();
    scaleTransitionIn(panel_);
}

void ShopAssistLayer::onButtonClickedEvent(int tag) {
    const int count = static_cast<int>(agents_.size());
    if (tag == BTN_CLOSE || tag == TAG_MASK) {
        // An agent's index is the tag of its WhatsApp button, and the index plus 1000 that of its
        // Messenger button. With three agents, tag 2 opens WhatsApp for agents_[1] and tag 1002
        // opens Messenger for the same agent. A tag outside these ranges does nothing.
        scaleTransitionOut(panel_);
    } else if (tag >= 1 && tag <= count) {
        const ServiceAgent& agent = agents_[static_cast<std::size_t>(tag - 1)];
        MultiPlatform::getInstance().openBrowser(settings().clickToChatUrl + "?phone=" + percentEncode(agent.whatapp));
    } else if (tag > messengerTag && tag <= messengerTag + count) {
        const ServiceAgent& agent = agents_[static_cast<std::size_t>(tag - messengerTag - 1)];
        MultiPlatform::getInstance().openBrowser(settings().messengerUrl + "/" + percentEncode(agent.facebook));
    }
}

void ShopAssistLayer::updateShopItems() {
    list_->removeAllItems();
    panel_->require("no_agents")->setVisible(agents_.empty());
    // Five agents make three rows: places 0 and 1, 2 and 3, then 4 with null for the second. The
    // bound is checked before the second address is taken.
    for (std::size_t i = 0; i < agents_.size(); i += 2) {
        createRoomCell(&agents_[i], i + 1 < agents_.size() ? &agents_[i + 1] : nullptr);
    }
}

void ShopAssistLayer::createRoomCell(const ServiceAgent* first, const ServiceAgent* second) {
    Widget* row = list_->addItem(ExternalFun::loadCSB(yl::csbName::recharNode));
    row->layoutNow();
    int slot = 1;
    // The slots "user1" and "user2" are visited even when the second agent is null, because the
    // unused one has to be hidden.
    for (const ServiceAgent* agent : {first, second}) {
        Node* user = row->require(fmt::format("user{}", slot++));
        user->setVisible(agent != nullptr);
        if (agent == nullptr) {
            continue;
        }
        setText(*user->require("UserName"), agent->nickName);
        setText(*user->require("GameID"), agent->gameID);
        HeadSprite::createIn(*user->require("Avatar"), {.dwUserID = agent->dwUserID, .dwCustomID = agent->dwCustomID});
        auto* whatsApp = user->require<Widget>("btn_whatsapp");
        whatsApp->setTag(agent->index);
        // The handler keeps the tag by value. The agent pointer is used only while the row is
        // built.
        bindButton(*whatsApp, [this, tag = agent->index] { onButtonClickedEvent(tag); });
        auto* messenger = user->require<Widget>("btn_facebook");
        messenger->setTag(agent->index + messengerTag);
        bindButton(*messenger, [this, tag = agent->index + messengerTag] { onButtonClickedEvent(tag); });
    }
}

} // namespace zandrel
