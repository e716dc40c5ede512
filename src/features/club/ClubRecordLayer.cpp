/*
 * Shows how many battles each club member played and how many are settled, and lets the settled
 * count be edited. ClubRecordLayer asks the club frame for the records, copies them into shown_
 * when the outcome arrives and draws rows from that copy; a row opens ClubOpLayer with its record.
 * That editor changes a local count through settlePlus, settleMinus and typedSettle, and sends it
 * when confirmed. The list redraws on the outcome that follows, not on the click.
 */
#include "features/club/ClubRecordLayer.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "features/club/ClubDetailLayer.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

#include <charconv>

#include <fmt/format.h>

namespace zandrel {
namespace club {
namespace {

constexpr const char* aboveBattles = "不能大于约战总数！";

// The whole text has to be a number that fits 32 bits: "12" gives 12, while "12a", "-1", an empty
// text and 5000000000 give nothing.
std::optional<std::uint32_t> countOf(std::string_view typed) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// With 5 battles, a count of 4 becomes 5 and a count of 5 is refused.
std::variant<SettleRefused, std::uint32_t> settlePlus(std::uint32_t count, const tagClubSettleBattleInfo& member) {
    if (count + 1 > member.dwBattleCount) {
        return SettleRefused{aboveBattles};
    }
    return count + 1;
}

std::variant<SettleRefused, std::uint32_t> settleMinus(std::uint32_t count) {
    if (count == 0) {
        return SettleRefused{"统计数字不能为0"};
    }
    return count - 1;
}

// For a member with 10 battles and 4 settled, "7" is accepted silently, "3" is accepted with a
// warning, and "12" is refused. An empty text counts as 0, so here it is accepted with the warning
// too.
TypedSettle typedSettle(std::string_view typed, const tagClubSettleBattleInfo& member) {
    const std::uint32_t count = countOf(typed).value_or(0);
    // A typed count may not claim more than the battles played, any more than plus may.
    if (count > member.dwBattleCount) {
        return {.count = count, .warning = aboveBattles, .refused = true};
    }
    if (count < member.dwSettleCount) {
        return {.count = count, .warning = "非法统计"};
    }
    return {.count = count};
}

} // namespace club

namespace {

constexpr float faceSize = 80;

} // namespace

// The statistics

ClubRecordLayer::ClubRecordLayer(Node* scene, int level) : ClubPopup(scene, level) {}

void ClubRecordLayer::ctor() {
    setName("ClubRecordLayer");
    root_ = ExternalFun::loadRootCSBNew("club/club_RecordLayer.csb", *this);
    list_ = root_->require<ListView>("content");
    search_ = root_->require<TextInput>("edit_search");
    search_->setPlaceholder("输入玩家ID搜索");
    search_->onEvent([this](InputEvent event) { onSearchEvent(event); });
    bindButtons(*root_,
                {{"btn_close", &ClubRecordLayer::close}, {"sp_bg", [] {}}, {"panel_mask", &ClubRecordLayer::close}});
    // These are the totals the frame already holds; they are drawn again when the requested
    // records arrive.
    showTotals();
    onRequestRecord();
    registerEventListenr();
    open(root_->require("sp_bg"));
}

void ClubRecordLayer::onRequestRecord() {
    claimView();
    clubFrame().sendQueryBattleInfo(clubFrame().m_nCurrentClub);
}

void ClubRecordLayer::showTotals() {
    root_->require<Label>("txt_roomNum")->setText(std::to_string(clubFrame().m_nCreateRoomNum));
    root_->require<Label>("txt_diamond")->setText(std::to_string(clubFrame().m_nConsumeIngot));
}

// Both outcomes put the frame's full list back on show, which ends a search filter. The totals are
// redrawn just for the battle records.
void ClubRecordLayer::onClubOutcome(const ClubOutcome& outcome) {
    if (std::holds_alternative<club::GetBattleInfo>(outcome)) {
        shown_ = clubFrame().m_tabBattleInfo;
        showTotals();
        drawList();
    } else if (std::holds_alternative<club::SetSettleInfo>(outcome)) {
        shown_ = clubFrame().m_tabBattleInfo;
        drawList();
    }
}

// Filters the frame's list, not shown_, so calling it without an id brings back all rows. An id
// with no record leaves the list empty.
void ClubRecordLayer::onRefreshInfo(std::optional<std::uint32_t> userId) {
    shown_.clear();
    for (const tagClubSettleBattleInfo& record : clubFrame().m_tabBattleInfo) {
        if (!userId || record.dwUserID == *userId) {
            shown_.push_back(record);
        }
    }
    drawList();
}

void ClubRecordLayer::onSearchEvent(InputEvent event) {
    if (event == InputEvent::Began) {
        typing_ = true;
        return;
    }
    // Return and Ended can both close one edit. The exchange clears typing_ on the first of them,
    // so the search runs once per edit.
    if ((event != InputEvent::Return && event != InputEvent::Ended) || !std::exchange(typing_, false)) {
        return;
    }
    std::uint32_t gameId = 0;
    const std::string typed = search_->text();
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), gameId);
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size()) {
        return;
    }
    // Players search by game id while records carry user ids, so gameIds_ links the two. It fills
    // as profiles arrive, which means a row whose profile has not come yet cannot be found.
    // Without a match the list stays as it is.
    const auto found = std::ranges::find_if(shown_, [&](const tagClubSettleBattleInfo& record) {
        const auto known = gameIds_.find(record.dwUserID);
        return known != gameIds_.end() && known->second == gameId;
    });
    if (found != shown_.end()) {
        onRefreshInfo(found->dwUserID);
    }
}

