#pragma once

// Nothing in this build opens "My Account": the lobby's profile control opens UserInfoLayerNew. What would is a
// control that opens this in its place, with the tab to show first.

#include "account/ModifyFrame.h"
#include "engine/core/Subscription.h"
#include "features/wallet/TabPages.h"
#include "ui/TransitionLayer.h"

#include <array>
#include <functional>
#include <optional>

namespace zandrel {

class CheckBox;
class HeadSprite;

/// "My Account" with three tabs: the profile, the safe box and the history of money movements. Each page is made the
/// first time its tab is shown and kept while it stays open.
class UserCenterLayer : public TransitionLayer {
public:
    enum Tab { CBT_UINFO, CBT_BANK, CBT_TURNOVER };

    using TransitionLayer::TransitionLayer;

    /// Shows the selected tab's page, made again if it has closed itself, and refreshes it.
    void onRefreshInfo() override;
    void animationRemove() override;

private:
    void ctor() override;
    void onTransitionInBegin() override { onRefreshInfo(); }
    void onTransitionOutBegin() override;
    void onTransitionOutFinish() override { finishRemoval(); }
    void onOtherShowEvent() override { setVisible(false); }
    void onOtherHideEvent() override;

    template <typename Page>
    void addPage(Tab tab, std::string name, std::function<void(Page&)> prepare = {});
    void onSelectedEvent(Tab tab);
    /// Lays a page that was made as a screen of its own over the page container, scaled to fit it.
    void fitPage(Node& page) const;
    [[nodiscard]] TransitionLayer* selectedPage() const;
    /// Runs `open`, and hides the centre while what it adds to the pop-up layer shows: the lobby opens its own pop-ups
    /// at levels of their own, whose notices the centre does not hear.
    void openAbove(const std::function<void()>& open);
    void uncover();

    Node* panel_ = nullptr;
    Node* container_ = nullptr;
    std::array<CheckBox*, 3> checks_{};
    std::optional<TabPages> pages_;
    Tab selected_ = CBT_UINFO;
    Subscription cover_;
};

/// The profile page of "My Account": nickname, game id and avatar, ten built-in avatars to choose from, and log-out.
class UserInfoLayer : public TransitionLayer {
public:
    static constexpr int avatarCount = 10;

    using TransitionLayer::TransitionLayer;

private:
    void ctor() override;
    void onEnterTransitionFinish() override;
    void onTransitionOutBegin() override;

    void showFaceBtnImage(Node& content);
    void chooseAvatar(std::uint16_t faceId);
    void logOut();
    void onModifyCallBack(const ProfileOutcome& outcome);

    Node* content_ = nullptr;
    HeadSprite* head_ = nullptr;
    std::shared_ptr<ModifyFrame> modifyFrame_;
};

} // namespace zandrel
