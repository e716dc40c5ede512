/*
 * Builds a tabbed account pop-up and the profile page that it shows first. A tab press sets
 * selected_ and goes through onRefreshInfo, which gets the page from pages_, fits it into the
 * container and refreshes it. Closing and reopening pages, covering pop-ups and resizing all come
 * back to the same selected_ and pages_. The profile page sends avatar changes through its own
 * ModifyFrame session and hears the result in onModifyCallBack.
 */
#include "features/wallet/UserCenterLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/BankInfoLayer.h"
#include "features/wallet/PopupSession.h"
#include "features/wallet/TurnoverInfoLayer.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "ui/ClipText.h"
#include "ui/LobbyHost.h"
#include "ui/avatar/HeadSprite.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
// The tabbed centre; the profile side panel has a layout of its own.
constexpr const char* UserCenterTabLayer = "wallet/UserCenterTabLayer.csb";
constexpr const char* UserInfoLayer = "wallet/UserInfoLayer.csb";
} // namespace yl::csbName

namespace {

// In the order of the Tab values, since one index serves this array, checks_ and the cast to Tab.
constexpr std::array checkNames{"check_uinfo", "check_bank", "check_turnover"};
constexpr float nicknameFontSize = 40;
constexpr float headSize = 150;
constexpr float avatarButtonScale = 0.85f;

} // namespace

