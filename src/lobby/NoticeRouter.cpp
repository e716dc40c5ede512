/*
 * Receives client notices through one subscription and turns each into a call on the lobby scene,
 * its pop-up openers, its rooms or its main layer. Bare notices, which carry only a code, are
 * sorted by a second switch. Running messages take a separate path: they go to the marquee of the
 * game shown or to the plaza, and the stored system notices are fed through that same path.
 */
#include "lobby/NoticeRouter.h"

#include "account/Offers.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/ClientConfig.h"
#include "lobby/ClientScene.h"
#include "lobby/UserRefresh.h"
#include "lobby/plaza/PlazaLayer.h"
#include "lobby/plaza/Wallet.h"
#include "net/SessionOutcome.h"
#include "platform/MultiPlatform.h"
#include "table/GameModel.h"
#include "table/Marquee.h"
#include "ui/Markup.h"
#include "ui/popups/BankruptcyLayer.h"
#include "ui/popups/MillionsAgentLayer.h"
#include "ui/popups/ServiceLayer.h"
#include "ui/popups/TomorrowBonusLayer.h"

namespace zandrel {

void NoticeRouter::listen() {
    listener_ = listenClientNotify([this](const ClientNotify& notice) { onClientNotify(notice); });
}

// Picks the handler by the notice's type. A type without a lambda of its own falls to the generic
// one at the end and is ignored, so a new notice type compiles without any action here.
void NoticeRouter::onClientNotify(const ClientNotify& notice) {
    // The screenshot, the host's texts, the download (heard by the game list) and the lottery's win (heard by its
    // wheel) ask nothing of the scene.
    std::visit(
        Overloaded{
            [this](const notice::Bare& bare) { onBare(bare.what()); },
            [this](const notice::HttpWealth& wealth) { onWealth(wealth); },
            [](const notice::HttpUserInfo& info) { applyUserInfo(info.jstable); },
            [this](const PopLayerRequest& popup) { scene_.openers().open(popup); },
            [this](const notice::PopView& view) { popView(view.param.value); },
            [this](const notice::EnterGame& game) { scene_.rooms().enterGame(game.nKindID, game.teenpattiMode); },
            [this](const notice::WatchTask& task) { scene_.onTaskPerform(task.TaskID); },
            [this](const notice::GetBonus& bonus) {
                scene_.getBonus(static_cast<std::uint32_t>(bonus.BonusID), bonus.GoldType);
            },
            [this](const notice::GetSvipBonus& bonus) { scene_.getSVIPBonus(bonus.SVIP); },
            [](const auto&) {},
        },
        notice);
}

void NoticeRouter::onBare(yl::NotifyCode what) {
    PopupOpeners& openers = scene_.openers();
    switch (what) {
    case yl::CLIENT_MSG_GETUSERINFO: scene_.getUserInfo(); break;
    case yl::CLIENT_MSG_IOS_OPENURL: MultiPlatform::getInstance().getLaunchData(); break;
    case yl::CLIENT_MSG_POP_KYC: openers.popBanding(BandingParam::Type::Withdrawal); break;
    case yl::CLIENT_MSG_POP_TASK: openers.popTaskLayer(); break;
    case yl::CLIENT_MSG_TOMORROW_BONUS: scene_.open(popups::TomorrowBonusLayer, TransitionLayer::SECOND_LEVEL); break;
    case yl::CLIENT_EVENT_GUIDER: openers.startGuider(); break;
    case yl::CLIENT_MSG_BROKEN_CLOSE: scene_.plazaHost().enterRoomList(); break;
    case yl::CLIENT_MSG_GAME_REFRESH_SCORE: scene_.popups().removeChildByName(payConfirmName); break;
    // QueryResults::onRefreshScore sends this after it has stored the new score, so the offer goes
    // once the balance is up to date.
    case yl::CLIENT_MSG_RECHARGE_CLOSE_BANKRUPT: scene_.popups().removeChildByName(popups::BankruptcyLayer.name); break;
    default: break;
    }
}

// The figures are applied before the query's callback runs, so the callback reads the new wealth
// and not the old.
void NoticeRouter::onWealth(const notice::HttpWealth& wealth) {
    scene_.dismissPopWait();
    applyWealth(wealth.jstable);
    if (wealth.queryCallBack) {
        wealth.queryCallBack();
    }
}

// The service pop-up opens over whatever is shown, while the agent pop-up belongs to the main
// layer and is skipped when that is absent. Other names do nothing.
void NoticeRouter::popView(std::string_view name) {
    if (name == popups::ServiceLayer.name) {
        scene_.open(popups::ServiceLayer, TransitionLayer::LOWEST_LEVEL);
    } else if (PlazaLayer* plaza = scene_.mainLayer(); plaza && name == popups::MillionsAgentLayer.name) {
        plaza->popMillionsAgentLayer();
    }
}

void NoticeRouter::onNotify(const CMD_GR_SendMessage& message) {
    if (clientConfig().MODE_SHENHE) {
        return;
    }
    // The number is taken before a receiver is chosen, so a message that no layer shows still uses
    // one up: if message 2 is dropped, the marquee gets ids 1 and 3.
    const int id = nextNoticeId_++;
    const auto type = message.cbSendMessageType;
    // A game in gold mode takes messages of every type. The plaza takes only wins and withdrawals,
    // and is also what is tried when a game is shown outside gold mode.
    if (auto* game = dynamic_cast<GameModel*>(scene_.getCurrentLayer()); game && isGoldMode()) {
        game->onAddGameTrumpet({.marqueetitle = escapeMarkup(message.szSystemMessage), .id = std::to_string(id)});
    } else if (PlazaLayer* plaza = scene_.mainLayer();
               plaza && (type == MESSAGE_TYPE_WIN || type == MESSAGE_TYPE_WITHDRAWAL)) {
        plaza->onShowPaoMaDeng(message);
    }
}

void NoticeRouter::registerNotifyList() {
    if (loginState().bIsAngentAccount) {
        return;
    }
    // Only the text is filled in. The other fields keep their defaults, and onNotify applies the
    // same conditions as to a message from the server.
    for (const Announcement& notice : offers().getAwardData().systemNotices) {
        onNotify({.szSystemMessage = notice.MoblieContent});
    }
}

} // namespace zandrel