void ClubRecordLayer::drawList() {
    list_->removeAllItems();
    for (std::size_t index = 0; index < shown_.size(); ++index) {
        const tagClubSettleBattleInfo& record = shown_[index];
        Widget* row = list_->addItem();
        row->setName(fmt::format("record_{}", record.dwUserID));
        row->require("sp_rowbg")->setVisible(index % 2 == 0);
        row->require<Label>("txt_battle")->setText(std::to_string(record.dwBattleCount));
        row->require<Label>("txt_settle")->setText(std::to_string(record.dwSettleCount));
        // An id learnt from an earlier profile is drawn at once, so redrawing the list does not
        // bring the placeholder back for it.
        if (const auto known = gameIds_.find(record.dwUserID); known != gameIds_.end()) {
            row->require<Label>("txt_id")->setText(std::to_string(known->second));
        }
        auto* nick = row->require<Label>("txt_nick");
        auto* id = row->require<Label>("txt_id");
        // The layout's placeholder stands until the profile comes.
        club::showProfileHead(*row->require("head"), record.dwUserID, {.size = faceSize - 1, .beforeProfile = false},
                              [this, nick, id, userId = record.dwUserID](const club::Profile& profile) {
                                  nick->setText(profile.head.szNickName);
                                  id->setText(std::to_string(profile.gameId));
                                  gameIds_[userId] = profile.gameId;
                              });
        // The record is captured by value: the popup works on the figures this row was drawn with,
        // even after shown_ is replaced.
        bindButton(*row->require<Widget>("btn_settle"),
                   [this, record] { openOver<ClubOpLayer>(record, SECOND_LEVEL); });
        bindButton(*row->require<Widget>("btn_detail"),
                   [this, record] { openOver<ClubMyDetailLayer>(record, SECOND_LEVEL); });
    }
}

// The settle editor

ClubOpLayer::ClubOpLayer(Node* scene, tagClubSettleBattleInfo member, int level)
    : ClubPopup(scene, level), member_(member), count_(member.dwSettleCount) {}

// The count starts at the member's settled count, set in the constructor. The count button is
// disabled while its text is edited, and onCountEvent enables it again when the edit ends.
void ClubOpLayer::ctor() {
    setName("ClubOpLayer");
    auto* root = ExternalFun::loadRootCSBNew("club/club_OpLayer.csb", *this);
    shown_ = root->require<Label>("txt_count");
    edit_ = root->require<TextInput>("edit_count");
    edit_->onEvent([this](InputEvent event) { onCountEvent(event); });
    root->require<Label>("txt_battle")->setText(std::to_string(member_.dwBattleCount));
    bindButtons(*root, {{"btn_close", &ClubOpLayer::close},
                        {"sp_bg", [] {}},
                        {"panel_mask", &ClubOpLayer::close},
                        {"btn_sure", &ClubOpLayer::confirm},
                        {"btn_plus", [this] { step(club::settlePlus(count_, member_)); }},
                        {"btn_minus", [this] { step(club::settleMinus(count_)); }},
                        {"btn_count", [this, root] {
                             root->require<Widget>("btn_count")->setEnabled(false);
                             edit_->beginEditing();
                         }}});
    shown_->setText(std::to_string(count_));
    registerEventListenr();
    open(root->require("sp_bg"));
}

// Takes the result of plus or minus. A refusal shows its text and keeps count_; the label is
// written in both cases.
void ClubOpLayer::step(const std::variant<club::SettleRefused, std::uint32_t>& next) {
    if (const auto* refused = std::get_if<club::SettleRefused>(&next)) {
        showToast(refused->text, club::toastSeconds);
    } else {
        count_ = std::get<std::uint32_t>(next);
    }
    shown_->setText(std::to_string(count_));
}

// While typing, the label mirrors the raw text and count_ stays untouched. The first Return or
// Ended after that checks the text with typedSettle and takes the result over; a second one finds
// typing_ cleared and is ignored.
void ClubOpLayer::onCountEvent(InputEvent event) {
    if (event == InputEvent::Began || event == InputEvent::Changed) {
        typing_ = true;
        const std::string& typed = edit_->text();
        shown_->setText(typed.empty() ? "0" : typed);
        return;
    }
    if ((event != InputEvent::Return && event != InputEvent::Ended) || !std::exchange(typing_, false)) {
        return;
    }
    panel()->require<Widget>("btn_count")->setEnabled(true);
    const club::TypedSettle typed = club::typedSettle(edit_->text(), member_);
    // The text has been evaluated by now, so the field is emptied and the next edit does not start
    // with the old digits.
    edit_->setText({});
    if (typed.warning) {
        showToast(*typed.warning, club::toastSeconds);
    }
    // A refused count is dropped and the label falls back to the count held before the edit. A
    // count that merely carries a warning is kept.
    if (!typed.refused) {
        count_ = typed.count;
    }
    shown_->setText(std::to_string(count_));
}

// Sends count_, not the text on the label, so digits count from the moment their edit has ended.
// The popup closes without waiting for an answer.
void ClubOpLayer::confirm() {
    clubFrame().sendSetSettleInfo(clubFrame().m_nCurrentClub, member_.dwUserID, count_);
    close();
}

} // namespace zandrel
