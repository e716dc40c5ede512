#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Singleton.h"
#include "foundation/Definitions.h"
#include "ui/UiBase.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

class Json;
class ListView;
class Widget;

/// An activity of the board: its banner's file, and where a tap on the banner goes.
struct ActivityEntry {
    std::string imageName;
    std::string LinkURL; ///< A number is a jump code; any other text a web page.
    std::int64_t SortID = 0;
    std::string NoticeTitle; ///< The activity's title.
};

struct ActivityNotice {
    std::string NoticeTitle;
    std::string PublisherTime; ///< Shown as it comes.
    std::string MoblieContent;
};

/// The board's entries for the activities that have a banner with a file name.
std::vector<ActivityEntry> activityEntries(const Json& activities);

/// Where a banner's link goes. `Unlisted` is a jump code without a jump: nothing opens, and the board closes as after
/// any other.
enum class ActivityJump { None, SignIn, Share, Match, Shop, Unlisted, WebPage };
ActivityJump jumpOf(std::string_view link);

/// What the jumps open in the lobby. One that the lobby lacks is left empty.
struct ActivityJumps {
    std::function<void()> popSpread;
    std::function<void()> popShopLayer;
    std::function<void()> showMatch;
};

/// The activity board: a list of entries on the left and the chosen one on the right, either notices (title, time and
/// text) or activities (a banner that jumps). It downloads the banners that it lacks before it shows itself.
///
/// There is one board. Building it again on a parent replaces the board that the parent shows.
class uiActivity final : public uiBase, public Singleton<uiActivity> {
public:
    enum class ACT_TYPE { image = 1, notice = 2 };
    static constexpr const char* nodeName = "uiActivity_LayerActivity.csb";
    static constexpr int boardZOrder = 1000;

    uiActivity() = default;

    /// The board on `parent`, not operable until a refresh has shown it.
    static uiActivity& create(Node& parent, ActivityJumps jumps);
    /// Where a banner is kept.
    [[nodiscard]] static std::string cachePath(std::string_view imageName);

    /// Rebuilds the entries, downloads the banners that are missing, then shows the notices.
    void refresh(const Json& activities, const Json& notices);
    void setRemoveListener(std::function<void()> listener) { removeListener_ = std::move(listener); }
    /// Before the panel shows; none is 0.
    void setdelayTime(std::optional<double> seconds) { delay_ = seconds.value_or(0); }

    void selectType(ACT_TYPE type);
    void onClickNotice();
    void onClickAct();
    /// By the item's place, from 1.
    void onClickItem(int index);
    void onClickJump();
    void onClickQuit();
    void downLoadCallback(appdf::DownloadCode main, int sub);

    [[nodiscard]] ACT_TYPE type() const { return type_; }
    [[nodiscard]] bool isOperable() const { return operable_; }

private:
    void build(Node& parent, ActivityJumps jumps);
    void moveIn() override;
    void onShow() override { operable_ = true; }
    void onExit() override;

    void showList();
    void refreshActivitList();
    void markItems();
    void openWebPage(const std::string& link);
    void close();

    Node* panel_ = nullptr;
    ListView* list_ = nullptr;
    Widget* banner_ = nullptr;
    std::shared_ptr<Node> template_;
    ActivityJumps jumps_;
    ACT_TYPE type_ = ACT_TYPE::notice;
    int chosen_ = 1;
    std::vector<ActivityEntry> entries_;
    std::vector<ActivityNotice> notices_;
    int downloads_ = 0;
    bool operable_ = false;
    Weak<Node> webView_;
    std::function<void()> removeListener_;
    double delay_ = 2.5;
    Lifetime downloadWatch_;
};

} // namespace zandrel
