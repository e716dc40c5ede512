#pragma once

#include "account/UserParts.h"
#include "features/club/ClubPlayConfig.h"
#include "features/club/ClubScreen.h"
#include "foundation/Notify.h"

namespace zandrel {

class Label;
class ListView;
class Widget;

namespace club {

/// How a table row lays out a game's rule texts.
struct RuleArea {
    std::vector<std::string> shown;
    /// One column, else two columns of two.
    bool oneColumn = false;
    /// Some texts did not fit: the row offers its details.
    bool showsDetails = false;
};

/// The rule texts of a table, when its game offers them; a game without a rule reader shows its tables plainly.
inline constexpr const char* plainRule = "普通模式";
/// The size at which rule texts are measured and shown.
inline constexpr float ruleFontSize = 24;
/// `rules` absent: the game offers no rule reader. `widthOf` measures a text at the row's size.
RuleArea layRules(const std::optional<std::vector<std::string>>& rules,
                  const std::function<float(const std::string&)>& widthOf);

/// The switcher's order: clubs the player joined first, latest first, then the player's own in list order.
std::vector<tagIMGroupProperty> switcherOrder(const std::vector<tagIMGroupProperty>& clubs);

} // namespace club

/// The screen inside one club: its name and diamonds, the player's clubs to switch between, and the club's tables,
/// which can be joined, inspected and dismissed. Its buttons open the club's other screens.
class ClubRoomLayer final : public ClubPopup {
public:
    enum Control {
        BTN_CLOSE = 100,
        IMAGE_BG,
        TAG_MASK,
        BTN_MENU,
        BTN_STATISTICS,
        BTN_MEMBER,
        BTN_APPLYMSG,
        BTN_INFO,
        BTN_CREATE,
        BTN_CHECK,
        BT_DIAMOND,
        BTN_PLAYCONFIG ///< The club's play configurations: a control of the friend features.
    };

    /// Works on the login's part of the user record, which the club's own screens take from the record.
    ClubRoomLayer(Node* scene, int level) : ClubRoomLayer(scene, level, loginState()) {}
    ClubRoomLayer(Node* scene, int level, LoginState& login);

    /// The club is entered: the header and the tables follow it.
    void onSubGroupEnterSuccess();
    void onRefreshInfo() override;
    void animationRemove() override { closeRoom(); }

    /// The club on show, 0 before the first entry.
    [[nodiscard]] std::uint32_t shownClub() const { return shownClub_; }
    /// The play-configuration editor for the game of choice: a new configuration, or `stored` to change or delete.
    void openPlayConfig(std::optional<club::ClubConfigInfo> stored = std::nullopt);

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }
    void onOtherShowEvent() override {}
    void onOtherHideEvent() override {}
    void onClubOutcome(const ClubOutcome& outcome) override;
    void onButtonClickedEvent(Control control);
    void onClubNotice(const UserInfoNotify& notice);

    [[nodiscard]] const ClubGroupEntry* currentEntry() const;
    void refreshRedDot();
    void buildSwitcher(bool plainOrder);
    void drawSwitcher();
    void switchTo(const tagIMGroupProperty& club);
    void queryTables();
    void drawTables();
    void drawTable(Widget& row, const tagPersonalTableInfo& table);
    void joinTable(const tagPersonalTableInfo& table);
    void dismissTable(const tagPersonalTableInfo& table);
    void askTableUsers(const tagPersonalTableInfo& table);
    /// The table's rules in a bubble over the row, until a touch beside it.
    void showRules(const Widget& row, const std::optional<std::vector<std::string>>& rules);
    /// A new table: for the game of choice, or for `kind` when one was picked.
    void createTable(std::optional<int> kind = std::nullopt);
    /// Makes the game of choice, or `kind` when one was picked, the entered game; false when it cannot be played.
    bool enterGameFor(std::optional<int> kind);
    /// True when the game's resources are current; else starts their update.
    bool checkGameUpdate(int kind);
    void openCreationPanel();
    void closeRoom();

    /// The game being entered and the diamonds shown beside a club the player does not own.
    LoginState& login_;
    std::vector<tagIMGroupProperty> switcher_;
    std::vector<tagPersonalTableInfo> tables_;
    std::optional<tagPersonalTableInfo> selectedTable_;
    /// The club whose header, highlight and tables are on show; the session's current club changes only once the
    /// server has let the player into another.
    std::uint32_t shownClub_ = 0;
    bool closed_ = false;
    /// While the rules bubble shows, a table's seats open nothing.
    bool rulesShown_ = false;
    ListView* clubs_ = nullptr;
    ListView* rooms_ = nullptr;
};

} // namespace zandrel
