#pragma once

#include "account/ModifyFrame.h"
#include "features/service/ChatList.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

/// Customer service: frequently asked questions, a chat with the staff, and a link to the support page.
class ServiceLayer : public TransitionLayer {
public:
    /// Numbered as the tabs stand in the layout, which need not have all of them.
    enum class Tab { Faq = 1, Chat, SupportPage, ChatAsLoaded };

    using TransitionLayer::TransitionLayer;

    void updateTabSelect(Tab tab);
    /// Loads the chat.
    void onRefreshInfo() override;

private:
    void ctor() override;
    void onTransitionOutFinish() override { finishRemoval(); }

    void bindTabs();
    void bindQuestions();
    void close();
    void onClickFaq(int number);
    void showPanel(bool chat);
    void askForSupportPage();
    void openSupportPage();
    void onDoCommit();
    void onNoticeCallBack(const ProfileOutcome& outcome);
    void onChatResult(const CMD_GP_SendKefuChatResult& result);

    std::shared_ptr<ModifyFrame> modifyFrame_;
    std::optional<ChatList> chat_;
    int feedbackType_ = ModifyFrame::CHAT_OTHER;
    std::optional<std::string> supportUrl_;
};

} // namespace zandrel