void UserCenterLayer::ctor() {
    setName("UserCenterLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::UserCenterTabLayer, *this);
    panel_ = root->require("panel_major");
    Node* bg = panel_->require("bg");
    bg->setVisible(true);
    setTextKey(*bg->require("title"), "My Account");
    bindButtons(*bg, {{"btn_close", [this] { animationRemove(); }}});
    container_ = panel_->require("selectbg");
    for (std::size_t each = 0; each < checks_.size(); ++each) {
        const auto tab = static_cast<Tab>(each);
        checks_.at(each) = panel_->require<CheckBox>(checkNames.at(each));
        checks_.at(each)->onChange([this, tab](bool) { onSelectedEvent(tab); });
        checks_.at(each)->setSelected(tab == selected_);
    }

    // The optional must be filled before addPage and before the resize handler, both of which
    // dereference it.
    pages_.emplace(*container_);
    addPage<UserInfoLayer>(CBT_UINFO, "UserInfoLayer");
    addPage<BankInfoLayer>(CBT_BANK, "BankInfoLayer");
    addPage<TurnoverInfoLayer>(CBT_TURNOVER, "TurnoverInfoLayer", [this](TurnoverInfoLayer& page) {
        page.setOpener(std::bind_front(&UserCenterLayer::openAbove, this));
    });
    registerEventListenr();
    // Once the new size has been laid out.
    own(stage().onResize.connect([this] {
        performWithDelay(
            *this,
            [this] {
                // Null when the page has closed itself; there is then nothing to fit until
                // onRefreshInfo makes it again.
                if (Node* page = pages_->page(selected_)) {
                    fitPage(*page);
                }
            },
            0);
    }));
    root->layoutNow();
    // Comes last because onTransitionInBegin shows the first page, which needs the container and
    // the page makers in place.
    scaleTransitionIn(panel_);
}

template <typename Page>
void UserCenterLayer::addPage(Tab tab, std::string name, std::function<void(Page&)> prepare) {
    // At the centre's own level, so that a page opening is not a pop-up above the centre.
    pages_->add(tab, [this, name = std::move(name), prepare = std::move(prepare)] {
        auto page = create<Page>(sceneAs(), getLevel());
        page->setName(name);
        // An empty std::function throws when called, and the profile and bank pages pass none.
        // Preparing here, before the page is handed over, gives the history its opener before its
        // first refresh.
        if (prepare) {
            prepare(*page);
        }
        return page;
    });
}

void UserCenterLayer::onSelectedEvent(Tab tab) {
    // Pressing the tab already shown would leave its box unticked, so the tick is put back and the
    // page is not refreshed. If that page has closed itself, the press goes on and makes it again.
    if (tab == selected_ && pages_->page(tab)) {
        checks_.at(tab)->setSelected(true);
        return;
    }
    selected_ = tab;
    for (std::size_t each = 0; each < checks_.size(); ++each) {
        checks_.at(each)->setSelected(each == static_cast<std::size_t>(tab));
    }
    onRefreshInfo();
}

void UserCenterLayer::onRefreshInfo() {
    bool made = false;
    Node* page = pages_->show(selected_, &made);
    if (!page) {
        return;
    }
    fitPage(*page);
    // A page just made and one kept from before are refreshed alike, so returning to a tab asks
    // for its data again.
    if (auto* layer = dynamic_cast<TransitionLayer*>(page)) {
        layer->onRefreshInfo();
    }
}

void UserCenterLayer::fitPage(Node& page) const {
    // The page's own mask would cover the tabs: the centre's mask stands for it.
    if (Node* mask = page.find("mask")) {
        mask->setVisible(false);
    }
    // Pages name their main part in one of two ways; a page with neither keeps its own scale and
    // position.
    Node* body = page.find("panel_major");
    if (!body) {
        body = page.find("content");
    }
    if (!body) {
        return;
    }
    // Taken in the page's own coordinates, so the scale of an earlier fit does not add up when
    // this runs again.
    const Vec2 centre = page.toLocal(body->toWorld(body->size().center()));
    // Shrinks but never enlarges. A 1250 x 1000 body in a 1000 x 500 container gives min(1, 0.8,
    // 0.5) = 0.5. With the body's centre at (640, 360), the page then goes to (500, 250) - (320,
    // 180) = (180, 70), which puts both centres together.
    const float scale = std::min({1.0f, container_->width() / body->width(), container_->height() / body->height()});
    page.setScale(scale);
    page.setPosition(container_->size().center() - centre * scale);
}

TransitionLayer* UserCenterLayer::selectedPage() const {
    return dynamic_cast<TransitionLayer*>(pages_->page(selected_));
}

void UserCenterLayer::animationRemove() {
    scaleTransitionOut(panel_);
}

void UserCenterLayer::onTransitionOutBegin() {
    // There is no page to tell when the selected one has closed itself.
    if (auto* page = selectedPage()) {
        page->hostClosing();
    }
}

void UserCenterLayer::openAbove(const std::function<void()>& open) {
    Node* popups = parent();
    // A copy of the list from before the call: whatever is in the layer afterwards but not in this
    // copy was added by `open`.
    const std::vector<Node*> before = popups ? popups->children() : std::vector<Node*>{};
    open();
    // `open` may have taken the centre out of the layer, and then there is nothing to hide or to
    // bring back.
    if (!popups || parent() != popups) {
        return;
    }
    for (Node* child : popups->children()) {
        // The first new child counts as the cover. If `open` adds none, the loop ends and the
        // centre stays visible, since no exit would come to show it again.
        if (child != this && std::ranges::find(before, child) == before.end()) {
            setVisible(false);
            cover_ = child->observe([this](NodeEvent event) {
                // On the next frame, which never comes for a centre that leaves the scene with its cover.
                if (event == NodeEvent::Exit) {
                    performWithDelay(
                        *this, [this] { uncover(); }, 0);
                }
            });
            return;
        }
    }
}

void UserCenterLayer::uncover() {
    // The cover has gone, so its subscription is dropped before the page is refreshed.
    cover_.cancel();
    onOtherHideEvent();
}

void UserCenterLayer::onOtherHideEvent() {
    setVisible(true);
    // The page may have closed itself to open what now closes, as the history's safe-box button does.
    onRefreshInfo();
}

void UserInfoLayer::ctor() {
    modifyFrame_ = openPopupSession<ModifyFrame>(*this, std::bind_front(&UserInfoLayer::onModifyCallBack, this));
    auto* root = ExternalFun::loadRootCSB(yl::csbName::UserInfoLayer, *this);
    content_ = root->require("content");
    const auto& account = loginState().tabAccountInfo;

    Node* nick = content_->require("nameBG")->require("txt_nick");
    // The clipped text takes over the label's size, anchor, position and z-order. All of them are
    // read before the label is removed, as it may not outlive that call.
    auto clipped = ClipText::createClipText(nick->size(), account.szNickName, nicknameFontSize);
    clipped->setName("txt_nickname");
    clipped->setAnchorPoint(nick->anchor());
    clipped->setTextAnchorPoint({0, 0.5f});
    clipped->setPosition(nick->position());
    nick->parent()->addChild(std::move(clipped), nick->zOrder());
    nick->removeFromParent();
    setText(*content_->require("gameidBG")->require("txt_gameid"), fmt::format("ID:{}", account.dwGameID));

    bindButtons(*content_, {{"btn_logout", &UserInfoLayer::logOut}}, ClickSound::Off);
    showFaceBtnImage(*content_);
    root->layoutNow();
}

void UserInfoLayer::onEnterTransitionFinish() {
    // Entering the scene can happen more than once; the head is made only the first time.
    if (head_) {
        return;
    }
    Node* place = content_->require("ucenter_sp_head");
    auto head = HeadSprite::createClipHead(HeadInfo::of(loginState().tabAccountInfo), headSize);
    head->setPosition(place->position());
    head_ = place->parent()->addChild(std::move(head), place->zOrder());
}

void UserInfoLayer::showFaceBtnImage(Node& content) {
    for (std::uint16_t faceId = 1; faceId <= avatarCount; ++faceId) {
        // Face 1 is looked up as "btn_head_01" and face 10 as "btn_head_10". A layout may leave
        // some out, and those are skipped.
        auto* button = content.find<Widget>(fmt::format("btn_head_{:02d}", faceId));
        if (!button) {
            continue;
        }
        bindButton(*button, [this, faceId] { chooseAvatar(faceId); });
        Node* show = button->require("spr_show");
        auto* face = show->add<HeadSprite>();
        face->initClipHeadExt(faceId, show->width() * avatarButtonScale);
        face->setPosition(show->size().center());
    }
}

void UserInfoLayer::chooseAvatar(std::uint16_t faceId) {
    // Stays up until onModifyCallBack dismisses it, whatever the outcome.
    showPopWait();
    modifyFrame_->onModifySystemHead(faceId);
}

void UserInfoLayer::logOut() {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->exitPlaza(true);
    }
}

void UserInfoLayer::onModifyCallBack(const ProfileOutcome& outcome) {
    dismissPopWait();
    if (std::holds_alternative<FaceChanged>(outcome)) {
        // An answer can come before onEnterTransitionFinish has made the head, which will then
        // read the login state itself.
        if (head_) {
            head_->updateHead(HeadInfo::of(loginState().tabAccountInfo));
        }
        // Tells the other listeners; UserInfoLayerNew redraws its avatar on this code.
        sendUserInfo(yl::VT_MSG_USERHEAD);
    } else if (std::holds_alternative<SessionFailed>(outcome)) {
        showToast(tr("network_error5"), 1);
        // A failed session has its own message, so the outcome's text is not shown on top of it.
        return;
    }
    if (const std::string_view text = textOf(outcome); !text.empty()) {
        showToast(ExternalFun::getGameLanguage(std::string(text)), 2);
    }
}

void UserInfoLayer::onTransitionOutBegin() {
    closePopupSession(*modifyFrame_);
}

} // namespace zandrel
