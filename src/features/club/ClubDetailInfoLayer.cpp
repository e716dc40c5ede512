/*
 * Fills a popup with one battle's rounds, then looks the battle up in the replay manager for the
 * data its replays need. ctor draws everything from record_ alone; once the opening transition
 * ends, onTransitionInFinish registers the layer as the manager's view and starts the lookup.
 * onRefreshList takes the answer, detaches the layer and stores the GUID, kind, video type and
 * player list that replay and share use. GameVideo is a shared instance, so onTransitionOutFinish
 * detaches the layer if it is still registered and restores the page index saved at construction.
 */
#include "features/club/ClubDetailInfoLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr Color lavender{0xac, 0xa8, 0xd6};
constexpr Color ownGreen{0x15, 0xf0, 0x39};
constexpr Color gainGold{0xdf, 0xc4, 0x90};
constexpr Color lossRed{0xf0, 0x51, 0x67};

GameVideo& replays() {
    return GameVideo::getInstance();
}

Color nameColor(std::uint32_t gameId) {
    return gameId == loginState().tabAccountInfo.dwGameID ? ownGreen : lavender;
}

// A score of 0 gets no plus and is drawn in lossRed, as only a score above 0 counts as a gain.
void showScore(Label& label, Money score) {
    label.setText(club::signedScore(score));
    label.setTextColor(score > 0 ? gainGold : lossRed);
}

} // namespace

// The class declares record_ before guid_ and kind_, so it is initialised first and they can read
// it; the parameter itself has been moved from by then. Moving record_ below them in the class
// would make them read an unconstructed member.
ClubDetailInfoLayer::ClubDetailInfoLayer(Node* scene, club::BattleRecord record, int level)
    : ClubPopup(scene, level), record_(std::move(record)), savedPage_(replays().m_nPageIndex),
      guid_(record_.szPersonalGUID), kind_(record_.KindID) {}

void ClubDetailInfoLayer::ctor() {
    setName("ClubDetailInfoLayer");
    auto* root = ExternalFun::loadRootCSBNew("club/club_DetailLayer_6.csb", *this);
    // PlayMode 0 selects the score view with its header and totals; any other value selects the
    // gold view, which names the players in each round's row and has no totals.
    const bool score = record_.PlayMode == 0;
    root->require("node_score")->setVisible(score);
    root->require("node_gold")->setVisible(!score);
    root->require<Label>("txt_roomid")->setText(std::to_string(record_.roomID));
    root->require<Label>("txt_time")->setText(club::getTimeDes(record_.playTime));
    root->require<Label>("txt_roomer")->setText(record_.owenerNickName);
    bindButtons(*root, {{"btn_close", &ClubDetailInfoLayer::close},
                        {"sp_bg", [] {}},
                        {"panel_mask", &ClubDetailInfoLayer::close},
                        {"btn_share", &ClubDetailInfoLayer::share}});
    if (score) {
        fillHeader(*root);
        fillScoreRounds(*root);
    } else {
        fillGoldRounds(*root);
    }
    registerEventListenr();
    setPanel(root->require("sp_bg"));
    scaleShakeTransitionIn(panel());
}

void ClubDetailInfoLayer::fillHeader(Node& root) {
    auto* header = root.require("content_1");
    auto* totals = root.require("content_2");
    const auto columnsOf = club::battleColumns(record_);
    const auto winner = club::winnerColumn(columnsOf);
    // Walks the layout's six fixed slots rather than the players: a battle of four fills slots 1
    // to 4 and hides 5 and 6.
    for (std::size_t index = 0; index < columns; ++index) {
        const std::string number = std::to_string(index + 1);
        auto* name = header->require<Label>("txt_name_" + number);
        auto* total = totals->require<Label>("txt_score_" + number);
        header->require("col_" + number)->setVisible(index < columnsOf.size());
        total->setVisible(index < columnsOf.size());
        if (index >= columnsOf.size()) {
            continue;
        }
        const club::BattleColumn& column = columnsOf[index];
        name->setText(column.NickName);
        name->setTextColor(nameColor(column.GameID));
        total->setText(club::signedScore(column.total));
        // An empty winner equals no index, so without a total above 0 no flag is shown.
        header->require("sp_winnerflag_" + number)->setVisible(winner == index);
        const bool owner = column.GameID == record_.owenerID;
        header->require("sp_roomerflag_" + number)->setVisible(owner);
        if (owner) {
            total->setTextColor(column.total > 0 ? gainGold : lavender);
        }
    }
    totals->require("btn_share")->setVisible(!record_.DetailsList.empty());
}

