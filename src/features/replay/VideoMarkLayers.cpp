/*
 * Runs three popups around battle records: a list with three tabs, the detail of one record, and
 * the entry of a playback code. The score tab and the detail work through the shared GameVideo
 * manager, whose answers reach the layer currently set as its view frame, in onRefreshList; the
 * gold and normal tabs are filled by a signed web request instead. A tapped score or gold row, or
 * a valid code, opens the detail, which looks up what its opener did not supply and then offers
 * each round for playback. A layer therefore binds itself before it queries the manager and
 * unbinds when it leaves.
 */
#include "features/replay/VideoMarkLayers.h"

#include "account/RequestSigner.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"
#include "features/replay/ReplayTexts.h"
#include "foundation/AppContext.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriRoom.h"
#include "ui/LobbyHost.h"
#include "ui/popups/VideoCodeEditLayer.h"
#include "update/MultiUpdater.h"
#include "update/Version.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr double toastSeconds = 2;
constexpr const char* notFoundText = "Video information not found, please try again!";

GameVideo& video() {
    return GameVideo::getInstance();
}

std::uint32_t ownGameId() {
    return loginState().tabAccountInfo.dwGameID;
}

std::uint32_t ownUserId() {
    return loginState().tabAccountInfo.dwUserID;
}

void showScore(Label& label, const replay::ScoreText& score) {
    label.setText(score.text);
    label.setTextColor(score.color);
}

/// Detaches `view` from the manager when it is still the manager's view.
void unbindView(const Node& view) {
    // The comparison matters when layers overlap: one that closes after another has bound itself
    // must not cut the newer one off from its answers.
    if (video().getViewFrame() == &view) {
        video().setViewFrame(nullptr);
    }
}

/// How far a touch may move between press and release and still be a tap on a list's row.
constexpr float tapSlack = 30;

/// A row, or a button on it, of a scrolling list acts only on a tap: released near where it was pressed and inside
/// the part of the list that is shown. A swipe across the list, or a touch on a row scrolled out of view, does nothing.
void bindListTap(Widget& control, const Node& list, std::function<void()> handler) {
    // The control and the list are captured by reference, so the list must live as long as its
    // rows do. The handler is moved in and owned by the callback.
    control.onClick([&control, &list, handler = std::move(handler)] {
        const Touch& touch = control.touch();
        const Vec2 moved = touch.location - touch.start;
        // Each axis is measured on its own: a move of (30, 30) is still a tap, a move of (31, 0)
        // is not.
        if (std::abs(moved.x) <= tapSlack && std::abs(moved.y) <= tapSlack && list.containsWorldPoint(touch.location)) {
            handler();
        }
    });
}

// Copies the lines, so the detail keeps them when the manager's stored pages are erased or
// replaced.
std::vector<CMD_MB_S_QueryVideoInfoResult> linesOf(const GameVideo::Group& group) {
    return {group.begin(), group.end()};
}

// Reads one gold battle from the web reply. A field that is missing or of another type becomes
// empty or 0 instead of failing the entry. Game ids stay text here, which is why the detail
// compares them with the player's id as text.
GoldBattleEntry goldEntryOf(const Json& item) {
    GoldBattleEntry entry{.gameName = item["KindName"].text().value_or(""),
                          .roomID = static_cast<std::uint32_t>(item["RoomID"].integer().value_or(0)),
                          .owenerNickName = item["NickName"].text().value_or(""),
                          .owenerID = item["GameID"].text().value_or(""),
                          .playTime = item["StartTime"].text().value_or(""),
                          .cellScore = item["BaseScore"].integer().value_or(0),
                          .markScore = item["Score"].integer().value_or(0),
                          .szPersonalGUID = item["GUID"].text().value_or(""),
                          .KindID = item["KindID"].smallInteger().value_or(0),
                          .owenerUserID = static_cast<std::uint32_t>(item["RoomHostID"].integer().value_or(0))};
    // Without an array of rounds the entry is still kept, with an empty DetailsList.
    if (item["GamesNum"].isArray()) {
        for (const Json& round : item["GamesNum"].items()) {
            // The reference stays valid while the players are added, because DetailsList itself
            // does not grow until the next round.
            GoldBattleRound& kept = entry.DetailsList.emplace_back();
            kept.GamesNum = round["GamesNum"].smallInteger().value_or(0);
            if (round["BattleUser"].isArray()) {
                for (const Json& player : round["BattleUser"].items()) {
                    kept.BattleUser.push_back({.GameID = player["GameID"].text().value_or(""),
                                               .NickName = player["NickName"].text().value_or(""),
                                               .Score = player["Score"].integer().value_or(0),
                                               .VideoNumber = player["VideoNumber"].text().value_or("")});
                }
            }
        }
    }
    return entry;
}

