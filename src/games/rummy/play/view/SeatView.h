#pragma once

#include "engine/scene/Node.h"
#include "games/rummy/rules/Cards.h"

namespace zandrel {
class PopupInfoHead;
struct UserItem;
} // namespace zandrel

namespace zandrel::rummy {

/// One of the six seats of the table's layout: the player, their clock and their marks.
class SeatView {
public:
    /// `root` is the table's layout, and `seat` counts from 1.
    SeatView(Node& root, int seat);

    [[nodiscard]] Node& node() const { return *node_; }
    [[nodiscard]] bool isOwn() const;
    /// From the first user on. A seat whose user has left only fades.
    [[nodiscard]] bool isShown() const { return node_->isVisible(); }
    [[nodiscard]] std::optional<std::uint32_t> userId() const { return userId_; }
    /// The middle of the avatar, in the coordinates of `space`.
    [[nodiscard]] Vec2 centreIn(const Node& space) const;

    /// Without `balanceKnown` the seat shows no balance: a replay does not know what the players held.
    void showUser(const UserItem* user, bool balanceKnown = true);
    void showBanker(bool show);
    void setDropped(bool dropped);

    bool startRing(double seconds);
    /// The seconds go with it, so that only a player whose time is running has a clock.
    void removeRing();
    /// Hidden from 0 down.
    void showClock(int seconds, std::optional<int> extraSeconds);

    void showStartCard(CardByte card);
    void blinkStartFrame();
    /// Plays the timeline of an effect's layout once over the avatar, in place of any earlier effect.
    void playEffect(std::string_view layout);
    void removeEffect();

    /// A bubble with a chat line, for a few seconds.
    void showChat(const std::string& text);
    /// An emoji, numbered from 1, over the avatar for a few seconds.
    void showEmoji(int number);
    /// The mark of a voice clip that plays.
    void showVoice(bool playing);

private:
    void showAvatar(const UserItem& user);

    int seat_;
    Node* node_;
    Node* headBg_;
    PopupInfoHead* head_ = nullptr;
    Weak<Node> effect_;
    std::optional<std::uint32_t> userId_;
};

} // namespace zandrel::rummy
