#pragma once

// Nothing in this build opens this screen: the lobby's support button opens customer service (ServiceLayer), and the
// web page's help button asks for "MessageLayer" by a notice that the lobby's router does not open. What would is
// that router opening popups::MessageLayer for the name.

#include "account/ModifyFrame.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"

namespace zandrel {

class ListView;
class TextInput;
class Widget;

namespace yl::csbName {
/// Another notice screen of the lobby has a layout of the same kind; this one is the messages screen's.
inline constexpr const char* MessageNoticeLayer = "option/MessageNoticeLayer.csb";
} // namespace yl::csbName

/// The older pop-up of messages to and from customer service: a page of messages that open into a dialog and are
/// marked read, and a feedback box.
class MessageLayer final : public PopupLayer {
public:
    using PopupLayer::PopupLayer;

    enum class Tab { Messages = 1, Feedback };

private:
    /// A message of the page shown, and its place on it from 1.
    struct Row {
        tagShortMessage message;
        int position = 0;
    };

    void ctor() override;
    void onTransitionInFinish() override;

    void onNoticeCallBack(const ProfileOutcome& outcome);
    void onPage(const CMD_GP_GetShortMessageResult& page);
    void onChatResult(const CMD_GP_SendKefuChatResult& result);

    void selectPage(Tab tab);
    void showTabLook(Tab tab, bool selected);
    void requestPage();
    void turnPage(int step);
    void addRow(std::size_t index);
    void openMessage(std::size_t index);
    void markRowRead(Widget& cell);
    void freshMainDot();
    void onDoCommit();

    std::shared_ptr<ModifyFrame> session_;
    int currentPage_ = 1;
    int pageCount_ = 0;
    std::vector<Row> rows_;
    std::optional<Tab> selected_;
    ListView* list_ = nullptr;
    TextInput* feedback_ = nullptr;
};

} // namespace zandrel