// A normal battle carries no GUID and no rounds, so its row has nothing to open a detail with.
NormalBattleEntry normalEntryOf(const Json& item) {
    return {.gameName = item["KindName"].text().value_or(""),
            .playTime = item["GameTime"].text().value_or(""),
            .markScore = item["Score"].integer().value_or(0),
            .PlayerCount = item["UserCount"].smallInteger().value_or(0)};
}

} // namespace

// The record list

VideoMarkListLayer::VideoMarkListLayer(Node* scene, int level) : PopupLayer(scene, level) {}

// Prepares the tabs and the frame but loads no records; that waits for onTransitionInFinish.
void VideoMarkListLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::VideoMarkListLayer, *this);
    bindButtons(*root, {{"btn_close", &VideoMarkListLayer::close}, {"panel_mask", &VideoMarkListLayer::close}});
    bindButtons(*root, {{"btn_code", &VideoMarkListLayer::openCodeEntry}});
    root->require<Widget>("btn_search")->setEnabled(false);
    // One name yields both nodes of a tab: "gold" finds the button btn_gold and the content
    // node_gold. The tag is the key under which both are kept.
    const std::array<std::pair<Tag, const char*>, 3> tabs{
        {{BTN_SCORE, "score"}, {BTN_GOLD, "gold"}, {BTN_NORMAL, "normal"}}};
    for (const auto& [tag, name] : tabs) {
        Widget* tab = root->require<Widget>(fmt::format("btn_{}", name));
        tab->setTag(tag);
        bindButton(*tab, [this, tag] { selectTab(tag); });
        tabs_[tag] = tab;
        contents_[tag] = root->require(fmt::format("node_{}", name));
    }
    scoreList_ = contents_[BTN_SCORE]->require<ListView>("content");
    goldView_ = contents_[BTN_GOLD]->require<ListView>("content");
    normalView_ = contents_[BTN_NORMAL]->require<ListView>("content");
    noRecords_ = contents_[BTN_SCORE]->require("no_records");
    // Leaves the score tab's content showing during the transition.
    contents_[BTN_GOLD]->setVisible(false);
    contents_[BTN_NORMAL]->setVisible(false);
    video().changeQueryType(queryType_);
    registerEventListenr();
    open(root->require("sp_bg"));
}

// Loads the first records once the popup has finished opening, by selecting the current tab as a
// tap would.
void VideoMarkListLayer::onTransitionInFinish() {
    video().setViewFrame(this);
    selectTab(currentTab_);
}

void VideoMarkListLayer::onTransitionOutFinish() {
    // Unbinds before the base class finishes the removal, so the manager is not left pointing at a
    // layer that is gone.
    unbindView(*this);
    PopupLayer::onTransitionOutFinish();
}

// Shows one tab and fetches its records where needed. The score tab asks the manager on every
// selection; the other two ask the web while their list is empty, so a filled list is shown again
// without a request, and one that came back empty is asked for again.
void VideoMarkListLayer::selectTab(Tag tab) {
    for (const auto& [tag, content] : contents_) {
        content->setVisible(tag == tab);
    }
    // Must run before currentTab_ changes, since it clears the mark of the old tab. When the same
    // tab is selected again, the mark goes off here and on again two lines below.
    tabs_[currentTab_]->require("sp_selected")->setVisible(false);
    currentTab_ = tab;
    tabs_[tab]->require("sp_selected")->setVisible(true);
    switch (tab) {
    case BTN_SCORE:
        queryType_ = Define_Video::QUERY_PRIVATE_SCORE_VIDEO;
        video().changeQueryType(queryType_);
        // Needed on every selection, because onRefreshList releases the binding after each answer.
        video().setViewFrame(this);
        video().queryPageVideoInfo(0, queryType_, 0);
        break;
    case BTN_GOLD:
        if (goldList_.empty()) {
            // Type 1 asks for gold battles; type 2, below, for normal ones. The same number
            // decides which list the reply fills.
            onRequestRecord(1);
        }
        break;
    case BTN_NORMAL:
        if (normalList_.empty()) {
            onRequestRecord(2);
        }
        break;
    default: break;
    }
}

// Takes the manager's answer to a page query. It gives up the view binding, so each later query
// has to bind this layer again first.
std::optional<bool> VideoMarkListLayer::onRefreshList() {
    video().dismissPopWait();
    video().setViewFrame(nullptr);
    showPage(video().getVideoListInfo());
    return true;
}

void VideoMarkListLayer::showPage(const std::vector<GameVideo::Group>& groups) {
    // Keeps a copy of the page, so the rows are drawn from data that the manager's next query
    // cannot change.
    scoreRows_ = groups;
    redrawScore();
}

