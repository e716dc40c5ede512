/*
 * Lists the club's battles, or those of one member, and opens the details of the one tapped. Both
 * popups ask for records in ctor through requestBattles, whose callback replaces records_ and
 * redraws the list with onRefreshInfo; fillBattleRow fills the rows for both. A row's detail
 * button leads to openBattleDetails, which adds a ClubDetailInfoLayer on the second level.
 * ClubDetailLayer can also narrow its records to one room number typed into the search field.
 */
#include "features/club/ClubDetailLayer.h"

#include "account/RequestSigner.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "features/club/ClubDetailInfoLayer.h"
#include "foundation/Language.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/GameVideo.h"

#include <charconv>

#include <fmt/format.h>

namespace zandrel {
namespace club {
namespace {

/// Asks the web API for battles: `action` names whose, `userId` is whom the request is signed for.
void requestBattles(Node& owner, std::string_view action, std::uint32_t userId,
                    std::function<void(std::vector<BattleRecord>)> onRecords) {
    // The signature is made for userId and brings its own time, so the userid, time and sign in
    // the query have to belong together.
    const Signature signature = RequestSigner::useridSign(userId);
    // The callback is tied to owner through whileAlive, because onRecords captures the popup and
    // the reply can come after it has closed.
    appdf::onHttpJsionTable(yl::servers().HTTP_URL + yl::WEB_API_PATH, "GET",
                            fmt::format("action={}&groupid={}&userid={}&time={}&sign={}", action,
                                        clubFrame().m_nCurrentClub, userId, signature.time, signature.sign),
                            whileAlive(owner, [onRecords = std::move(onRecords)](const std::optional<Json>& reply,
                                                                                 const std::optional<std::string>&) {
                                // A missing reply, or one that is no object, skips onRecords and
                                // leaves the rows as they are. An object without a list passes on
                                // an empty vector, which clears them. The toast appears in both
                                // cases.
                                if (auto records = parseBattleRecords(reply)) {
                                    onRecords(std::move(*records));
                                }
                                // A failed request or a reply that holds no list would read as no battles at all.
                                if (!reply || !reply->isObject() || !(*reply)["data"]["bList"].isArray()) {
                                    showToast(tr("club_battles_failed"), club::toastSeconds);
                                }
                            }));
}

} // namespace

void openBattleDetails(const BattleRecord& record, LobbyHost& lobby) {
    GameVideo& replays = GameVideo::getInstance();
    // Other modes open the details without this query, and ClubDetailInfoLayer then treats the
    // battle as a gold one.
    if (record.PlayMode == 0 || record.PlayMode == 1) {
        const int type =
            record.PlayMode == 0 ? Define_Video::QUERY_PRIVATE_SCORE_VIDEO : Define_Video::QUERY_PRIVATE_GOLD_VIDEO;
        replays.changeQueryType(type);
        replays.queryPageVideoInfo(0, type);
    }
    lobby.addPopLayer(create<ClubDetailInfoLayer>(&lobby.sceneNode(), record, TransitionLayer::SECOND_LEVEL));
}

void fillBattleRow(Widget& row, const BattleRecord& record, ClubPopup& owner) {
    row.require<Label>("txt_game")->setText(record.gameName);
    row.require<Label>("txt_roomid")->setText(std::to_string(record.roomID));
    row.require<Label>("txt_mode")->setText(battleModeText(record.PlayMode));
    row.require<Label>("txt_score")->setText(std::to_string(record.cellScore));
    row.require<Label>("txt_time")->setText(getTimeDes(record.playTime));
    // The handler owns a copy of the record, so it does not depend on records_, which a search or
    // a new reply replaces. The popup is held by reference, which is why the handler is wrapped in
    // whileAlive.
    bindButton(*row.require<Widget>("btn_detail"), whileAlive(owner, [&owner, record] {
        if (auto* lobby = owner.lobby()) {
            openBattleDetails(record, *lobby);
        }
    }));
}

} // namespace club

// The club's battles

ClubDetailLayer::ClubDetailLayer(Node* scene, int level) : ClubPopup(scene, level) {}

void ClubDetailLayer::ctor() {
    setName("ClubDetailLayer");
    root_ = ExternalFun::loadRootCSBNew("club/club_DetailLayer.csb", *this);
    list_ = root_->require<ListView>("content");
    search_ = root_->require<TextInput>("edit_search");
    search_->setPlaceholder("输入玩家ID搜索");
    search_->onEvent([this](InputEvent event) { onSearchEvent(event); });
    root_->require<Label>("txt_roomNum")->setText(std::to_string(clubFrame().m_nCreateRoomNum));
    root_->require<Label>("txt_diamond")->setText(std::to_string(clubFrame().m_nConsumeIngot));
    bindButtons(*root_,
                {{"btn_close", &ClubDetailLayer::close}, {"sp_bg", [] {}}, {"panel_mask", &ClubDetailLayer::close}});
    // list_ has to be set by now, since the reply fills it through onRefreshInfo.
    onRequestRecord();
    registerEventListenr();
    open(root_->require("sp_bg"));
}

void ClubDetailLayer::onRequestRecord() {
    club::requestBattles(*this, "getgroupbattlerecord", club::playerId(),
                         [this](std::vector<club::BattleRecord> found) {
                             records_ = std::move(found);
                             onRefreshInfo(std::nullopt);
                         });
}

void ClubDetailLayer::onSearchEvent(InputEvent event) {
    if (event == InputEvent::Began) {
        typing_ = true;
        return;
    }
    // typing_ lets one edit search once: if both Return and Ended arrive, the first clears the
    // flag and the second stops here. Other events return before the exchange and leave the flag
    // set.
    if ((event != InputEvent::Return && event != InputEvent::Ended) || !std::exchange(typing_, false)) {
        return;
    }
    const std::string typed = search_->text();
    std::uint32_t roomId = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), roomId);
    // The whole text has to be a number that fits 32 bits. from_chars stops at the letter in 12a,
    // reports an error for 4294967296 and skips no leading space, so such texts are ignored.
    if (!typed.empty() && error == std::errc() && end == typed.data() + typed.size()) {
        onRefreshInfo(roomId);
    }
}

