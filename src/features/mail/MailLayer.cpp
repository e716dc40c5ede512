/*
 * Fills the mailbox from the replies of a login session, which arrive in onNetCallBack(). ctor()
 * asks for the list; its reply rebuilds the rows and selects one, and the selection asks for that
 * mail's text, which comes as a reply of its own and redraws the right side. A claim or deletion
 * that succeeds asks for the list again instead of editing it here. mails_ and the rows of list_
 * share their indices, and curData_ shares its object with mails_ until the list is rebuilt.
 */
#include "features/mail/MailLayer.h"

#include "account/GlobalUserItem.h"
#include "account/MailFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/PlainText.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "foundation/Text.h"
#include "net/SessionManager.h"
#include "platform/EventClientTrack.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"
#include "ui/PopupChain.h"
#include "ui/QueryInfoDialog.h"

namespace zandrel {
namespace {

constexpr std::uint8_t statusUnread = 0;
constexpr std::uint8_t statusRead = 1;
constexpr int chosenOpacity = 255;
constexpr int otherOpacity = 100;

void markChosen(const Node& row, bool chosen) {
    row.require("itembg_choose")->setVisible(chosen);
    for (const char* label : {"txt_title", "txt_content"}) {
        row.require(label)->setOpacity(chosen ? chosenOpacity : otherOpacity);
    }
}

} // namespace

void MailLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::MailLayer, *this);
    list_ = root->require<ListView>("lv_mail");
    detail_ = root->require("panel_right");
    claimButton_ = detail_->require<Widget>("btn_receive");
    bindButtons(*root, {{"btn_close",
                         [this] {
                             EventClientTrack::record(ClientPoint::MAIL_CLOSE_BTN);
                             close();
                         }},
                        {"btn_receive", [this] { getReward(false); }},
                        {"btn_receive_all", [this] { getReward(true); }},
                        {"btn_delete", &MailLayer::askToDelete},
                        {"btn_whatsapp", &MailLayer::openWhatsApp}});
    session_ = SessionManager::getInstance().createLoginSession<MailFrame>(
        std::bind_front(&MailLayer::onNetCallBack, this), this);
    // Asked for only after list_, detail_ and claimButton_ are set, because the reply draws into
    // them.
    session_->onGetMailInfo();
    every(1, [this] { tick(); });
    open(root->require("panel_major"));
    updateLanguage();
}

void MailLayer::onTransitionOutFinish() {
    if (session_->isSocketServer()) {
        session_->onCloseSocket();
    }
    finishRemoval();
}

void MailLayer::onExit() {
    continueChainAfter(yl::POP_LAYER::MAIL);
}

// Replies

void MailLayer::onNetCallBack(const MailOutcome& outcome) {
    // Comes before the branches, so that a refusal too takes down the wait that getReward() or
    // deleteMail() put up.
    dismissPopWait();
    if (const auto* listed = std::get_if<MailListed>(&outcome)) {
        updateView(listed->record);
    } else if (const auto* rewarded = std::get_if<MailRewarded>(&outcome)) {
        onReward(rewarded->record.lRewardCount);
    } else if (std::holds_alternative<MailDone>(outcome)) {
        EventClientTrack::record(ClientPoint::MAIL_ALL_DEL_SUCCESS);
        session_->onGetMailInfo();
    } else if (const auto* content = std::get_if<MailContent>(&outcome); content && curData_) {
        curData_->szMessage = content->record.szMessage;
        updateMailContent();
    } else if (const auto* refused = std::get_if<MailRefused>(&outcome)) {
        onFailure(refused->text);
    }
}

void MailLayer::onReward(Money amount) {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->playJinbiAnima(amount);
    }
    const AccountInfo& account = loginState().tabAccountInfo;
    // The claimed amount goes on top of both balances: with 500 claimed, 1000 and 800 become 1500
    // and 1300.
    user().setUserScore(account.lUserScore + amount, account.lUserBoundScore + amount);
    session_->onGetMailInfo();
    EventClientTrack::record(isAllLq_ ? ClientPoint::MAIL_ALL_SUCCESS : ClientPoint::MAIL_LQ_SUCCESS);
}

void MailLayer::onFailure(const std::string& text) {
    EventClientTrack::record(isAllLq_ ? ClientPoint::MAIL_ALL_FAILD : ClientPoint::MAIL_LQ_FAILD);
    EventClientTrack::record(ClientPoint::MAIL_ALL_DEL_FAILD);
    showToast(ExternalFun::getGameLanguage(text), 1);
}

// Drawing

void MailLayer::updateView(const std::vector<tagAccountMessage>& records) {
    require("panel_left")->setVisible(!records.empty());
    detail_->setVisible(!records.empty());
    require("img_noemail")->setVisible(records.empty());
    require("no_mail")->setVisible(records.empty());

    mails_.clear();
    list_->removeAllItems();
    for (const tagAccountMessage& record : records) {
        mails_.push_back(std::make_shared<Mail>(Mail{record}));
        addRow(mails_.size() - 1);
    }
    // The index survives a refresh, so the same place in the new list is selected, whichever mail
    // is there now. With index 2 and a new list of two mails, no row is selected and curData_
    // keeps the old mail.
    if (chooseIndex_ < mails_.size()) {
        updateLvChoose(chooseIndex_);
    }
}