// Rebuilds the score rows from scoreRows_, one row per group, a group being the lines of one
// record.
void VideoMarkListLayer::redrawScore() {
    scoreList_->removeAllItems();
    noRecords_->setVisible(scoreRows_.empty());
    for (const GameVideo::Group& group : scoreRows_) {
        auto row = ExternalFun::loadCSB(yl::csbName::VideoRecordNode);
        // The row tells the record from the player's own side, so it needs the player's line in
        // the group. If there is none, the labels keep the layout's texts, yet the row still opens
        // the detail.
        const auto own = std::ranges::find(group, ownGameId(), &CMD_MB_S_QueryVideoInfoResult::dwGameID);
        if (own != group.end()) {
            row->require<Label>("txt_roomid_tit")->setText(replay::roomNumberText(own->dwPersonalRoomID));
            row->require<Label>("txt_time")->setText(replay::shortTime(own->CreateDate));
            showScore(*row->require<Label>("txt_mark"), replay::totalText(own->dwTotalScore));
            // A kind the app does not know leaves the layout's game name in place.
            if (const GameEntry* game = app().findGame(own->wKindID)) {
                row->require<Label>("txt_gameName")->setText(game->_GameName);
            }
            // find allows for a layout without this label, where require would insist on it.
            if (auto* cell = row->find<Label>("txt_cellscore")) {
                cell->setText(replay::cellScoreText(own->lCellScore));
            }
        }
        // The group is captured by value: the handler runs long after this loop, when scoreRows_
        // may already hold another page.
        bindListTap(*row->require<Widget>("mark_sp_cellbg"), *scoreList_, [this, group] {
            openDetail({.nFrom = VideoMarkDetailParam::FROM_MARKLIST, .list = linesOf(group)}, true);
        });
        // Hands the row over to the list, so everything that needs row has to come before this
        // line.
        scoreList_->addItem(std::move(row));
    }
}

void VideoMarkListLayer::redrawGold() {
    goldView_->removeAllItems();
    for (const GoldBattleEntry& entry : goldList_) {
        auto row = ExternalFun::loadCSB(yl::csbName::VideoRecordNode);
        row->require<Label>("txt_roomid_tit")->setText(replay::roomNumberText(entry.roomID));
        // The web sends the time as text, so it is cut by position first: "2023-05-06 14:03:22" is
        // shown as "05.06 14:03".
        row->require<Label>("txt_time")->setText(replay::shortTime(replay::getTimeDes(entry.playTime)));
        showScore(*row->require<Label>("txt_mark"), replay::webText(entry.markScore, colors::white));
        row->require<Label>("txt_gameName")->setText(entry.gameName);
        row->require<Label>("txt_cellscore")->setText(replay::cellScoreText(entry.cellScore));
        // The row and its button share this handler, which owns a copy of the entry, since
        // goldList_ is cleared by a new reply. Passing false leaves out the click sound.
        const auto openIt = [this, entry] {
            openDetail({.nFrom = VideoMarkDetailParam::FROM_GOLDLIST, .gold = entry}, false);
        };
        bindListTap(*row->require<Widget>("mark_sp_cellbg"), *goldView_, openIt);
        Widget* more = row->require<Widget>("Button_11");
        // Gold rows share their layout with score rows, which leave this button as the layout has
        // it.
        more->setVisible(true);
        bindListTap(*more, *goldView_, openIt);
        goldView_->addItem(std::move(row));
    }
}

void VideoMarkListLayer::redrawNormal() {
    normalView_->removeAllItems();
    for (const NormalBattleEntry& entry : normalList_) {
        auto row = ExternalFun::loadCSB(yl::csbName::VideoRecordNodeNormal);
        // The layout's room number label shows the number of players here.
        row->require<Label>("txt_roomid_tit")->setText(std::to_string(entry.PlayerCount));
        row->require<Label>("txt_time")->setText(replay::shortTime(replay::getTimeDes(entry.playTime)));
        showScore(*row->require<Label>("txt_mark"), replay::webText(entry.markScore, colors::white));
        row->require<Label>("txt_gameName")->setText(entry.gameName);
        normalView_->addItem(std::move(row));
    }
}

// Fetches the gold (1) or normal (2) records. The query carries the user id together with the time
// and sign made for it, so the three must come from the same call.
void VideoMarkListLayer::onRequestRecord(int type) {
    const std::uint32_t userId = ownUserId();
    const Signature signature = RequestSigner::useridSign(userId);
    const std::string query = fmt::format("action=getbattlerecord&typeid={}&userid={}&time={}&sign={}", type, userId,
                                          signature.time, signature.sign);
    showPopWait();
    appdf::onHttpJsionTable(yl::servers().HTTP_URL + "/WS/NewMoblieInterface.ashx", "GET", query,
                            whileAlive(this, [this, type](const std::optional<Json>& reply, const auto&) {
                                // Ends the wait before the reply is checked, so a failed request
                                // does not leave it standing.
                                dismissPopWait();
                                // A failed or malformed reply leaves the list as it was. If that
                                // was empty, selecting the tab again repeats the request.
                                if (!reply || !(*reply)["data"].isObject()) {
                                    return;
                                }
                                const Json& data = (*reply)["data"];
                                // Each reply fills only the list it was asked for.
                                if (type == 1 && data["bList"].isArray()) {
                                    // Clearing first makes a second reply replace the records
                                    // instead of adding to them.
                                    goldList_.clear();
                                    for (const Json& item : data["bList"].items()) {
                                        goldList_.push_back(goldEntryOf(item));
                                    }
                                    redrawGold();
                                }
                                if (type == 2 && data["sList"].isArray()) {
                                    normalList_.clear();
                                    for (const Json& item : data["sList"].items()) {
                                        normalList_.push_back(normalEntryOf(item));
                                    }
                                    redrawNormal();
                                }
                            }));
}

