#pragma once

// Nothing in this build opens the list of system notices: the main layer binds no button to its notice control.
// What would is such a button, whose press calls PlazaLayer::popNotice with the notices that the lobby keeps.

#include "account/QueryQueueFrame.h"
#include "account/ShopDetailFrame.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"
#include "ui/popups/Notice.h"

namespace zandrel {

class Label;
class ListView;
class TextInput;
struct PropertyItem;

namespace yl::csbName {
inline constexpr const char* PlazaNoticeLayer = "service/PlazaNoticeLayer.csb";
inline constexpr const char* ItemBuyLayer = "service/ItemBuyLayer.csb";
} // namespace yl::csbName

/// The prop that a trumpet broadcast spends, bought with diamonds; none when the prop list has no such entry.
const PropertyItem* trumpetProp();
/// The owned large trumpets as the notices show them: at most "9999".
std::string trumpetCountText(std::int64_t count);
/// Why a broadcast cannot go, and for how long the toast says so.
struct BroadcastObjection {
    std::string text;
    double seconds = 0;
};
std::optional<BroadcastObjection> broadcastObjection(std::string_view text);

/// Large trumpets bought with diamonds: a count, its cost, and the purchase through the shop session.
class ItemBuyLayer final : public PopupLayer {
public:
    static constexpr int mostProps = 9998;

    using PopupLayer::PopupLayer;

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onExit() override;

    void refresh();
    void buy();
    void onOutcome(const ShopOutcome& outcome);

    std::shared_ptr<ShopDetailFrame> session_;
    std::uint32_t price_ = 0;
    int count_ = 1;
};

/// The older notice screen: the list of system and trumpet notices, the owned trumpets and the broadcast box.
class PlazaNoticeLayer final : public PopupLayer {
public:
    PlazaNoticeLayer(Node* scene, const std::vector<Notice>& /*notices*/, int level) : PopupLayer(scene, level) {}

    /// Empties the list, which has no source of its own, and shows the trumpets.
    void refreshNoticeList(const std::vector<Notice>& notices);

private:
    void ctor() override;
    void onTransitionInBegin() override {}
    void onTransitionInFinish() override;
    void onTransitionOutBegin() override {}
    void onOtherHideEvent() override;

    void showTrumpets();
    void openPurchase();
    void send();

    std::shared_ptr<QueryQueueFrame> session_;
    TextInput* box_ = nullptr;
};

} // namespace zandrel
