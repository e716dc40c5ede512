// Packets of the chat server into a client on the friends screen, with a friend's chat open, and among them what the
// player does there: searches, friend requests and their answers, deletions, lines, invitations, shares, trumpets,
// nearby players, match counts and histories, notices read and deleted, and the link dropped and made again. An
// action's requests go to the sandbox, whose answers come back as the server's packets.
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Stage.h"
#include "features/friends/FriendMgr.h"
#include "features/friends/FriendQueryDialog.h"
#include "foundation/Settings.h"
#include "protocol/CMD_ChatServer.h"
#include "protocol/Codec.h"
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

#include <array>

namespace {

using namespace zandrel;
using namespace zandrel::CMD_ChatServer;

/// How long the client handles an action and what the sandbox answers at once.
constexpr double handlingSeconds = 0.2;

/// The rest of an action's input, read as the action needs it; zeros once it runs out.
class Reader {
public:
    explicit Reader(ByteView bytes) : bytes_(bytes) {}

    std::uint8_t byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    std::uint32_t number() { return word() | static_cast<std::uint32_t>(word()) << 16; }
    bool flag() { return byte() % 2 == 1; }
    /// A length byte, then as many bytes as there are of it: not always UTF-8, nor as short as the field.
    std::string text() {
        const std::size_t length = std::min<std::size_t>(byte(), bytes_.size() - at_);
        std::string read(asText(bytes_.subspan(at_, length)));
        at_ += length;
        return read;
    }
    /// A friend of the list by its place, the player, or any id.
    std::uint32_t peer() {
        const std::uint8_t which = byte();
        const auto& friends = friendMgr().getFriendList();
        if (which < 0x80 && !friends.empty()) {
            return friends[which % friends.size()].dwUserID;
        }
        return which < 0xC0 ? loginState().tabAccountInfo.dwUserID : number();
    }
    /// A stored notice by its place, or any id.
    std::int64_t notice() {
        const std::uint8_t which = byte();
        const auto& notices = friendMgr().getFriendNotify();
        if (which < 0x80 && !notices.empty()) {
            return notices[which % notices.size()]["notifyId"].integer().value_or(0);
        }
        return static_cast<std::int32_t>(number());
    }

private:
    ByteView bytes_;
    std::size_t at_ = 0;
};

std::uint32_t self() {
    return loginState().tabAccountInfo.dwUserID;
}

/// The server's packet, as the chat server would send it.
void receive(const OutPutStream& packet) {
    InputStream in(packet.build());
    friendMgr().onSocketEvent(in);
}

/// Answers the invitation that the chat put up. The notice of a login elsewhere is left standing: any answer to it
/// takes the player back to the login, after which only a fresh client would do, at the cost of hundreds of inputs.
void answerInvitation(drive::Driver& driver, bool confirmed) {
    Node* scene = driver.stage().runningScene();
    if (!scene) {
        return;
    }
    FriendQueryDialog* invitation = nullptr;
    scene->forEachNode([&](Node& node) {
        if (auto* shown = dynamic_cast<FriendQueryDialog*>(&node); shown && !shown->isDismissing() && !invitation) {
            invitation = shown;
        }
    });
    if (invitation) {
        invitation->onButtonClickedEvent(confirmed ? FriendQueryDialog::BT_CONFIRM : FriendQueryDialog::BT_CANCEL);
    }
}

using Act = void (*)(drive::Driver&, Reader&);

/// Each as the friend screens do it, with what the input gives for its fields.
const auto actions = std::to_array<Act>({
    // Search for a player by id.
    [](drive::Driver&, Reader& in) { friendMgr().sendSearchFriend(in.peer()); },
    // Ask to be friends.
    [](drive::Driver&, Reader& in) {
        const auto friendId = in.peer();
        friendMgr().sendAddFriend({self(), friendId, in.byte()}, [](bool) {});
    },
    // Answer a request, taking or refusing it.
    [](drive::Driver&, Reader& in) {
        const auto asker = in.peer();
        const auto notice = in.notice();
        friendMgr().sendRespondFriend({self(), asker, in.byte(), in.byte(), in.flag()}, notice);
    },
    // Delete a friend, on the server and then in the list, as the friend's menu does.
    [](drive::Driver&, Reader& in) {
        const auto friendId = in.peer();
        const auto& friends = friendMgr().getFriendList();
        const auto place = std::ranges::find(friends, friendId, &tagClientFriendInfo::dwUserID) - friends.begin();
        if (friendMgr().sendDeleteFriend(friendId, in.byte())) {
            friendMgr().deleteFriend(static_cast<std::size_t>(place));
        }
    },
    // Invite to the table that the player sits at.
    [](drive::Driver&, Reader& in) {
        const auto invited = in.peer();
        friendMgr().sendInviteGame({self(), invited, in.word(), in.word(), in.word(), in.text()});
    },
    // Invite to a private room.
    [](drive::Driver&, Reader& in) {
        const auto invited = in.peer();
        const auto kind = in.word();
        friendMgr().sendInvitePrivateGame({self(), invited, kind, in.number(), in.word(), in.text()});
    },
    // Open a notice, which marks it read, or delete it.
    [](drive::Driver&, Reader& in) { friendMgr().markFriendNotifyRead(in.notice()); },
    [](drive::Driver&, Reader& in) { friendMgr().deleteFriendNotify(in.notice()); },
    // Send a line.
    [](drive::Driver&, Reader& in) {
        CMD_GC_UserChat line{.dwSenderID = self(), .dwTargetUserID = in.peer(), .dwFontColor = in.number()};
        line.szMessageContent = in.text();
        friendMgr().sendMessageFriend(line);
    },
    // A system message kept in the player's own chat, and that chat read back.
    [](drive::Driver&, Reader& in) {
        const auto parsed = Json::parse(in.text());
        friendMgr().insertSystemMsg(parsed.value_or(Json::object({{"szString", in.text()}, {"bSysMsg", true}})));
        static_cast<void>(friendMgr().getUserSystemRecordMsg());
    },
    // Blow the trumpet.
    [](drive::Driver&, Reader& in) {
        CMD_GC_Trumpet_C trumpet{.dwSenderID = self(), .dwFontColor = in.number()};
        trumpet.szNickName = in.text();
        trumpet.szMessageContent = in.text();
        friendMgr().sendTrupmet(trumpet);
    },
    // Look for players nearby: the position goes first, and its notice asks for the players.
    [](drive::Driver&, Reader& in) {
        friendMgr().queryNearUser();
        if (in.flag()) {
            const auto& coordinate = loginState().tabCoordinate;
            friendMgr().sendUpdateCoordinate(coordinate.lo, coordinate.la);
        } else {
            friendMgr().sendQueryNearUser();
        }
    },
    // Ask where a player is.
    [](drive::Driver&, Reader& in) { friendMgr().sendQueryUserLocation(in.peer()); },
    // Share a picture with a friend.
    [](drive::Driver&, Reader& in) {
        CMD_GC_UserShare share{.dwSharedUserID = in.peer()};
        share.szShareImageAddr = in.text();
        share.szMessageContent = in.text();
        friendMgr().sendShareMessage(share, FriendMgr::userFolder() + in.text());
    },
    // A friend shares a picture, from the sandbox or from an address of the input's.
    [](drive::Driver& driver, Reader& in) {
        settings().localSharedPictures = in.flag();
        const auto sender = in.peer();
        const bool sandboxed = in.flag();
        auto address = in.text();
        if (sandboxed) {
            address = driver.sandbox().web().url() + "/faces/" + address;
        }
        receive(makePacket(MDM_GC_USER, SUB_GC_USER_SHARE_NOTIFY, CMD_GC_UserShareNotify{sender, address, in.text()}));
    },
    // Fetch a shared picture again.
    [](drive::Driver& driver, Reader& in) {
        settings().localSharedPictures = in.flag();
        friendMgr().downloadShareImage(in.flag() ? driver.sandbox().web().url() + "/faces/" + in.text() : in.text());
    },
    // The match screens' counts and history.
    [](drive::Driver&, Reader&) { friendMgr().sendMatchPlayerCount(); },
    [](drive::Driver&, Reader&) { friendMgr().sendMyMatchHistory(); },
    // The friend screens' wait overlay, shown and taken away.
    [](drive::Driver&, Reader&) {
        friendMgr().showPopWait();
        static_cast<void>(friendMgr().isPopWaitShown());
    },
    // The link's patience.
    [](drive::Driver&, Reader& in) { friendMgr().setWaitTime(in.word()); },
    // Log out of the chat and in again, as leaving the lobby and coming back does.
    [](drive::Driver&, Reader&) {
        friendMgr().reSetAndDisconnect();
        friendMgr().reSetAndLogin();
    },
    // A screen hands on the notices held for it, and one more.
    [](drive::Driver&, Reader& in) {
        notifyMgr().excuteSleepNotfiy();
        const auto sub = in.word();
        friendMgr().onNotify({.main = MDM_GC_USER, .sub = sub, .name = in.text(), .param = Json::parse(in.text())});
    },
    // The caches that the friend screens read: notices, the unread ones, and a peer's lines.
    [](drive::Driver&, Reader& in) {
        static_cast<void>(friendMgr().getUnReadNotify());
        static_cast<void>(friendMgr().getUserRecordMsg(in.peer()));
    },
    // Answer an invitation.
    [](drive::Driver& driver, Reader& in) { answerInvitation(driver, in.flag()); },
});
// The seeds take each action by its place.
static_assert(actions.size() == fuzz::chatActions);

void takeAction(fuzz::LiveClient& client, std::uint8_t action, ByteView rest) {
    auto& driver = client.driver();
    Reader in(rest);
    try {
        actions[action % actions.size()](driver, in);
        driver.wait(handlingSeconds);
        // The overlay of a nearby query, where no answer took it away, would cover the chat for half a minute.
        friendMgr().dismissPopWait();
    } catch (const drive::CommandError&) {
        client.discard();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto& client = fuzz::clientAt({.steps = "friends/chat.steps",
                                          .rejoin = "friends/open-chat.steps",
                                          .rejoinFrom = "btn_friends",
                                          .server = "chat"});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("chat"));
    if (size >= 2 && data[0] >= fuzz::chatActionMark) {
        takeAction(client, data[1], {data + 2, size - 2});
        return 0;
    }
    client.feedPacket({data, size}, messages);
    return 0;
}