// Steps back one page, stopping at DEFAULT_PAGE. A page the manager already holds is drawn at
// once; another is requested and drawn later by onRefreshList.
void VideoMarkListLayer::onQueryLastPageVideo() {
    if (video().m_nPageIndex <= GameVideo::DEFAULT_PAGE) {
        return;
    }
    // Moves first, so that the lookup below and the query after it are for the new page.
    --video().m_nPageIndex;
    if (const auto& groups = video().getVideoListInfo(); !groups.empty()) {
        showPage(groups);
        return;
    }
    video().showPopWait();
    video().setViewFrame(this);
    video().queryPageVideoInfo(0, queryType_);
}

// The same path forwards: going from page 2 to 3, a stored page 3 is drawn directly and the
// request is skipped.
void VideoMarkListLayer::onQueryNextPageVideo() {
    ++video().m_nPageIndex;
    if (const auto& groups = video().getVideoListInfo(); !groups.empty()) {
        showPage(groups);
        return;
    }
    video().showPopWait();
    // onRefreshList dropped the binding after the last answer; without this line the new page
    // would not reach the list.
    video().setViewFrame(this);
    video().queryPageVideoInfo(0, queryType_);
}

void VideoMarkListLayer::onCreateRoom() {
    PriRoom& rooms = PriRoom::getInstance();
    if (!rooms.isCurrentGameOpenPri(loginState().nCurGameKind)) {
        showToast("The engagement room is not open!", 1);
        return;
    }
    auto* lobby = sceneAs<LobbyHost>();
    // Without a lobby the layer is null and the block is skipped, so nothing opens.
    if (auto layer = lobby ? rooms.getTagLayer(PriRoom::LAYER_CREATEPRIROOME, &lobby->sceneNode()) : nullptr) {
        // The layer is bound and named before the lobby shows it.
        rooms.setViewFrame(layer.get());
        layer->setName(PriRoom::NAME_CREATE_LAYER);
        lobby->addPopLayer(layer);
    }
    // Runs whether or not a layer was opened, so no club stays selected.
    rooms.m_CurrentClubID = 0;
}

void VideoMarkListLayer::openDetail(VideoMarkDetailParam param, bool click) {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        // One level up places the detail above this list, which stays open beneath it.
        lobby->open(popups::VideoMarkDetailLayer, std::move(param), getLevel() + 1);
    }
    if (click) {
        ExternalFun::playClickEffect();
    }
}

// A playback code has no control of its own in the lobby: the list offers it.
void VideoMarkListLayer::openCodeEntry() {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->open(popups::VideoCodeEditLayer, std::string(), getLevel() + 1);
    }
}

// The record detail

VideoMarkDetailLayer::VideoMarkDetailLayer(Node* scene, VideoMarkDetailParam param, int level)
    : PopupLayer(scene, level), param_(std::move(param)), m_nFrom(param_.nFrom) {}