void ClubDetailLayer::onRefreshInfo(std::optional<std::uint32_t> roomId) {
    // The search looks for the room number that the rows show, and keeps its first battle.
    if (roomId) {
        const auto found = std::ranges::find(records_, *roomId, &club::BattleRecord::roomID);
        if (found == records_.end()) {
            return;
        }
        // The braces copy the battle into a temporary list before the assignment, so it survives
        // the overwriting of the vector that holds it. The other records are dropped, and a later
        // search looks in this one alone.
        records_ = {*found};
    }
    list_->removeAllItems();
    for (std::size_t index = 0; index < records_.size(); ++index) {
        Widget* row = list_->addItem();
        row->setName(fmt::format("battle_{}", index + 1));
        // Indexes count from 0, so the second, fourth and further even rows show the background.
        row->require("sp_rowbg")->setVisible(index % 2 == 1);
        club::fillBattleRow(*row, records_[index], *this);
    }
}

// One member's battles

ClubMyDetailLayer::ClubMyDetailLayer(Node* scene, tagClubSettleBattleInfo member, int level)
    : ClubPopup(scene, level), member_(member) {}

void ClubMyDetailLayer::ctor() {
    setName("ClubMyDetailLayer");
    root_ = ExternalFun::loadRootCSBNew("club/club_userDetailLayer.csb", *this);
    list_ = root_->require<ListView>("content");
    bindButtons(
        *root_,
        {{"btn_close", &ClubMyDetailLayer::close}, {"sp_bg", [] {}}, {"panel_mask", &ClubMyDetailLayer::close}});
    auto* nick = root_->require<Label>("txt_nick");
    auto* id = root_->require<Label>("txt_id");
    auto* frame = root_->require("faceFrame");
    // The nickname and game id come with the profile, not from member_, of which this class's code
    // here reads only dwUserID.
    club::showProfileHead(
        *frame, member_.dwUserID,
        {.faceKey = club::FaceKey::CustomFaceID, .size = frame->size().width - 1, .beforeProfile = false},
        [nick, id](const club::Profile& profile) {
            nick->setText(profile.head.szNickName);
            id->setText(fmt::format("ID: {}", profile.gameId));
        });
    onRequestRecord();
    registerEventListenr();
    open(root_->require("sp_bg"));
}

void ClubMyDetailLayer::onRequestRecord() {
    // Asks for the member's battles and signs for the member's user id, where ClubDetailLayer
    // passes club::playerId().
    club::requestBattles(*this, "GetGroupBattleRecord", member_.dwUserID,
                         [this](std::vector<club::BattleRecord> found) {
                             records_ = std::move(found);
                             onRefreshInfo();
                         });
}

void ClubMyDetailLayer::onRefreshInfo() {
    list_->removeAllItems();
    for (std::size_t index = 0; index < records_.size(); ++index) {
        Widget* row = list_->addItem();
        row->setName(fmt::format("battle_{}", index + 1));
        club::fillBattleRow(*row, records_[index], *this);
    }
}

} // namespace zandrel
