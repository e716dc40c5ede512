/*
 * Shows the player's balances and a filtered, paged list of money movements. The server's reply
 * replaces `records_`, and `showPage` rebuilds the rows from it by filter, page limits and slice;
 * turning a page therefore sends no request, while choosing a type asks again. The lobby's score
 * query runs apart from this and only rewrites the balance labels. Pop-ups go through `opener_`
 * when it is set.
 */
#include "features/wallet/TurnoverInfoLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/PopupSession.h"
#include "features/wallet/Records.h"
#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "foundation/PlainText.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "protocol/CMD_LogonServer.h"
#include "ui/DropItem.h"
#include "ui/LobbyHost.h"
#include "ui/QueryInfoDialog.h"
#include "ui/avatar/HeadSprite.h"

#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
constexpr const char* TurnoverInfoLayer = "wallet/TurnoverInfoLayer.csb";
}

namespace {

constexpr float dropDownWidth = 300;
constexpr float noticeTextSize = 40;
constexpr std::array noticeKeys{"Withdraw_Notice_1", "Withdraw_Notice_2", "Withdraw_Notice_3", "Withdraw_Notice_4"};

std::string withdrawNotice() {
    std::string notice;
    for (const char* key : noticeKeys) {
        notice += tr(key) + "\r\n";
    }
    return notice;
}

} // namespace

void TurnoverInfoLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::TurnoverInfoLayer, *this);
    panel_ = root->require("panel_major");
    info_ = panel_->require("image_info");
    turnover_ = panel_->require("image_turnover");
    list_ = turnover_->require<ListView>("content");
    // Opened before the type chooser is built, because the chooser's callback queries through this
    // session. It claims the turnover reply, which arrives in `onTurnoverCallBack`.
    modifyFrame_ = openPopupSession<ModifyFrame>(*this, std::bind_front(&TurnoverInfoLayer::onTurnoverCallBack, this),
                                                 {SUB_GP_QUERY_TURNOVER_RESULT_NEW});
    setTextKey(*info_->require("txt_show_01"), "turnover_deposit");
    setTextKey(*info_->require("txt_show_02"), "turnover_withdrawable");
    setTextKey(*info_->require("txt_show_03"), "turnover_total");
    setTextKey(*turnover_->require("txt_show_01"), "records_time");
    setTextKey(*turnover_->require("txt_show_02"), "records_amount");
    setTextKey(*turnover_->require("txt_show_03"), "records_type");
    bindControls();

    const auto& account = loginState().tabAccountInfo;
    setText(*info_->require("txt_username"), fmt::format("ID:{}", account.dwGameID));
    HeadSprite::createIn(*info_->require("sp_head"), HeadInfo::of(account));
    // Shows the balances already held, so the labels are filled until the lobby's query below
    // brings newer ones.
    showBalances();
    buildTypeChooser();
    if (auto* lobby = sceneAs<LobbyHost>()) {
        // The answer may come after the screen has gone, so `whileAlive` ties the callback to this
        // layer.
        lobby->queryUserScoreInfo(whileAlive(*this, [this] { showBalances(); }));
    }
    registerEventListenr();
    root->layoutNow();
    scaleTransitionIn(panel_);
}

void TurnoverInfoLayer::bindControls() {
    bindButtons(*panel_,
                {{"Button_back", [this] { scaleTransitionOut(panel_); }},
                 {"btn_tip", &TurnoverInfoLayer::showWithdrawNotice},
                 {"btn_upPage", &TurnoverInfoLayer::previousPage},
                 {"btn_downPage", &TurnoverInfoLayer::nextPage},
                 // The withdrawal, not the shop: the screen stays open beneath it.
                 {"btn_withDraw", [this] { openLobbyPopup([] { requestPopLayer(yl::POP_LAYER::WITHDRAW); }); }},
                 {"btn_bank", &TurnoverInfoLayer::openBank}});
}

void TurnoverInfoLayer::buildTypeChooser() {
    DropData data{.radios = {}, .callback = [this](int row) { chooseType(row); }, .width = dropDownWidth};
    // The rows take the order of `transactionTypes`, which `chooseType` relies on to turn a row
    // back into a type.
    for (const auto& type : transactionTypes) {
        data.radios.emplace_back(type.textKey);
    }
    types_ = turnover_->require("node_dropItem")->add<DropItem>(std::move(data));
}

void TurnoverInfoLayer::onTransitionOutBegin() {
    // The session ends as the closing starts, not with the layer, so a late reply does not rebuild
    // the list during the transition.
    closePopupSession(*modifyFrame_);
}

void TurnoverInfoLayer::onRefreshInfo() {
    modifyFrame_->onQueryTurnover();
}

void TurnoverInfoLayer::chooseType(int row) {
    // Rows count from 1: row 3 is entry 2, the deposits with id 50. A row of 0 would wrap to a
    // huge index and make `at` throw.
    typeId_ = transactionTypes.at(static_cast<std::size_t>(row - 1)).id;
    // Rows of the former type would be wrong under the new choice, so the list stays empty until
    // the reply reaches `showPage`.
    list_->removeAllItems();
    curPage_ = 1;
    onRefreshInfo();
}