void ClubDetailInfoLayer::fillScoreRounds(Node& root) {
    auto* list = root.require("node_score")->require<ListView>("content");
    for (const club::BattleRound& round : record_.DetailsList) {
        Widget* row = list->addItem();
        row->setName(fmt::format("round_{}", round.GamesNum));
        // The second number is the count of rounds in the record: round 3 of a battle with 8
        // recorded rounds reads 3/8.
        row->require<Label>("txt_round")->setText(fmt::format("{}/{}", round.GamesNum, record_.DetailsList.size()));
        for (std::size_t index = 0; index < columns; ++index) {
            auto* score = row->require<Label>(fmt::format("txt_score_{}", index + 1));
            score->setVisible(index < round.BattleUser.size());
            if (index < round.BattleUser.size()) {
                showScore(*score, round.BattleUser[index].Score);
            }
        }
        bindButton(*row->require<Widget>("btn_replay"), [this, round] { replay(round); });
    }
}

void ClubDetailInfoLayer::fillGoldRounds(Node& root) {
    auto* list = root.require("node_gold")->require<ListView>("content");
    for (const club::BattleRound& round : record_.DetailsList) {
        Widget* row = list->addItem();
        row->setName(fmt::format("round_{}", round.GamesNum));
        row->require<Label>("txt_round")->setText(std::to_string(round.GamesNum));
        for (std::size_t index = 0; index < columns; ++index) {
            auto* player = row->require(fmt::format("player_{}", index + 1));
            player->setVisible(index < round.BattleUser.size());
            if (index < round.BattleUser.size()) {
                const club::BattlePlayer& user = round.BattleUser[index];
                auto* name = player->require<Label>("txt_name");
                name->setText(user.NickName);
                name->setTextColor(nameColor(user.GameID));
                showScore(*player->require<Label>("txt_score"), user.Score);
            }
        }
        bindButton(*row->require<Widget>("btn_replay"), [this, round] { replay(round); });
    }
}

void ClubDetailInfoLayer::onTransitionInFinish() {
    replays().showPopWait();
    // The view and the flag are set before the query goes out, so that an answer arriving at once
    // already finds the layer registered and waiting.
    replays().setViewFrame(this);
    awaitingLookup_ = true;
    if (record_.PlayMode == 0) {
        if (VideoFrame* frame = replays().getNetFrame()) {
            frame->onQueryVideoDetail(record_.szPersonalGUID);
        }
    } else {
        replays().changeQueryType(Define_Video::QUERY_PRIVATE_GOLD_VIDEO);
        replays().queryPageVideoInfoEX(0, Define_Video::QUERY_PRIVATE_GOLD_VIDEO, record_.szPersonalGUID);
    }
}

std::optional<bool> ClubDetailInfoLayer::onRefreshList() {
    // Accepts one refresh per lookup. A later or unrequested one finds the flag cleared and
    // changes nothing.
    if (!std::exchange(awaitingLookup_, false)) {
        return false;
    }
    replays().dismissPopWait();
    replays().setViewFrame(nullptr);
    const auto& groups = replays().getVideoListInfo();
    const auto found = std::ranges::find_if(groups, [this](const GameVideo::Group& group) {
        // The first entry of a group gives the GUID for the whole group. Empty groups are passed
        // over before front() is called, which would be undefined on them.
        return !group.empty() && group.front().szPersonalGUID == record_.szPersonalGUID;
    });
    // A record without a GUID could match a group that has none either; the second test treats
    // that as not found.
    if (found == groups.end() || found->front().szPersonalGUID.empty()) {
        showToast("视频信息未找到, 请重试!", club::toastSeconds);
        close();
        return true;
    }
    guid_ = found->front().szPersonalGUID;
    kind_ = found->front().wKindID;
    videoType_ = found->front().iVideoType;
    players_.assign(found->begin(), found->end());
    return false;
}

void ClubDetailInfoLayer::replay(const club::BattleRound& round) {
    // The video number is taken from the round's first player, so a round without players has
    // nothing to download.
    if (round.BattleUser.empty()) {
        return;
    }
    // The list holds one file, numbered 1 whatever the round's own number is. Until onRefreshList
    // has found the battle, players_ is empty and kind_ is still the record's.
    replays().downloadRecordFileList({{.szVideoNumber = round.BattleUser.front().VideoNumber, .nRound = 1}}, players_,
                                     {.nKindID = kind_,
                                      .bPrivateGame = videoType_ == Define_Video::QUERY_PRIVATE_VIDEO,
                                      .dwPersonalRoomID = record_.roomID,
                                      .dwMainChairUserID = club::playerId(),
                                      .dwTableOwnerUserID = record_.owenerUserID});
}

void ClubDetailInfoLayer::share() {
    if (guid_.empty()) {
        return;
    }
    replays().showPopWait();
    if (VideoFrame* frame = replays().getNetFrame()) {
        frame->onRequestPlayBackCode_YZ(guid_);
    }
}

void ClubDetailInfoLayer::onTransitionOutFinish() {
    // Closing before the lookup answers leaves the layer registered, and the manager would keep a
    // pointer to a layer that is going away. The comparison leaves another view's registration
    // alone.
    if (replays().getViewFrame() == this) {
        replays().setViewFrame(nullptr);
    }
    replays().m_nPageIndex = savedPage_;
    ClubPopup::onTransitionOutFinish();
}

} // namespace zandrel
