/*
 * Fills a list view with chat rows cloned from templates in the panel, and ends it with a prompt
 * of category buttons. show rebuilds the list from the loaded messages and adds the prompt through
 * addPrompt. A tap there goes to choose, which adds two local rows and passes the category to the
 * owner's callback. The panel must outlive this object, which keeps references to it and to its
 * list.
 */
#include "features/service/ChatList.h"

#include "account/ModifyFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Template.h"
#include "engine/widgets/Texts.h"
#include "foundation/Language.h"
#include "foundation/PlainText.h"
#include "presentation/Buttons.h"
#include "ui/Choice.h"
#include "ui/avatar/HeadSprite.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

// Categories are numbered from 1 without gaps, so the last one is also their count.
constexpr int categoryCount = ModifyFrame::CHAT_OTHER;

Button& categoryButton(Node& prompt, int category) {
    return *prompt.require<Button>(fmt::format("btn{}", category));
}

} // namespace

ChatList::ChatList(Node& panel, std::function<void(int)> onCategory)
    : panel_(panel), list_(*panel.require<ListView>("lv_task")), onCategory_(std::move(onCategory)) {}

void ChatList::show(const std::vector<tagShortMessage>& newestFirst) {
    list_.removeAllItems();
    // The newest message comes first in the input but belongs at the bottom, so the walk goes
    // backwards.
    for (auto message = newestFirst.rbegin(); message != newestFirst.rend(); ++message) {
        // A source of 0 marks a line of the player; any other value gets the service row. The time
        // label is filled and shown here alone, so the rows that choose adds do not set one.
        Node& time = *addMessage(message->iSource == 0, message->szContent).require("txt_time");
        setText(time, secondText(message->lastPostDate));
        time.setVisible(true);
    }
    addPrompt();
    list_.scrollToEnd();
}

Widget& ChatList::addRow(std::string_view model) {
    return *list_.addItem(cloneNode(*panel_.childByName(model)));
}

Widget& ChatList::addMessage(bool fromPlayer, std::string text) {
    Widget& row = addRow(fromPlayer ? "item_player" : "item_sys");
    setText(*row.require("txt_content"), std::move(text));
    if (fromPlayer) {
        HeadSprite::createIn(*row.require("img_avatar"), HeadInfo::of(loginState().tabAccountInfo))
            ->enableHeadFrame(true);
    }
    return row;
}

void ChatList::addPrompt() {
    Widget& prompt = addRow("item_sys_tip");
    for (int category = 1; category <= categoryCount; ++category) {
        // The handler keeps a reference to the prompt row, which holds for as long as the row is
        // in the list. show drops the row together with its buttons.
        bindButton(categoryButton(prompt, category), [this, &prompt, category] { choose(prompt, category); });
    }
}

void ChatList::choose(Node& prompt, int category) {
    for (int each = 1; each <= categoryCount; ++each) {
        // Disables the other categories, so this prompt cannot switch to a different one
        // afterwards.
        categoryButton(prompt, each).setEnabled(each == category);
    }
    markChosen(categoryButton(prompt, category), true);
    // These two rows exist only in the list: nothing is sent for them, and the next show removes
    // them.
    addMessage(true, categoryButton(prompt, category).title());
    addMessage(false, tr("Please describe your problem in detail"));
    onCategory_(category);
    // The new rows need their place before the scroll, or the end it goes to could leave them out.
    panel_.require<Widget>("content")->layoutNow();
    list_.scrollToEnd();
}

} // namespace zandrel
