#pragma once

#include "engine/core/EventDispatcher.h"
#include "engine/core/Singleton.h"
#include "table/RoomView.h"
#include "table/TableChat.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

class Label;
class ListView;
class Widget;

/// One line of the table's chat record: a text, or an emoji numbered from 1.
struct ChatRecordEntry {
    bool bBrow = false;
    std::string strChat;
    int nIdx = 0;
    std::string szNick;
};

/// Raised, with nothing, whenever the chat record grows.
inline constexpr EventKey<void> gameChatEvent{"gamechat_listener"};

/// What the chat module keeps for the whole process: the quick phrases, read once from "public/chat_text.json", and
/// the table's chat record, newest first. It is the room session's `ChatPanel` once a panel has been made.
class GameChatRecord : public Singleton<GameChatRecord>, public ChatPanel {
public:
    static constexpr int NUM_EMOJ = 18;
    static constexpr const char* phraseFile = "public/chat_text.json";

    GameChatRecord() { loadTextChat(); }

    static ChatRecordEntry getRecordConfig() { return {}; }
    void loadTextChat();
    [[nodiscard]] const std::vector<std::string>& textChatConfig() const { return phrases_; }
    void addChatRecord(const ChatRecordEntry& record = getRecordConfig());
    [[nodiscard]] const std::deque<ChatRecordEntry>& chatRecord() const { return record_; }
    void clearChatRecord() { record_.clear(); }

    // ChatPanel
    void addChatRecordWith(const ChatRecord& message) override;
    [[nodiscard]] std::optional<int> compareWithText(const std::string& text) const override;

private:
    std::vector<std::string> phrases_;
    std::deque<ChatRecordEntry> record_;
};

/// What a game may change of the panel's look. A layout that does not exist falls back to the default.
struct GameChatConfig {
    std::string csbfile = "public/GameChatLayer";
    std::string szItemFrameName = "public/public_chatLine.png";
    std::string szItemSelectFrameName = "public/public_chat_txtSelect.png";
};

/// The panel of quick phrases and emoji over a table. Choosing one sends it through the room session, and the panel
/// hides. While shown it takes every touch, so that nothing behind it reacts.
class GameChatLayer : public GameChatPanel {
public:
    enum Tag { CBT_TEXT = 201, CBT_BROW = 202, TAG_MASK = 204 };
    /// How far a touch on an emoji may move and still count as a tap.
    static constexpr float tapSlop = 30;

    using Config = GameChatConfig;

    explicit GameChatLayer(GameFrameEngine* netframe, Config config = {});

    void showGameChat(bool show) override;
    [[nodiscard]] bool isShown() const override { return isVisible(); }
    struct Sent {
        bool sent = false;
        std::string message;
    };
    Sent sendTextChat(const std::string& text);
    Sent sendBrowChat(int index);
    [[nodiscard]] bool isTouchBrowEnable() const { return m_nSelect == CBT_BROW; }
    [[nodiscard]] int currentTab() const { return m_nSelect; }
    void onButtonClickedEvent(int tag);

private:
    void ctor() override;
    void onExit() override;
    void showTab(int tag);
    void reloadPhrases();
    void reloadEmoji();

    GameFrameEngine* m_netframe;
    Config m_tabConfig;
    int m_nSelect = CBT_TEXT;
    Node* background_ = nullptr;
    Node* textRegion_ = nullptr;
    Node* emojiRegion_ = nullptr;
    Node* marker_ = nullptr;
    ListView* phraseList_ = nullptr;
    ListView* emojiList_ = nullptr;
};

} // namespace zandrel