void MailLayer::addRow(std::size_t index) {
    const Mail& mail = *mails_[index];
    Widget& row = *list_->addItem();
    row.require<Sprite>("img_icon")
        ->setPicture(mail.cbMessageStatus == statusRead ? "resource/mail/img_yidu.png" : "resource/mail/img_weidu.png");
    row.require<Label>("txt_title")->setText(mail.szMessageTitle);
    row.require<Label>("txt_content")
        ->setText(ExternalFun::replaceAll(tr("mail_due"), "%d", std::to_string(getDateNum(mail.MsgExpire))));
    // The red mark goes by CoinExpire, while the day count above goes by MsgExpire: the attachment
    // has a deadline of its own.
    row.require("img_red")->setVisible(mail.hasOpenReward() && secondsUntil(mail.CoinExpire) > 0);
    markChosen(row, false);
    // The tap keeps an index, not a mail. That holds as long as updateView() empties and refills
    // mails_ and list_ together and in the same order.
    bindButton(row, [this, index] { updateLvChoose(index); });
}

void MailLayer::updateLvChoose(std::size_t index) {
    chooseIndex_ = index;
    for (const Node* row : list_->items()) {
        markChosen(*row, row == list_->item(index));
    }
    // at() throws on an index without a mail, so callers must pass one that has a row.
    curData_ = mails_.at(index);
    // The new status is written to the object that mails_ holds too, so a second tap on the same
    // row does not lower IsMsgRed again.
    if (curData_->cbMessageStatus == statusUnread) {
        curData_->cbMessageStatus = statusRead;
        --loginState().IsMsgRed;
        sendUserInfo(yl::VT_MSG_REFRESHBTN);
    }
    // The text is asked for at each selection, even if it was fetched before, and the drawing
    // below does not wait for it.
    session_->onGetMailDetailInfo(curData_->dwMessageID);
    updateMailContent();
}

void MailLayer::updateMailContent() {
    Mail& mail = *curData_;
    detail_->require<Label>("txt_mailtitle")->setText(mail.szMessageTitle);
    detail_->require<Label>("txt_time")->setText(secondText(mail.SendDate));
    whatsAppLink_.reset();
    if (mail.szMessage) {
        // The blocks are cut out of the stored text itself. A redraw from that text finds no block
        // any more, so the link comes back only after a MailContent reply has stored the text
        // anew.
        whatsAppLink_ = takeWhatsAppLink(*mail.szMessage);
        detail_->require<Label>("txt_content")->setText(*mail.szMessage);
    }
    detail_->require("btn_whatsapp")->setVisible(whatsAppLink_.has_value());

    detail_->require("reward_item")->setVisible(mail.lRewardCount > 0);
    detail_->require<Label>("txt_num")->setText(plainAmount(mail.lRewardCount));
    detail_->require("deadline")->setVisible(mail.hasOpenReward());
    // A deadline that passed 120 seconds ago gives -120 and becomes 0, which keeps the clock from
    // going negative and the claim button off.
    rewardTime_ = std::max<std::int64_t>(secondsUntil(mail.CoinExpire), 0);
    claimButton_->setEnabled(mail.hasOpenReward() && rewardTime_ > 0);
    showTimeLeft();
}

void MailLayer::showTimeLeft() {
    detail_->require<Label>("txt_expire")->setText(clockText(rewardTime_));
}

// Counts down on its own, without asking the clock again. From 1, one tick shows 0 and the next
// switches the button off. It also runs before a mail is selected, while rewardTime_ is still 0.
void MailLayer::tick() {
    if (rewardTime_ > 0) {
        --rewardTime_;
    } else {
        claimButton_->setEnabled(false);
    }
    showTimeLeft();
}

// Buttons

void MailLayer::readMail(std::uint32_t mailId) {
    session_->onUpdateMail(mailId);
}

void MailLayer::getReward(bool all) {
    showPopWait();
    // Set before the request goes out, because onReward() and onFailure() choose their tracking
    // event by it.
    isAllLq_ = all;
    if (all) {
        EventClientTrack::record(ClientPoint::MAIL_ALL_BTN);
        session_->onReceiveMailAll();
    } else if (curData_) {
        EventClientTrack::record(ClientPoint::MAIL_LQ_BTN, curData_->dwMessageID);
        session_->onReceiveMail(curData_->dwMessageID);
    }
}

void MailLayer::askToDelete() {
    // If the scene is no LobbyHost, no question appears and nothing is deleted.
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->addPopLayer(create<QueryInfoDialog>(tr("mail_delete_question"), whileAlive(this, [this](bool confirmed) {
                                                       if (confirmed) {
                                                           deleteMail();
                                                       }
                                                   })));
    }
}

void MailLayer::deleteMail() {
    showPopWait();
    session_->onDeleteMailAll();
    // Changed before the message is sent, as in updateLvChoose(), so that whoever reacts to it
    // reads the new count.
    loginState().IsMsgRed = 0;
    sendUserInfo(yl::VT_MSG_REFRESHBTN);
}

void MailLayer::openWhatsApp() {
    if (whatsAppLink_) {
        MultiPlatform::getInstance().openBrowser(*whatsAppLink_);
    }
}

} // namespace zandrel
