#pragma once

// Nothing in this build opens the list of service agents. What would is a control that calls the lobby scene's
// popAssistLayer, which nothing calls.

#include "foundation/ResourceNames.h"
#include "ui/TransitionLayer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class ListView;

namespace yl::csbName {
inline constexpr const char* rechargeShop = "service/ShopAssistLayer.csb";
inline constexpr const char* recharNode = "service/ShopAssistNode.csb";
} // namespace yl::csbName

/// A service agent, from one entry of the contact text.
struct ServiceAgent {
    int index = 0; ///< Of the accepted entries, from 1.
    std::string nickName;
    std::string gameID;
    std::uint32_t dwUserID = 0;
    std::uint32_t dwCustomID = 0;
    std::string whatapp;
    std::string facebook;
};

/// The contact entries of the contact text: a JSON list of texts, or else the text itself as the only entry.
std::vector<std::string> serviceEntries(std::string_view contacts);
/// An agent for each entry that has its seventh field, numbered in that order.
std::vector<ServiceAgent> serviceAgents(const std::vector<std::string>& entries);

/// The service agents, two to a row, each with a chat in WhatsApp and one in Messenger. It sends no request.
class ShopAssistLayer final : public TransitionLayer {
public:
    enum Tag { BTN_CLOSE = 100, TAG_MASK, BTN_ITEMS, BTN_WHATSAPP };
    /// An agent's Messenger button carries its index plus this.
    static constexpr int messengerTag = 1000;

    using TransitionLayer::TransitionLayer;

    void animationRemove() override { scaleTransitionOut(panel_); }

private:
    void ctor() override;
    void onTransitionOutFinish() override { finishRemoval(); }

    void onButtonClickedEvent(int tag);
    void updateShopItems();
    void createRoomCell(const ServiceAgent* first, const ServiceAgent* second);

    Node* panel_ = nullptr;
    ListView* list_ = nullptr;
    std::vector<ServiceAgent> agents_;
};

} // namespace zandrel
