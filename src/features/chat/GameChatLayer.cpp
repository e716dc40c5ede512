/*
 * Keeps the quick phrases and the table's chat record, and runs the panel that sends phrases and
 * emoji. The record is a singleton which the panel hands to the room session, so messages reach it
 * through the ChatPanel interface and each new entry raises an event. A tap in either list goes to
 * a send method, which hides the panel and passes the choice to the net frame. Leaving the scene
 * empties the record but keeps the phrases.
 */
#include "features/chat/GameChatLayer.h"

#include "account/GlobalUserItem.h"
#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Label.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Settings.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/GameFrameEngine.h"

#include <cmath>

#include <fmt/format.h>

namespace zandrel {

namespace {

constexpr double antiCheatToastSeconds = 3;
constexpr double scaleSeconds = 0.2;
constexpr float hiddenScale = 0.000001F;
// Must agree with the emoji row's layout, whose buttons are looked up as emoj_1 to emoj_3.
constexpr int emojiPerRow = 3;

std::string emojiPicture(int number) {
    return fmt::format("public/emoj/emoj_{}.png", number);
}

} // namespace

// The module's state

void GameChatRecord::loadTextChat() {
    // The old phrases go first, so a missing or malformed file leaves the list empty.
    phrases_.clear();
    const auto text = files().read(phraseFile);
    const auto json = text ? Json::parse(*text) : std::nullopt;
    if (!json || !json->isArray()) {
        log::warn("load text chat error!");
        return;
    }
    for (const Json& phrase : json->items()) {
        // An item that is not text becomes an empty phrase, which keeps the later ones at their
        // positions in the file.
        phrases_.push_back(phrase.text().value_or(""));
    }
}

// The entry is stored before the event is raised, so a listener finds it at the front of
// chatRecord().
void GameChatRecord::addChatRecord(const ChatRecordEntry& record) {
    record_.push_front(record);
    events().dispatch(gameChatEvent);
}

// The presence of an item index, not its value, marks an emoji, so an index of 0 still counts as
// one. An emoji entry leaves strChat empty, and a text entry leaves nIdx at 0.
void GameChatRecord::addChatRecordWith(const ChatRecord& message) {
    ChatRecordEntry record{.bBrow = message.wItemIndex.has_value(), .szNick = message.szNick};
    if (message.wItemIndex) {
        record.nIdx = *message.wItemIndex;
    } else {
        record.strChat = message.szChatString;
    }
    addChatRecord(record);
}

// Only an exact match counts. The result is a position from 0, the first one if a phrase occurs
// twice.
std::optional<int> GameChatRecord::compareWithText(const std::string& text) const {
    const auto found = std::ranges::find(phrases_, text);
    return found == phrases_.end() ? std::nullopt : std::optional(static_cast<int>(found - phrases_.begin()));
}

// The panel

GameChatLayer::GameChatLayer(GameFrameEngine* netframe, Config config)
    : m_netframe(netframe), m_tabConfig(std::move(config)) {}

// Without a net frame the node pointers stay null, and showGameChat tests background_ for that
// case. The session gets a shared_ptr that owns nothing, because the record is a singleton and
// must not be deleted with the last copy.
void GameChatLayer::ctor() {
    setName("GameChatLayer");
    if (!m_netframe) {
        log::warn("net frame can't be nil");
        setVisible(false);
        return;
    }
    // Making a panel loads the module: from now on the room session keeps the chat record.
    m_netframe->setChatPanel(std::shared_ptr<ChatPanel>(std::shared_ptr<void>(), &GameChatRecord::getInstance()));
    std::string layout = m_tabConfig.csbfile + ".csb";
    // The test looks for the .xml file, while the name given to the loader ends in .csb.
    if (!files().exists(m_tabConfig.csbfile + ".xml")) {
        layout = "public/GameChatLayer.csb";
    }
    auto* root = ExternalFun::loadRootCSB(layout, *this);
    background_ = root->require("chat_bg");
    textRegion_ = root->require("chat_common_region");
    emojiRegion_ = root->require("emoj_region");
    marker_ = root->require("sp_select");
    phraseList_ = root->require<ListView>("lv_phrases");
    emojiList_ = root->require<ListView>("lv_emoji");
    emojiRegion_->setVisible(false);
    textRegion_->require("bg")->setVisible(false);
    emojiRegion_->require("bg")->setVisible(false);

    const auto tagged = [this, root](std::string_view name, int tag) {
        auto* widget = root->require<Widget>(name);
        widget->setTag(tag);
        widget->onClick([this, tag] { onButtonClickedEvent(tag); });
    };
    tagged("text_check", CBT_TEXT);
    tagged("emoj_check", CBT_BROW);
    tagged("Panel_1", TAG_MASK);

    // While shown, the panel takes every touch that begins anywhere on the screen.
    setTouchListener({.began = [this](const Touch&) { return isVisible(); }});
    setVisible(false);
    showTab(CBT_TEXT);
}

void GameChatLayer::onExit() {
    // The record outlives the panel, so without this the lines of one table would still be there
    // at the next.
    GameChatRecord::getInstance().clearChatRecord();
    GameChatPanel::onExit();
}

void GameChatLayer::onButtonClickedEvent(int tag) {
    switch (tag) {
    case CBT_TEXT:
    case CBT_BROW: showTab(tag); break;
    case TAG_MASK: showGameChat(false); break;
    default: break;
    }
}

void GameChatLayer::showTab(int tag) {
    m_nSelect = tag;
    const bool text = tag == CBT_TEXT;
    auto* textTab = static_cast<Widget*>(background_->find("text_check"));
    auto* emojiTab = static_cast<Widget*>(background_->find("emoj_check"));
    textTab->setSelected(text);
    emojiTab->setSelected(!text);
    // The marker points down at the tab that is current, mirrored for the second.
    const Node* current = text ? textTab : emojiTab;
    // The tab's world position is converted into the space of the marker's parent, so the two need
    // not share a parent.
    marker_->setPositionX(marker_->parent()->toLocal(current->worldPosition()).x);
    static_cast<Sprite*>(marker_)->setFlipX(!text);
    textRegion_->setVisible(text);
    emojiRegion_->setVisible(!text);
    if (text) {
        reloadPhrases();
    } else {
        reloadEmoji();
    }
}

void GameChatLayer::reloadPhrases() {
    phraseList_->removeAllItems();
    // The dividing line is shown only if the configured picture can be found.
    const bool hasLine = pictures().find(m_tabConfig.szItemFrameName) != nullptr;
    for (const std::string& phrase : GameChatRecord::getInstance().textChatConfig()) {
        auto* row = phraseList_->addItem();
        row->require<Label>("txt_chat")->setText(phrase);
        row->require("img_line")->setVisible(hasLine);
        // The phrase is captured by value, so the row does not depend on the phrase list, which
        // loadTextChat can clear.
        row->onClick([this, phrase] {
            if (m_nSelect == CBT_TEXT) {
                sendTextChat(phrase);
            }
        });
    }
}

void GameChatLayer::reloadEmoji() {
    emojiList_->removeAllItems();
    // Rounds up, so that a part-filled last row still gets an item: 18 emoji make (18 + 2) / 3 = 6
    // rows, and 19 would make 7.
    const int rows = (GameChatRecord::NUM_EMOJ + emojiPerRow - 1) / emojiPerRow;
    for (int row = 0; row < rows; ++row) {
        auto* item = emojiList_->addItem();
        for (int column = 1; column <= emojiPerRow; ++column) {
            // Emoji are numbered from 1: row 2, column 3 gives 2 * 3 + 3 = 9.
            const int number = row * emojiPerRow + column;
            auto* button = item->require<Widget>(fmt::format("emoj_{}", column));
            if (number > GameChatRecord::NUM_EMOJ || !pictures().find(emojiPicture(number))) {
                // A missing picture leaves its place empty.
                button->setOpacity(0);
                button->setTouchEnabled(false);
                continue;
            }
            button->require<Sprite>("img")->setPicture(emojiPicture(number));
            // A drag that starts on an emoji scrolls the grid.
            button->setSwallowsTouches(false);
            button->onClick([this, button, number] {
                const Touch& touch = button->touch();
                // Tells a tap from a scroll, on each axis by itself: a touch that moves 20 across
                // and 25 up still sends, while 31 on either axis does not.
                if (std::abs(touch.location.x - touch.start.x) <= tapSlop &&
                    std::abs(touch.location.y - touch.start.y) <= tapSlop && isTouchBrowEnable()) {
                    sendBrowChat(number);
                }
            });
        }
    }
}

void GameChatLayer::showGameChat(bool show) {
    if (roomLookup().isAntiCheat()) {
        showToast("防作弊房间禁止聊天", antiCheatToastSeconds);
        return;
    }
    if (!background_) {
        return;
    }
    if (settings().platform != Platform::Android) {
        setVisible(show);
        return;
    }
    // A closing animation ends by hiding the panel. Left running, it would hide a panel that has
    // just been opened again.
    background_->stopAllActions();
    if (show) {
        setVisible(true);
        background_->setScale(hiddenScale);
        background_->runAction(act::scaleTo(scaleSeconds, 1));
    } else {
        // The panel stays visible until the shrinking ends, so isShown() remains true and touches
        // are still taken for those 0.2 seconds.
        background_->runAction(
            act::sequence({act::scaleTo(scaleSeconds, hiddenScale), act::call([this] { setVisible(false); })}));
    }
}

// Hides the panel at once, without the closing animation, and does so even if the session refuses
// the text. The refusal comes back in message; with no net frame the result is unsent with an
// empty message.
GameChatLayer::Sent GameChatLayer::sendTextChat(const std::string& text) {
    if (!m_netframe) {
        return {};
    }
    setVisible(false);
    const auto result = m_netframe->sendTextChat(text);
    return {result.sent, result.refusal};
}

// The index is the emoji's number from 1, sent as 16 bits. No reason comes with a failure, so
// message stays empty.
GameChatLayer::Sent GameChatLayer::sendBrowChat(int index) {
    if (!m_netframe) {
        return {};
    }
    setVisible(false);
    return {m_netframe->sendBrowChat(static_cast<std::uint16_t>(index)), {}};
}

} // namespace zandrel
