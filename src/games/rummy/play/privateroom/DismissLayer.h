#pragma once

#include "table/privateroom/PriRoomPorts.h"
#include "ui/TransitionLayer.h"

#include <array>
#include <map>

namespace zandrel {
class Label;
class Widget;
} // namespace zandrel

namespace zandrel::rummy {

class PriGameLayer;

/// The vote on dismissing a private room: who asked, each other player's answer as it arrives, the time left, and
/// the two answers for a player who still has to give one. The server counts the votes and ends the vote.
class DismissLayer final : public TransitionLayer, public PriDismissPanel {
public:
    static constexpr const char* layoutName = "rummy/res/privateroom/DismissLayer.csb";
    static constexpr const char* nodeName = "_dismissLayer";
    /// The countdown of a request that names no time.
    static constexpr int MAX_TIME = 120;
    static constexpr std::size_t rowCount = 6;

    enum Control { TAG_MASK = 100, BTN_AGREE, BTN_DISAGREE };

    /// `scene` is the overlay, through which the dialog reaches the table.
    explicit DismissLayer(PriGameLayer* scene);

    void requestDismissRoom(const tagMobileUserInfoHead& requester, std::optional<int> seconds) override;
    void requestReply(const tagMobileUserInfoHead& user, bool agreed) override;
    void hideLayer() override;
    void reStartDismissRoom(std::uint8_t requestChair, std::span<const std::uint8_t> states, int seconds) override;
    void setPanelVisible(bool visible) override { setVisible(visible); }
    [[nodiscard]] bool panelVisible() const override { return isVisible(); }

    [[nodiscard]] int timeLeft() const { return time_; }
    [[nodiscard]] bool ticking() const;

private:
    struct Row {
        Node* node = nullptr;
        Label* nick = nullptr;
        Node* head = nullptr;
        Label* state = nullptr;
    };

    void ctor() override;
    void onExit() override;
    void showLayer(int remainTime);
    void onUpdateClock();
    void stopClock();
    void setButtonVisible(bool visible);
    void onButtonClickedEvent(Control control);
    void clearRows();
    void fillRow(std::size_t row, const tagMobileUserInfoHead& user, const std::string& state);
    /// The stored seat records of chairs 0 to 5, through the overlay.
    [[nodiscard]] const tagMobileUserInfoHead* seatUser(std::uint16_t chair) const;
    [[nodiscard]] std::optional<std::uint16_t> ownChair() const;

    PriGameLayer* scene_;
    Node* board_ = nullptr;
    Label* countdown_ = nullptr;
    Label* requester_ = nullptr;
    std::array<Row, rowCount> rows_{};
    Widget* agree_ = nullptr;
    Widget* disagree_ = nullptr;
    std::map<std::uint16_t, std::size_t> nOrder; ///< A chair's row, counted from 1.
    std::optional<tagMobileUserInfoHead> _requestUser;
    int time_ = 0;
};

} // namespace zandrel::rummy
