#pragma once

#include "account/MailFrame.h"
#include "features/mail/Mail.h"
#include "foundation/MoneyType.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"

namespace zandrel {

class ListView;
class MailFrame;
class Widget;

namespace yl::csbName {
inline constexpr const char* MailLayer = "mail/MailLayer.csb";
} // namespace yl::csbName

/// The mailbox: the list on the left, and on the right the selected mail with its attachment.
class MailLayer final : public PopupLayer {
public:
    using PopupLayer::PopupLayer;

    /// Marks a mail read on the server. Opening one does so only on the client.
    void readMail(std::uint32_t mailId);

private:
    void ctor() override;
    void onExit() override;
    void onTransitionInBegin() override {}
    void onTransitionOutFinish() override;

    void onNetCallBack(const MailOutcome& outcome);
    void onReward(Money amount);
    void onFailure(const std::string& text);

    void updateView(const std::vector<tagAccountMessage>& records);
    void addRow(std::size_t index);
    void updateLvChoose(std::size_t index);
    void updateMailContent();
    void showTimeLeft();
    void tick();

    void getReward(bool all);
    void askToDelete();
    void deleteMail();
    void openWhatsApp();

    std::shared_ptr<MailFrame> session_;
    std::vector<std::shared_ptr<Mail>> mails_;
    /// The selected mail. It outlasts a list that is too short to have a row at `chooseIndex_`.
    std::shared_ptr<Mail> curData_;
    std::size_t chooseIndex_ = 0;
    std::int64_t rewardTime_ = 0; ///< Seconds left to claim the selected mail's attachment.
    bool isAllLq_ = false;        ///< The last claim was of all attachments.
    std::optional<std::string> whatsAppLink_;
    ListView* list_ = nullptr;
    Node* detail_ = nullptr;
    Widget* claimButton_ = nullptr;
};

} // namespace zandrel