// Sets up the detail according to who opened it. A room or a code needs a lookup of the record
// first; a row of the score tab brings the record's lines; a row of the gold tab brings the rounds
// themselves. m_nQueryType remembers which answer onRefreshList is to expect.
void VideoMarkDetailLayer::ctor() {
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::VideoMarkDetailLayer, *this);
    bindButtons(*root_, {{"btn_close", &VideoMarkDetailLayer::close}, {"panel_mask", &VideoMarkDetailLayer::close}});
    // The lookups below move the manager to page 1; the page saved here is put back when the popup
    // has closed, so the list continues where it was.
    m_nCurPageIdx = video().m_nPageIndex;
    switch (m_nFrom) {
    case FROM_PRIVATE:
    case FROM_BACKCODE: m_nQueryType = QUERY_VIDEO_LIST; break;
    case FROM_MARKLIST:
        // The lines came along from the list, so the first step, finding the record, is skipped.
        m_nQueryType = QUERY_VIDEO_DETAIL;
        m_tabItemList = param_.list;
        initVideoDetail();
        break;
    case FROM_GOLDLIST: {
        // The rounds are already in the parameter. The query sent later fetches the players'
        // lines, which replay passes on.
        m_nQueryType = QUERY_VIDEO_USERINFO;
        const GoldBattleEntry& gold = param_.gold;
        m_dwRoomID = gold.roomID;
        root_->require<Label>("txt_roomid")->setText(replay::roomNumberText(gold.roomID));
        root_->require<Label>("txt_time")->setText(replay::shortTime(replay::getTimeDes(gold.playTime)));
        const std::string own = std::to_string(ownGameId());
        for (const GoldBattleRound& round : gold.DetailsList) {
            // Keeps the rounds the player took part in. The ids are compared as text because the
            // web reply stores them so.
            if (std::ranges::find(round.BattleUser, own, &GoldBattleUser::GameID) != round.BattleUser.end()) {
                m_tabGoldListDetail.push_back(round);
            }
        }
        m_dwRoomerUid = gold.owenerUserID;
        szPersonalGUID = gold.szPersonalGUID;
        m_nKindID = gold.KindID;
        m_nVideoType = Define_Video::QUERY_PRIVATE_VIDEO;
        m_dwPlayBackUserID = ownUserId();
        root_->require("node_score")->setVisible(false);
        root_->require("gold_content")->setVisible(true);
        break;
    }
    default: break;
    }
    registerEventListenr();
    // Comes last: onTransitionInFinish reads the fields set above to decide what to ask for.
    open(root_->require("sp_bg"));
}

// Fills the header and the playback fields from the line of the room's creator, then picks up the
// rounds the manager may already hold. It is used by ctor for a score row and by onRefreshList
// once a lookup has found the record.
void VideoMarkDetailLayer::initVideoDetail() {
    const auto creator = std::ranges::find_if(m_tabItemList, [](const CMD_MB_S_QueryVideoInfoResult& item) {
        return item.iVideoType != Define_Video::QUERY_NORMAL_VIDEO && item.cbCreateRoom == 1;
    });
    // Without a creator's line the header keeps the layout's texts and the GUID, kind and type
    // keep the values they had.
    if (creator != m_tabItemList.end()) {
        m_dwRoomID = creator->dwPersonalRoomID;
        root_->require<Label>("txt_roomid")->setText(replay::roomNumberText(m_dwRoomID));
        root_->require<Label>("txt_time")->setText(replay::shortTime(creator->CreateDate));
        root_->require<Label>("txt_roomer")->setText(creator->szNickName);
        m_dwRoomerUid = creator->dwUserID;
        szPersonalGUID = creator->szPersonalGUID;
        m_nKindID = creator->wKindID;
        m_nVideoType = creator->iVideoType;
        m_dwPlayBackUserID = creator->dwPlayBackUserID;
        loginState().nCurGameKind = m_nKindID;
        const GameEntry* game = app().findGame(m_nKindID);
        // Makes this record's game the current one; a kind the app does not know clears the entry
        // instead of leaving the previous game there.
        loginState().m_tabEnterGame = game ? std::optional(EnterGame{*game}) : std::nullopt;
        // The call names no game, so it stays after the lines that make this record's game
        // current.
        m_replayScript = video().getReplayScriptFile().first;
    }
    // Rounds from an earlier visit may be there already; onTransitionInFinish then draws them
    // without a query.
    m_tabListDetail = video().getVideoDetailInfo(szPersonalGUID);
    if (m_nFrom == FROM_MARKLIST || m_nFrom == FROM_PRIVATE) {
        // From the list or a private room the record is played back from the player's own seat.
        // With a playback code the user named in the creator's line stays.
        m_dwPlayBackUserID = ownUserId();
    }
}

// Starts the query that suits the opener, after the popup has opened. A gold battle is drawn at
// once from its parameter while its lines are being fetched.
void VideoMarkDetailLayer::onTransitionInFinish() {
    if (m_nFrom == FROM_GOLDLIST) {
        showPopWait();
        video().setViewFrame(this);
        video().changeQueryType(Define_Video::QUERY_PRIVATE_GOLD_VIDEO);
        video().queryPageVideoInfoEX(0, Define_Video::QUERY_PRIVATE_GOLD_VIDEO, szPersonalGUID);
        drawGold();
        return;
    }
    // Rounds can be present here just for a score row, since ctor calls initVideoDetail in that
    // case alone. m_nQueryType is then QUERY_VIDEO_DETAIL, so the direct call goes straight to
    // drawing.
    if (!m_tabListDetail.tabVecRoundInfo.empty()) {
        onRefreshList();
        return;
    }
    VideoFrame* session = video().getNetFrame();
    showPopWait();
    video().setViewFrame(this);
    // Looks a record up by code or by room. Page 1 is selected and emptied first, because
    // onRefreshList takes the first group it finds there and would otherwise mistake an older
    // record for the answer.
    const auto lookUp = [session](std::uint32_t playback, std::int32_t type, std::uint32_t roomId) {
        video().m_nPageIndex = 1;
        video().m_tabVideoList.erase(1);
        video().m_tabVecVideoList.clear();
        if (session) {
            session->onLoadVideoList(0, 1, playback, type, roomId);
        }
    };
    switch (m_nFrom) {
    // A private room is looked up by its id with code 0; a playback code, below, is sent with room
    // id 0.
    case FROM_PRIVATE: lookUp(0, Define_Video::QUERY_PRIVATE_VIDEO, param_.dwPersonalRoomID); break;
    case FROM_MARKLIST:
        if (session) {
            session->onQueryVideoDetail(szPersonalGUID);
        }
        break;
    case FROM_BACKCODE: lookUp(param_.nBackCode, Define_Video::QUERY_PRIVATE_SCORE_VIDEO, 0); break;
    default: break;
    }
}

