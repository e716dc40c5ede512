/*
 * Gives table tests a game that writes down what the session tells it, and a fixture that connects
 * it to the lobby. The lobby calls makeGame when a table opens; the fixture keeps the same game
 * and reads its notes through takeCalls, while client notices are gathered separately.
 */
#pragma once

#include "foundation/Notify.h"
#include "tests/support/RoomTest.h"

#include <fmt/format.h>

namespace zandrel {

/// A game with the base's behaviour, which notes what reaches it.
class PlainGame : public GameModel {
public:
    using GameModel::GameModel;
    using GameModel::setGameStatus;

    std::vector<std::string> calls;
    // Empty by default, and an empty optional equals no number, so the clock runs on unless a test
    // sets a second.
    std::optional<int> stopClockAt;

    void OnResetGameEngine() override {
        // The base does its own reset first, so the note is added to a game already reset.
        GameModel::OnResetGameEngine();
        calls.emplace_back("reset");
    }
    void onEventGameScene(std::uint16_t status, InputStream&) override {
        calls.push_back(fmt::format("scene {}", status));
    }
    void onSystemMessage(std::uint16_t type, const std::string&) override {
        calls.push_back(fmt::format("system {}", type));
    }
    void onUserChat(const ChatRecord& chat, std::uint16_t chair) override {
        calls.push_back(fmt::format("{} at {}: {}", chat.szNick, chair, chat.szChatString));
    }
    void onEventUserPropAction(std::uint32_t from, std::uint32_t to, int prop) override {
        calls.push_back(fmt::format("prop {} from {} to {}", prop, from, to));
    }

private:
    // Reads the nickname straight from shown, so a seat that has just emptied must still come with
    // its user.
    void OnUpdateUser(int seat, const UserItem* shown) override {
        calls.push_back(fmt::format("seat {} {}", seat, shown->szNickName));
    }
    void onUserVoiceStart(const UserItem&, const std::string& path) override { calls.push_back("start " + path); }
    void onUserVoiceEnded(const UserItem&, const std::string& path) override { calls.push_back("end " + path); }
    bool OnEventGameClockInfo(std::uint16_t, int seconds, int) override {
        calls.push_back(fmt::format("tick {}", seconds));
        return seconds == stopClockAt;
    }
};

class TableTest : public RoomTest {
protected:
    TableTest() {
        // Stores the new game and returns it, so the test and the lobby share one object.
        lobby->makeGame = [this] { return game = create<PlainGame>(session.get(), lobby); };
        listening_ = listenClientNotify([this](const ClientNotify& notice) { notices.push_back(notice); });
    }

    void sitDown(std::uint16_t chairs = 6) {
        RoomTest::sitDown(chairs);
        // Drops the notes made while sitting down.
        takeCalls();
    }
    // Needs a game, so a table must have been opened before.
    Calls takeCalls() { return std::exchange(game->calls, {}); }

    std::shared_ptr<PlainGame> game;
    std::vector<ClientNotify> notices;

private:
    Subscription listening_;
};

} // namespace zandrel
