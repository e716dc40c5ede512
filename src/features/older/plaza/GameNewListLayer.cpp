/*
 * Offers a practice room, the room list or the rules for one game. A choice of the first two runs
 * through choose, which either enters at once or first asks the logon session whether the player
 * is still held in a room. In the second case the choice waits in pressed_ until onLogonCallBack
 * acts on it.
 */
#include "features/older/plaza/GameNewListLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "foundation/Language.h"
#include "foundation/LobbyValues.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "net/SessionManager.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"

namespace zandrel {
namespace {

constexpr double toastSeconds = 2;
constexpr std::array<std::pair<const char*, const char*>, 3> buttons{
    {{"btn_practise", "Practice"}, {"btn_cash", "Cash Games"}, {"btn_rule", "How to Play"}}};

} // namespace

GameNewListLayer::GameNewListLayer(Node* scene, std::vector<GameEntry> list, int level) : PopupLayer(scene, level) {
    // Only the first entry is used. An empty list leaves game_ empty, and onEnterGame then does
    // nothing.
    if (!list.empty()) {
        game_ = std::move(list.front());
    }
}

void GameNewListLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB(yl::csbName::GameNewListLayer, *this);
    session_ = SessionManager::getInstance().createLoginSession<LogonFrame>(
        std::bind_front(&GameNewListLayer::onLogonCallBack, this), this);
    bindButtons(*root,
                {{"btn_practise", [this] { choose(Choice::Practice); }},
                 {"btn_cash", [this] { choose(Choice::CashGames); }},
                 {"btn_rule", [] { requestPopLayer(yl::POP_LAYER::INTRODUCTION); }}},
                ClickSound::Off);
    relabel();
    own(listenUserInfo(yl::VT_CHANGE_LANGUAGE, [this] { relabel(); }));
    registerEventListenr();
    setPanel(root->require("panel_major"));
}

void GameNewListLayer::relabel() {
    // Also run when the language changes, as the labels hold translated text and not keys.
    for (const auto& [button, key] : buttons) {
        require(button)->require<Label>("text_show_01")->setText(tr(key));
    }
}

void GameNewListLayer::choose(Choice choice) {
    LoginState& state = loginState();
    if (state.bIsNeedConnect) {
        // Cleared before the request, so that one setting of the flag leads to one check. pressed_
        // keeps the choice, because the answer arrives later through the callback.
        state.bIsNeedConnect = false;
        pressed_ = choice;
        session_->onGetOffLineInfo();
        return;
    }
    onEnterGame(choice == Choice::CashGames);
}

void GameNewListLayer::onLogonCallBack(const LogonOutcome& outcome) {
    if (std::holds_alternative<OfflineInfo>(outcome)) {
        // A lock on a server outranks the button pressed: the player is led back to that room and
        // the choice is not carried out.
        if (loginState().tabAccountInfo.dwLockServerID != 0) {
            if (auto* lobby = sceneAs<LobbyHost>()) {
                lobby->logonRoomByLockServerID();
            }
        } else if (pressed_) {
            onEnterGame(*pressed_ == Choice::CashGames);
        }
    } else if (const auto* failed = std::get_if<SessionFailed>(&outcome); failed && !failed->text.empty()) {
        showToast(failed->text, toastSeconds, Color{255, 80, 80});
    }
}

void GameNewListLayer::onEnterGame(bool showlist) {
    auto* lobby = sceneAs<LobbyHost>();
    // A room list that is already up stops a further entry, for example from a second press.
    if (!lobby || !game_ || lobby->getPopLayer(yl::PLAZA_ROOMLIST_LAYER)) {
        return;
    }
    LoginState& state = loginState();
    // The game kind is stored before either way in, while the server type is set only for
    // practice, which joins level 1 without going through the list.
    state.nCurGameKind = game_->_KindID;
    if (showlist) {
        lobby->enterRoomList();
        return;
    }
    state.nCurGameServerType = yl::GAME_GENRE_SCORE;
    lobby->logonRoomByServerLevel(1);
}

} // namespace zandrel