void TurnoverInfoLayer::previousPage() {
    if (curPage_ > 1) {
        --curPage_;
        showPage();
    }
}

void TurnoverInfoLayer::nextPage() {
    // The limit is what `showPage` last counted for the chosen type.
    if (curPage_ < totalPageNum_) {
        ++curPage_;
        showPage();
    }
}

void TurnoverInfoLayer::showWithdrawNotice() {
    auto dialog =
        create<QueryInfoDialog>(withdrawNotice(), nullptr, QueryInfoDialog::QUERY_SURE_CANCEL, noticeTextSize);
    dialog->setName("WithdrawNotice");
    // A child of the screen, so that it goes with it.
    addChild(dialog);
}

void TurnoverInfoLayer::openBank() {
    auto* lobby = sceneAs<LobbyHost>();
    // The opener outlives this screen, which closes before the safe box opens.
    const Opener opener = opener_;
    scaleTransitionOut(panel_);
    if (!lobby) {
        return;
    }
    // Holds the lobby alone and not this layer, since it may run after the layer has closed.
    const auto open = [lobby] { lobby->popBankLayer(); };
    if (opener) {
        opener(open);
    } else {
        open();
    }
}

void TurnoverInfoLayer::openLobbyPopup(const std::function<void()>& open) const {
    // A set opener decides how and when `open` runs; without one it runs at once.
    if (opener_) {
        opener_(open);
    } else {
        open();
    }
}

void TurnoverInfoLayer::showBalances() {
    // Read afresh from the login state on each call, so calling this again after an update is
    // enough to bring the labels up to date.
    const auto& account = loginState().tabAccountInfo;
    setText(*info_->require("txt_depositGold"), rupeeText(account.lUserBoundScore));
    setText(*info_->require("txt_withdrawableGold"), rupeeText(account.withdrawable()));
    setText(*info_->require("txt_totalCash"), rupeeText(account.lUserScore));
}

void TurnoverInfoLayer::onTurnoverCallBack(const ProfileOutcome& outcome) {
    if (const auto* result = std::get_if<TurnoverRead>(&outcome)) {
        // The reply replaces the whole set. The current page is kept, as far as `showPage` still
        // finds that many pages.
        records_ = result->record.turnover;
        // Other outcomes, a closed session among them, change nothing and show nothing.
        showPage();
    } else if (std::holds_alternative<SessionFailed>(outcome) || std::holds_alternative<OperateOutcome>(outcome)) {
        toastProfileReport(outcome);
    }
}

void TurnoverInfoLayer::showPage() {
    // Until a type has been chosen, the filter for all movements applies.
    const auto chosen = getInfoListWith(records_, typeId_.value_or(allMovements.id));
    // An empty list still counts as one page, so the text reads "1/1" and the slice below starts
    // at 0 instead of a negative index.
    totalPageNum_ = std::max<std::int64_t>(1, pageCount(std::ssize(chosen), pageCapacity));
    // A new reply can hold fewer records. On page 3 with only 2 pages left this falls back to 2;
    // otherwise `first` could lie past the end of `chosen`.
    curPage_ = std::min(curPage_, totalPageNum_);
    const auto first = (curPage_ - 1) * pageCapacity;
    // With a capacity of 10 and 23 records, page 3 starts at 20 and ends at min(30, 23) = 23,
    // which gives three rows.
    const auto end = std::min<std::int64_t>(first + pageCapacity, std::ssize(chosen));
    tabList_.assign(chosen.begin() + first, chosen.begin() + end);

    setText(*turnover_->require("txt_pageInfo"), fmt::format("{}/{}", curPage_, totalPageNum_));
    turnover_->require("no_records")->setVisible(tabList_.empty());
    list_->removeAllItems();
    // Numbering starts at 1 again on each page, so the row names and the stripes on odd rows do
    // not depend on the page.
    for (std::int64_t number = 1; const auto& record : tabList_) {
        tableCellAtIndex(record, number++);
    }
}

void TurnoverInfoLayer::tableCellAtIndex(const tagTrunoverNew& record, std::int64_t number) {
    auto* row = list_->addItem();
    row->setName(fmt::format("cell{}", number));
    row->require("stripe")->setVisible(number % 2 == 1);
    setText(*row->require("txt_time"), secondText(record.CollectDate));
    setText(*row->require("txt_amount"), ExternalFun::formatIndiaScoreText(record.nChangeScore));

    const auto kind = gameKindOf(record);
    // The game's own name is used only when the app knows the kind. A result of type 1005 whose
    // kind 5 is not found falls through to `transactionKey` and reads as a win or a loss.
    if (const auto* game = kind ? app().findGame(*kind) : nullptr) {
        setText(*row->require("txt_type"), game->_Type);
    } else {
        setTextKey(*row->require("txt_type"), std::string(transactionKey(record)));
    }
}

} // namespace zandrel
