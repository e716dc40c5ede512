#include "features/rewards/UiActivity.h"

#include "engine/io/Disk.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Template.h"
#include "engine/widgets/Texts.h"
#include "engine/widgets/WebView.h"
#include "foundation/Settings.h"
#include "foundation/Text.h"
#include "platform/NativeFunctions.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace zandrel {
namespace {

constexpr const char* layoutName = "activity/LayerActivity.csb";
constexpr const char* webLayoutName = "activity/ActivityWeb.csb";
constexpr const char* itemPicture = "activity/img_left_item.png";
constexpr const char* chosenItemPicture = "activity/img_left_item_choose.png";
constexpr int boardTag = 1;
constexpr int maskTag = 10086;
constexpr int webViewZOrder = 2000;
constexpr float webShare = 0.7F;
constexpr float startScale = 0.8F;
constexpr double growSeconds = 0.2;
constexpr double fadeSeconds = 0.8;

std::string cacheFolder() {
    return files().writablePath() + "download/activity";
}

std::vector<ActivityNotice> noticesOf(const Json& notices) {
    std::vector<ActivityNotice> list;
    for (const Json& notice : notices.items()) {
        list.push_back({.NoticeTitle = notice["NoticeTitle"].text().value_or(""),
                        .PublisherTime = notice["PublisherTime"].text().value_or(""),
                        .MoblieContent = notice["MoblieContent"].text().value_or("")});
    }
    return list;
}

} // namespace

std::vector<ActivityEntry> activityEntries(const Json& activities) {
    std::vector<ActivityEntry> entries;
    for (const Json& activity : activities.items()) {
        const std::string address = activity["ResourceURL"].text().value_or("");
        if (address.empty()) {
            continue;
        }
        // An address that ends in no file name, or in one that would leave the cache, has nowhere to be kept.
        const auto name = ExternalFun::getFileName(address);
        if (!name || !isSafeRelativePath(*name) || name->find('/') != std::string::npos) {
            continue;
        }
        const Json& link = activity["LinkURL"];
        entries.push_back({.imageName = *name,
                           .LinkURL = link.text().value_or(link.integer() ? std::to_string(*link.integer()) : ""),
                           .SortID = activity["SortID"].integer().value_or(0),
                           .NoticeTitle = activity["Title"].text().value_or("")});
    }
    return entries;
}

ActivityJump jumpOf(std::string_view link) {
    if (link.empty()) {
        return ActivityJump::None;
    }
    if (!std::ranges::all_of(link, [](char each) { return each >= '0' && each <= '9'; })) {
        return ActivityJump::WebPage;
    }
    constexpr std::array jumps{ActivityJump::SignIn, ActivityJump::Share, ActivityJump::Match, ActivityJump::Shop};
    const auto code = link.size() == 1 ? link.front() - '0' : 0;
    return code >= 1 && code <= static_cast<int>(jumps.size()) ? jumps.at(static_cast<std::size_t>(code - 1))
                                                               : ActivityJump::Unlisted;
}

std::string uiActivity::cachePath(std::string_view imageName) {
    return fmt::format("{}/{}", cacheFolder(), imageName);
}

uiActivity& uiActivity::create(Node& parent, ActivityJumps jumps) {
    uiActivity& board = getInstance();
    board.build(parent, std::move(jumps));
    return board;
}

void uiActivity::build(Node& parent, ActivityJumps jumps) {
    zorder = boardZOrder;
    needMoveInAction = true;
    if (Node* earlier = parent.childByName(nodeName)) {
        earlier->removeFromParent();
    }
    downloadWatch_.renew();
    auto root = ExternalFun::loadCSB(layoutName);
    root->setName(nodeName);
    root->setTag(boardTag);
    parent.addChild(root, zorder);
    widget = root;
    panel_ = root->require("Image_bg");
    jumps_ = std::move(jumps);

    funAddChildListener(*panel_, "Button_1", [this](Widget&) { onClickQuit(); });
    banner_ = &funAddChildListener(*panel_, "Panel_image/Image_1", [this](Widget&) { onClickJump(); });
    auto* mask = root->require<Widget>("Panel_3");
    mask->setTag(maskTag);
    mask->setTouchEnabled(true);
    mask->onClick([this] {
        if (operable_) {
            close();
        }
    });

    operable_ = false;
    banner_->setVisible(false);
    list_ = panel_->require<ListView>("ListView_1");
    list_->setScrollBarEnabled(false);
    Node* item = panel_->require("Button_left_item");
    item->setTag(1);
    item->setVisible(false);
    template_ = item->shared_from_this();
    registerNodeEvent();
    downloads_ = 0;
}

void uiActivity::refresh(const Json& activities, const Json& notices) {
    hide();
    downloads_ = 0;
    notices_ = noticesOf(notices);
    entries_ = activityEntries(activities);
    std::set<std::string> missing;
    std::vector<std::pair<std::string, std::string>> downloads;
    for (const Json& activity : activities.items()) {
        const std::string address = activity["ResourceURL"].text().value_or("");
        const auto name = address.empty() ? std::nullopt : ExternalFun::getFileName(address);
        const bool kept =
            name && std::ranges::any_of(entries_, [&](const auto& entry) { return entry.imageName == *name; });
        if (kept && !isFile(cachePath(*name)) && missing.insert(*name).second) {
            downloads.emplace_back(*name, address);
        }
    }
    if (downloads.empty()) {
        showList();
        return;
    }
    downloads_ = static_cast<int>(downloads.size());
    for (const auto& [name, address] : downloads) {
        native::downFileAsync(address, name, cacheFolder(),
                              whileAlive(downloadWatch_, [this](appdf::DownloadCode code,
                                                                int detail) { downLoadCallback(code, detail); }),
                              {}, native::pictureLimits);
    }
}