void VideoMarkDetailLayer::onTransitionOutFinish() {
    unbindView(*this);
    // Undoes the page change made by a lookup, using the value saved in ctor.
    video().m_nPageIndex = m_nCurPageIdx;
    PopupLayer::onTransitionOutFinish();
}

// Advances the detail by one step per answer. A lookup goes through two: the found record switches
// the type to QUERY_VIDEO_DETAIL and sends a second query, whose answer draws the rounds. A score
// row starts at the second step, and a gold battle has a step of its own that stores lines without
// drawing.
std::optional<bool> VideoMarkDetailLayer::onRefreshList() {
    dismissPopWait();
    // Accepts the first group if it has a line with a GUID; otherwise the result is null and
    // counts as not found.
    const auto firstGroup = []() -> const GameVideo::Group* {
        const auto& groups = video().getVideoListInfo();
        if (groups.empty() || groups.front().empty() || groups.front().front().szPersonalGUID.empty()) {
            return nullptr;
        }
        return &groups.front();
    };
    switch (m_nQueryType) {
    case QUERY_VIDEO_LIST: {
        const GameVideo::Group* group = firstGroup();
        if (!group) {
            notFound();
            return true;
        }
        // Switched before the query is sent, so that its answer lands in the next case instead of
        // repeating this one. The view stays bound for it.
        m_nQueryType = QUERY_VIDEO_DETAIL;
        m_tabItemList = linesOf(*group);
        szPersonalGUID = group->front().szPersonalGUID;
        m_nKindID = group->front().wKindID;
        m_nVideoType = group->front().iVideoType;
        // Asked again, the rounds must not add up twice.
        video().m_tabVideoDetail.erase(szPersonalGUID);
        if (VideoFrame* session = video().getNetFrame()) {
            session->onQueryVideoDetail(szPersonalGUID);
        }
        // Fills the header now, while the rounds are still on their way.
        initVideoDetail();
        return false;
    }
    case QUERY_VIDEO_DETAIL:
        dismissPopWait();
        unbindView(*this);
        // Read again here because the copy taken in initVideoDetail may date from before the
        // answer.
        m_tabListDetail = video().getVideoDetailInfo(szPersonalGUID);
        drawDetail();
        return true;
    // The answer for a gold battle. drawGold has already drawn the rounds, so just the lines and
    // the ids needed for playback are kept.
    case QUERY_VIDEO_USERINFO: {
        dismissPopWait();
        unbindView(*this);
        const GameVideo::Group* group = firstGroup();
        if (!group) {
            notFound();
            return true;
        }
        szPersonalGUID = group->front().szPersonalGUID;
        m_tabItemList = linesOf(*group);
        m_nKindID = group->front().wKindID;
        m_nVideoType = group->front().iVideoType;
        return std::nullopt;
    }
    default:
        showToast("Unknown query type", toastSeconds);
        dismissPopWait();
        unbindView(*this);
        return true;
    }
}

// Ends a search without result. The layer is unbound before it closes, so no further answer
// reaches it on the way out.
void VideoMarkDetailLayer::notFound() {
    showToast(notFoundText, toastSeconds);
    dismissPopWait();
    unbindView(*this);
    close();
}

