/*
 * Notes the time when the app goes to the background and, on its return, measures the absence to
 * choose between leaving for the login scene and resuming. A resume asks for the user's data after
 * a short delay, and at a table it may set off a rejoin as well. Both directions record tracking
 * events that differ between lobby and game, and a return to the lobby also asks the web service
 * about newer versions.
 */
#include "lobby/BackgroundWatch.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "engine/io/Encoding.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "foundation/LobbyValues.h"
#include "foundation/SceneTags.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "lobby/ClientScene.h"
#include "net/HttpUtils.h"
#include "net/SessionManager.h"
#include "platform/EventClientTrack.h"
#include "platform/MultiPlatform.h"
#include "platform/NativeFunctions.h"
#include "table/GameFrameEngine.h"
#include "update/Version.h"

namespace zandrel {
namespace {

/// Seconds. A player who stays away for longer must log in again.
constexpr std::int64_t longestAbsence = 900;
constexpr double resumeDelay = 1;

std::int64_t secondRoundedUp() {
    // 1000 gives 1 and 1001 gives 2. Both ends of an absence are rounded alike, so the difference
    // is off by less than a second.
    return (native::currentTime() + 999) / 1000;
}

/// A player in a hand keeps the seat whatever the balance.
bool mayReturnToRoom(const GlobalUserItem& record) {
    const auto& room = record.m_enterServerInfo;
    if (!room || (record.newstatus && record.newstatus->cbUserStatus == yl::US_PLAYING)) {
        return true;
    }
    const Money balance = record.tabAccountInfo.lUserScore;
    // Both limits are themselves allowed, and an upper limit of 0 means there is none.
    return balance >= room->lEnterScore && (room->lMaxTableScore == 0 || balance <= room->lMaxTableScore);
}

bool offersNewVersion(const Json& reply) {
    const Json& data = reply["data"];
    const Version& installed = app().getVersionMgr();
    // The reply code must be 1; after that a newer base version or a newer resource version is
    // enough.
    return reply["code"].integer() == 1 && (isNewer(data["baseversion"].integer(), installed.getBaseResVersion()) ||
                                            isNewer(data["resversion"].integer(), installed.getResVersion()));
}

} // namespace

void BackgroundWatch::onBackgroundCallBack(bool entering) {
    if (entering) {
        onReturned();
    } else {
        onLeft();
    }
}

void BackgroundWatch::onLeft() {
    leftAt_ = secondRoundedUp();
    SessionManager::getInstance().onEnterBackground();
    HttpUtils::getInstance().unDispose();
    scene_.layers().setKeyboardEnabled(false);
    if (login_.bEnterGame) {
        EventClientTrack::record(ClientPoint::GAME_BACK_TO_FRONT);
        return;
    }
    EventClientTrack::record(ClientPoint::HALL_SWITCH_BACKGROUND);
    if (login_.bGameUpdate) {
        EventClientTrack::record(ClientPoint::GAME_LIST_GAME_DOWN_BACK);
    }
}

void BackgroundWatch::onReturned() {
    if (login_.bEnterGame) {
        EventClientTrack::record(ClientPoint::GAME_BACK_TO_FRONT_TIME);
    } else {
        EventClientTrack::record(ClientPoint::HALL_SWITCH_FRONT);
        EventClientTrack::record(ClientPoint::HALL_SWITCH_TIME);
        httpNewVersion();
    }
    // A return with no departure noted has nothing to resume. The exchange below empties
    // `leftAt_`, so a second return in a row stops here too.
    if (!leftAt_) {
        return;
    }
    const std::int64_t absence = secondRoundedUp() - *std::exchange(leftAt_, {});
    // Also after too long an absence: the next login needs heartbeats as well.
    SessionManager::getInstance().onBackgroundTurnBack();
    // An absence of exactly 900 s still resumes.
    if (absence > longestAbsence) {
        scene_.exitPlaza();
    } else {
        resume();
    }
}

void BackgroundWatch::resume() {
    if (!login_.bEnterGame) {
        SessionManager::getInstance().onChangePlazaScene();
    }
    resumeGame();
    MultiPlatform::getInstance().getLaunchData();
    sendClientNotify(yl::CLIENT_MSG_BACKGROUND_ENTER);
    scene_.layers().setKeyboardEnabled(true);
    if (MultiPlatform::getInstance().GetOrientation() == yl::PHONE_DIRECTION_LANDSCAP) {
        closePortraitPages();
    }
    scene_.after(resumeDelay, [this] {
        // The player may have entered a game during the delay, so the flag is read again here.
        if (!login_.bEnterGame) {
            scene_.GetUserType();
        }
        scene_.getUserInfo();
    });
}

void BackgroundWatch::resumeGame() {
    GameFrameEngine* session = scene_.rooms().session();
    // A rejoin needs the game scene, a session whose `isSocketServer` is false, and leave to
    // reconnect automatically.
    if (scene_.getCurrentTag() != yl::SCENE_GAME || !session || session->isSocketServer() || !login_.bAutoConnect) {
        return;
    }
    session->OnResetGameEngine();
    scene_.showPopWait();
    const auto rejoin = [this] {
        // The player may have left the table during the delay and must not be pulled back into it.
        if (scene_.getCurrentTag() != yl::SCENE_GAME) {
            return;
        }
        if (mayReturnToRoom(user())) {
            scene_.onStartGame();
        } else {
            // With a balance outside the room's limits, the table is left by the same path as with
            // the back key.
            scene_.onKeyBack();
        }
    };
    scene_.after(resumeDelay, rejoin, "rejoin");
}

void BackgroundWatch::closePortraitPages() {
    scene_.closeWebViewLayer();
    for (const char* name : {"CashoutTipLayer", "SupportLayer", "CompleteKycLayer"}) {
        scene_.popups().removeChildByName(name);
    }
}

void BackgroundWatch::httpNewVersion() {
    const auto query = fmt::format("action=getgamelist&ClientType={}&machine={}", clientConfig().ClientType,
                                   percentEncode(EventClientTrack::getMachineId()));
    // A failed request brings no reply and so no question. The handler is tied to the scene's
    // life, since the answer may come after the player has left it.
    const auto onReply = [this](const std::optional<Json>& reply, const std::optional<std::string>&) {
        if (reply && offersNewVersion(*reply)) {
            scene_.ask("new_version_tip", [](bool quit) {
                if (quit) {
                    runtime().quit();
                }
            });
        }
    };
    appdf::onHttpJsionTable(yl::webApiUrl(), "GET", query, whileAlive(scene_, onReply));
}

} // namespace zandrel