void uiActivity::showList() {
    selectType(ACT_TYPE::notice);
    refreshActivitList();
    show();
}

void uiActivity::downLoadCallback(appdf::DownloadCode main, int /*sub*/) {
    if (!isActive()) {
        return;
    }
    if (main == appdf::DOWN_PRO_INFO) {
        return;
    }
    if (main != appdf::DOWN_COMPELETED) {
        // A failed banner, or one that timed out, closes the board without a word.
        close();
        return;
    }
    if (--downloads_ <= 0) {
        showList();
    }
}

void uiActivity::selectType(ACT_TYPE type) {
    if (!isActive()) {
        return;
    }
    panel_->require("Panel_text")->setVisible(type == ACT_TYPE::notice);
    banner_->setVisible(false);
    type_ = type;
}

void uiActivity::onClickNotice() {
    selectType(ACT_TYPE::notice);
    refreshActivitList();
}

void uiActivity::onClickAct() {
    selectType(ACT_TYPE::image);
    refreshActivitList();
}

void uiActivity::refreshActivitList() {
    if (!isActive()) {
        return;
    }
    std::vector<std::string> titles;
    if (type_ == ACT_TYPE::notice) {
        if (chosen_ < 1 || chosen_ > static_cast<int>(notices_.size())) {
            chosen_ = 1;
        }
        if (!notices_.empty()) {
            const ActivityNotice& notice = notices_.at(static_cast<std::size_t>(chosen_ - 1));
            Node* text = panel_->require("Panel_text");
            setText(*text->require("Text_Tittle"), notice.NoticeTitle);
            setText(*text->require("Text_time"), notice.PublisherTime);
            setText(*text->require("Text_ctx"), notice.MoblieContent);
        }
        std::ranges::transform(notices_, std::back_inserter(titles), &ActivityNotice::NoticeTitle);
    } else {
        if (chosen_ < 1 || chosen_ > static_cast<int>(entries_.size())) {
            chosen_ = 1;
        }
        if (!entries_.empty()) {
            const std::string file = cachePath(entries_.at(static_cast<std::size_t>(chosen_ - 1)).imageName);
            if (isFile(file)) {
                // The banner fills its place, whatever the picture's own size.
                banner_->setImage(file);
                banner_->setVisible(true);
            }
        }
        std::ranges::transform(entries_, std::back_inserter(titles), &ActivityEntry::NoticeTitle);
    }
    list_->removeAllItems();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        auto item = cloneNode(*template_);
        item->setTag(index);
        item->setVisible(true);
        setText(*item->require("Text_1"), titles[i]);
        item->onClick([this, index] { onClickItem(index); });
        list_->addItem(std::move(item));
    }
    markItems();
}

void uiActivity::markItems() {
    for (Node* item : list_->content().children()) {
        if (auto* button = dynamic_cast<Widget*>(item)) {
            button->setImage(button->tag() == chosen_ ? chosenItemPicture : itemPicture);
        }
    }
}

void uiActivity::onClickItem(int index) {
    chosen_ = index;
    markItems();
    refreshActivitList();
}

void uiActivity::onClickJump() {
    if (type_ != ACT_TYPE::image || chosen_ < 1 || chosen_ > static_cast<int>(entries_.size())) {
        return;
    }
    const std::string link = entries_.at(static_cast<std::size_t>(chosen_ - 1)).LinkURL;
    const auto run = [](const std::function<void()>& jump) {
        if (jump) {
            jump();
        }
    };
    switch (jumpOf(link)) {
    case ActivityJump::None: return;
    case ActivityJump::WebPage: openWebPage(link); return;
    case ActivityJump::SignIn:
    case ActivityJump::Unlisted: break;
    case ActivityJump::Share: run(jumps_.popSpread); break;
    case ActivityJump::Match: run(jumps_.showMatch); break;
    case ActivityJump::Shop: run(jumps_.popShopLayer); break;
    }
    close();
}

void uiActivity::openWebPage(const std::string& link) {
    if (settings().platform == Platform::Desktop) {
        return;
    }
    Node* scene = stage().runningScene();
    if (scene == nullptr) {
        return;
    }
    auto page = ExternalFun::loadCSB(webLayoutName);
    const Size screen = stage().visibleSize();
    page->setSize({screen.width * webShare, screen.height * webShare});
    page->setAnchor(anchor::center);
    page->setPosition(screen.center());
    page->require<WebView>("webview")->loadUrl(link);
    webView_ = page;
    scene->addChild(std::move(page), webViewZOrder);
}

void uiActivity::onClickQuit() {
    if (const auto page = std::exchange(webView_, {})) {
        page->removeFromParent();
        return;
    }
    if (operable_) {
        close();
    }
}

void uiActivity::moveIn() {
    Node* root = widget.get();
    if (root == nullptr) {
        return;
    }
    root->setVisible(true);
    panel_->stopAllActions();
    panel_->setScale(startScale);
    panel_->setOpacity(0);
    panel_->setVisible(false);
    panel_->runAction(act::sequence({act::delay(delay_), act::show(),
                                     act::spawn({act::scaleTo(growSeconds, 1), act::fadeIn(fadeSeconds)}),
                                     act::call([this] { onShow(); })}));
}

void uiActivity::close() {
    destroy();
}

void uiActivity::onExit() {
    downloads_ = 0;
    operable_ = false;
    template_.reset();
    downloadWatch_.end();
    if (const auto page = std::exchange(webView_, {})) {
        page->removeFromParent();
    }
    if (const auto listener = removeListener_) {
        listener();
    }
}

} // namespace zandrel