// Draws the totals and the rounds. tabArrangeRule gives the key of the player in each column and
// is used for both, so a player's round scores stand under their own total.
void VideoMarkDetailLayer::drawDetail() {
    const auto& order = m_tabListDetail.tabArrangeRule;
    std::vector<std::int64_t> totals;
    for (std::size_t column = 0; column < MAX_COLUMNS; ++column) {
        const auto position = column + 1;
        auto* name = root_->require<Label>(fmt::format("txt_name_{}", position));
        auto* total = root_->require<Label>(fmt::format("txt_score_{}", position));
        root_->require(fmt::format("sp_winnerflag_{}", position))->setVisible(false);
        // The layout has a fixed number of columns; those beyond the players are blanked and left
        // out of totals.
        if (column >= order.size()) {
            name->setText("");
            total->setText("");
            continue;
        }
        const auto found = m_tabListDetail.tabTotalInfo.find(order[column]);
        // A player without a total counts as 0 and still takes a place in totals, which keeps its
        // indexes equal to the columns.
        const std::int64_t sum = found == m_tabListDetail.tabTotalInfo.end() ? 0 : found->second.lRoundTotalScore;
        totals.push_back(sum);
        name->setText(found == m_tabListDetail.tabTotalInfo.end() ? "" : found->second.szNickName);
        name->setTextColor(sum >= 0 ? replay::gainColor : colors::white);
        const replay::ScoreText text = replay::totalText(sum);
        total->setText(text.text);
        // The colour is chosen here and not taken from totalText, which colours 0 as a gain; in
        // this row 0 is white.
        total->setTextColor(sum > 0 ? replay::gainColor : sum < 0 ? replay::lossColor : colors::white);
    }
    winner_ = replay::winnerColumn(totals);
    if (winner_) {
        // Columns count from 0, node names from 1: totals of -20, 50 and -30 give column 1 and
        // show sp_winnerflag_2.
        root_->require(fmt::format("sp_winnerflag_{}", *winner_ + 1))->setVisible(true);
    }

    auto* list = root_->require<ListView>("content");
    list->removeAllItems();
    const auto& rounds = m_tabListDetail.tabVecRoundInfo;
    root_->require("no_rounds")->setVisible(rounds.empty());
    // Without a replay script, or with one that offers no result view, the detail button is
    // hidden.
    const bool withResult = m_replayScript && m_replayScript->enableResultView();
    // The highest round comes first: read from the top, the rounds ascend.
    for (auto round = rounds.rbegin(); round != rounds.rend(); ++round) {
        Widget* row = list->addItem();
        row->require<Label>("txt_round")->setText(fmt::format("{}/{}", round->nRound, rounds.size()));
        for (std::size_t column = 0; column < MAX_COLUMNS; ++column) {
            auto* cell = row->require<Label>(fmt::format("txt_round_score_{}", column + 1));
            std::int64_t score = 0;
            if (column < order.size()) {
                const auto entry = round->list.find(order[column]);
                // A missing score becomes 0, which roundText shows as an empty cell; unused
                // columns end up blank in the same way.
                score = entry == round->list.end() ? 0 : entry->second.lScore;
            }
            showScore(*cell, replay::roundText(score));
        }
        Widget* detail = row->require<Widget>("btn_detail");
        detail->setVisible(withResult);
        // The video number is copied into the handler, because m_tabListDetail is replaced when
        // rounds arrive again.
        bindListTap(*detail, *list, [this, number = round->szVideoNumber] {
            ExternalFun::playClickEffect();
            showResult(number);
        });
        bindListTap(*row->require<Widget>("btn_replay"), *list, [this, number = round->szVideoNumber] {
            ExternalFun::playClickEffect();
            // The 0 has no effect here: replay looks at the round for gold battles alone.
            replay(number, 0);
        });
    }
}

// Draws the rounds that ctor kept. Players stand in the order of their own round, with their names
// in each row, so a column need not belong to one player throughout.
void VideoMarkDetailLayer::drawGold() {
    auto* list = root_->require<ListView>("gold_content");
    list->removeAllItems();
    const std::string own = std::to_string(ownGameId());
    int index = 0;
    for (const GoldBattleRound& round : m_tabGoldListDetail) {
        Widget* row = list->addItem();
        // Rows are counted afresh because rounds without the player were dropped: if rounds 2 and
        // 5 were kept, they read 1 and 2. GamesNum still goes to replay, which needs the real
        // number.
        row->require<Label>("txt_round")->setText(std::to_string(++index));
        for (std::size_t column = 0; column < MAX_COLUMNS; ++column) {
            auto* name = row->require<Label>(fmt::format("txt_gold_name_{}", column + 1));
            auto* score = row->require<Label>(fmt::format("txt_gold_score_{}", column + 1));
            if (column >= round.BattleUser.size()) {
                name->setText("");
                score->setText("");
                continue;
            }
            const GoldBattleUser& player = round.BattleUser[column];
            name->setText(player.NickName);
            name->setTextColor(player.GameID == own ? replay::ownNameColor : colors::white);
            showScore(*score, replay::goldRoundText(player.Score));
        }
        // One recording serves the whole round, and its number is taken from the first player.
        const std::string number = round.BattleUser.empty() ? "" : round.BattleUser.front().VideoNumber;
        bindListTap(*row->require<Widget>("btn_replay"), *list, [this, number, games = round.GamesNum] {
            ExternalFun::playClickEffect();
            replay(number, games);
        });
    }
}

// Gathers what playback needs to know about the game and its players, then has the manager
// download the one recording asked for.
void VideoMarkDetailLayer::replay(const std::string& videoNumber, int goldRound) {
    const GameVideo::GameInfo game{.nKindID = m_nKindID,
                                   .bPrivateGame = m_nVideoType == Define_Video::QUERY_PRIVATE_VIDEO,
                                   .dwPersonalRoomID = m_dwRoomID,
                                   .dwMainChairUserID = m_dwPlayBackUserID,
                                   .dwTableOwnerUserID = m_dwRoomerUid};
    std::vector<CMD_MB_S_QueryVideoInfoResult> players;
    for (const CMD_MB_S_QueryVideoInfoResult& item : m_tabItemList) {
        // The lines of a gold battle may cover several rounds, so those of the tapped one are
        // picked: round 3 keeps lines whose nGameNum is 3. For other records all lines are passed
        // on.
        if (m_nFrom != FROM_GOLDLIST || item.nGameNum == goldRound) {
            players.push_back(item);
        }
    }
    video().downloadRecordFileList({{.szVideoNumber = videoNumber, .nRound = 1}}, players, game);
}

void VideoMarkDetailLayer::showResult(const std::string& videoNumber) {
    // Kept as a function because it may run now or after an update. Both the outer and the inner
    // callback are guarded, since the popup may be closed during either wait.
    const auto show = whileAlive(this, [this, videoNumber] {
        video().getVideoNetMessage(
            videoNumber, m_nVideoType == Define_Video::QUERY_PRIVATE_VIDEO,
            whileAlive(this, [this](auto, bool, const std::optional<std::vector<VideoMessage>>& messages) {
                // Without a script or messages the view is null; the cast below then gives null
                // too, and the toast is shown.
                auto view = m_replayScript && messages ? m_replayScript->getVideoResultView(*messages) : nullptr;
                auto* lobby = sceneAs<LobbyHost>();
                if (auto* popup = dynamic_cast<TransitionLayer*>(view.get()); popup && lobby) {
                    // The level is set before the lobby receives the popup, so it lies above this
                    // detail.
                    popup->setLevel(getLevel() + 1);
                    lobby->addPopLayer(view);
                } else {
                    showToast("No record details!", 3);
                }
            }));
    });
    // The result is drawn by the game's own resources, which must be current.
    const GameEntry* game = app().findGame(m_nKindID);
    const auto stored = app().getVersionMgr().getResVersion(packageKind(m_nKindID));
    // Outdated means a known game with no stored version, or with a server version above the
    // stored one: 5 against 3 is outdated, 3 against 3 is not. If the server names no version, any
    // stored one will do. A game the app does not know skips the update.
    const bool outdated = game && (!stored || (game->_ServerResVersion && *game->_ServerResVersion > *stored));
    if (!outdated) {
        show();
        return;
    }
    auto* lobby = sceneAs<LobbyHost>();
    // The update gets show as its continuation. If there is no lobby or it declines, a toast asks
    // for the update; game can't be null there, because outdated requires it.
    if (!lobby || !lobby->singleGameUpdate(m_nKindID, show)) {
        showToast("Please update " + game->_GameName + " Game resources!", toastSeconds);
    }
    dismissPopWait();
}

// The playback code

VideoCodeEditLayer::VideoCodeEditLayer(Node* scene, std::string /*code*/, int level) : PopupLayer(scene, level) {}

void VideoCodeEditLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::VideoCodeEditLayer, *this);
    edit_ = root->require<TextInput>("txt_edit");
    edit_->setText("");
    search_ = root->require<Widget>("btn_search");
    // The field starts empty, which is not a valid code; the button is enabled by the first change
    // that makes it one.
    search_->setEnabled(false);
    edit_->onEvent([this](InputEvent event) {
        if (event == InputEvent::Changed) {
            search_->setEnabled(replay::playbackCode(edit_->text()).has_value());
        }
        if (event == InputEvent::Return) {
            // The keyboard's return key bypasses the disabled button, so onSearch checks the code
            // itself.
            onSearch();
        }
    });
    bindButtons(*root, {{"btn_close", &VideoCodeEditLayer::close},
                        {"panel_mask", &VideoCodeEditLayer::close},
                        {"btn_search", &VideoCodeEditLayer::onSearch}});
    open(root->require("sp_bg"));
}

// Opens the detail for a valid code and leaves the popup open for anything else, so the player can
// go on typing.
void VideoCodeEditLayer::onSearch() {
    const auto code = replay::playbackCode(edit_->text());
    if (!code) {
        return;
    }
    if (auto* lobby = sceneAs<LobbyHost>()) {
        // Uses this popup's own level, not one above it, because the detail takes its place.
        lobby->open(popups::VideoMarkDetailLayer, {.nFrom = VideoMarkDetailParam::FROM_BACKCODE, .nBackCode = *code},
                    getLevel());
    }
    close();
}

} // namespace zandrel
