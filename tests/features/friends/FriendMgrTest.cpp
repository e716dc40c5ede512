/*
 * Exercises the friend client and the parts it works with: its held file writes, the notice
 * registry and its question dialog. FriendMgrTest talks to the sandbox's chat server over a link,
 * and its tests read the server's journal to see what arrived. FriendReplies hands packets
 * straight to onSocketEvent, so lengths and link states can be chosen freely. The remaining
 * fixtures use FriendFiles, NotifyMgr and FriendQueryDialog on their own. Links, held writes and
 * animations move on while a test steps, so an effect is checked after step or stepUntil.
 * friendMgr(), notifyMgr() and loginState() are reached globally, so a test and the client see the
 * same state.
 */
#include "features/friends/FriendMgr.h"
#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "engine/io/Files.h"
#include "engine/scene/Label.h"
#include "engine/scene/Pictures.h"
#include "features/friends/FriendQueryDialog.h"
#include "foundation/Language.h"
#include "foundation/Servers.h"
#include "foundation/ZOrders.h"
#include "net/ClientSocket.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Codec.h"
#include "protocol/LogonRecords.h"
#include "sandbox/chat/ChatServer.h"
#include "tests/support/FullDisk.h"
#include "tests/support/LoginTest.h"
#include "tests/support/ScriptedHost.h"
#include "ui/QueryDialog.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The friend client against the sandbox's chat server, with a logged-in player.
class FriendMgrTest : public LoginTest {
protected:
    void SetUp() override {
        host = ScriptedHost::attach();
        logIn();
    }

    static FriendMgr& friends() { return friendMgr(); }
    sandbox::ChatServer& chatServer() { return server.get<sandbox::ChatServer>(); }
    std::uint32_t me() const { return loginState().tabAccountInfo.dwUserID; }
    std::size_t sent(std::string_view name) { return server.journal().count("chat " + std::string(name)); }
    // A filled friend list is the sign that the logon is through, so this needs a player with at
    // least one friend. A failed ASSERT leaves just this helper; the calling test goes on.
    void logInToChat() {
        friends().reSetAndLogin();
        ASSERT_TRUE(stepUntil([] { return !friends().getFriendList().empty(); }));
    }
    // Gives an empty string while no toast is shown, so it can be polled from stepUntil.
    static std::string toast() {
        Node* shown = scene().childByName("toast_bg");
        return shown ? shown->require<Label>("toast_lab")->text() : "";
    }
    /// What the disk holds once the held writes are due.
    std::optional<Json> readJson(const std::string& name) {
        step(FriendFiles::holdSeconds);
        const auto text = readFile(Path(FriendMgr::userFolder() + name));
        return text ? Json::parse(*text) : std::nullopt;
    }

    std::shared_ptr<ScriptedHost> host;
};

TEST_F(FriendMgrTest, LogsInListsFriendsOnlineFirstAndSendsTheUnknownPosition) {
    // Has to run before the logon, since the friend list arrives with it.
    server.run("chat friends 2");
    logInToChat();
    EXPECT_EQ(sent("SUB_GC_MB_LOGON_USERID"), 1U);
    EXPECT_EQ(friends().linkState(), FriendLink::Online);
    const auto& list = friends().getFriendList();
    ASSERT_EQ(list.size(), 5U);
    std::vector<int> statuses;
    for (const auto& one : list) {
        statuses.push_back(one.cbMainStatus);
    }
    EXPECT_THAT(statuses, ElementsAre(1, 1, 0, 0, 0));
    // With no position known the client sends 360 for both values, which lies outside the range of
    // real longitudes and latitudes and so cannot be mistaken for a place.
    ASSERT_TRUE(stepUntil([&] { return sent("SUB_GC_UPDATE_COORDINATE") == 1; }));
    EXPECT_THAT(server.journal().find("chat SUB_GC_UPDATE_COORDINATE").at(0),
                testing::AllOf(testing::HasSubstr("dLongitude:360"), testing::HasSubstr("dLatitude:360")));
    EXPECT_TRUE(stepUntil([] { return loginState().bUpdateCoordinate; })) << "confirmed by the server's notice";

    // The same list pushed again leaves one entry a friend.
    const auto again = makePacket(MDM_GC_LOGON, SUB_S_USER_FRIEND,
                                  CMD_GC_UserFriendList{1, {{.dwUserID = list.back().dwUserID, .cbMainStatus = 1}}});
    InputStream in(again.build());
    friends().onSocketEvent(in);
    EXPECT_EQ(friends().getFriendList().size(), 5U);
    EXPECT_EQ(friends().getFriendList().at(2).cbMainStatus, 1) << "a friend who came online moves up, stably";
}

TEST_F(FriendMgrTest, SixClosesInARowLeaveItWithoutASocketAndRequestsWaitInTheCache) {
    int attempts = 0;
    const auto named = std::ranges::find(server.servers(), "chat", [](const auto& one) { return one->name(); });
    ASSERT_NE(named, server.servers().end());
    // Closing the link as soon as it opens uses up the attempts: the first one and the five
    // automatic reconnects after it make six. Then the client gives up and reports Unreachable.
    const auto counting = (*named)->onOpened.connect([&](sandbox::Link& link) {
        ++attempts;
        link.close();
    });
    friends().reSetAndLogin();
    step(3);
    EXPECT_EQ(attempts, 6);
    EXPECT_FALSE(friends().isConnected());
    EXPECT_EQ(friends().linkState(), FriendLink::Unreachable);
    // The false says that the request did not go out now, not that it is lost: it waits in
    // sendCache until there is a link.
    EXPECT_FALSE(friends().sendTrupmet({.szMessageContent = "hello"}));
    EXPECT_EQ(friends().sendCache().size(), 1U);
}

TEST_F(FriendMgrTest, ACachedRequestGoesOutAfterTheNextPacketThatArrives) {
    // With the link down the trumpet goes into the cache, and the login that follows has to leave
    // the cache alone. An arriving packet, not the opening of the link, sets off the flush.
    friends().reSetAndDisconnect();
    EXPECT_FALSE(friends().sendTrupmet({.szMessageContent = "hello"}));
    // The count is already 0 when the server confirms the trumpet, so taking one off must stop at
    // 0.
    loginState().nLargeTrumpetCount = 0;
    logInToChat();
    EXPECT_TRUE(stepUntil([&] { return sent("SUB_GC_TRUMPET") == 1; }));
    EXPECT_THAT(friends().sendCache(), IsEmpty());
    EXPECT_TRUE(stepUntil([] { return toast() == "喇叭发送成功！"; }));
    EXPECT_EQ(loginState().nLargeTrumpetCount, 0) << "never below 0";
}

TEST_F(FriendMgrTest, EachRefusalOfAFlushUsesOneReconnectAndKeepsItsPacket) {
    friends().reSetAndDisconnect();
    friends().sendTrupmet({.szMessageContent = "one"});
    friends().sendDeleteFriend(77, 0);
    ASSERT_EQ(friends().sendCache().size(), 2U);
    // Starts with a full budget of reconnects and keeps the two cached requests. The link is still
    // coming up when the packet below is handed in.
    friends().reSetAndLogin();
    // A packet that arrives before the new link is up: both sends of the flush are refused.
    const auto push = makePacket(MDM_GC_USER, SUB_GC_MODIFY_FRIEND_NOTIFY, CMD_GC_ECHO{});
    InputStream in(push.build());
    friends().onSocketEvent(in);
    // The flush tries both requests, and each refusal costs one reconnect, hence the budget less
    // 2. Both requests are back in the cache afterwards, and the new link is not dropped.
    EXPECT_EQ(friends().autoLoginCount(), FriendMgr::autoLoginBudget - 2);
    EXPECT_EQ(friends().sendCache().size(), 2U);
    EXPECT_TRUE(friends().isConnected());
    EXPECT_TRUE(stepUntil([&] { return sent("SUB_GC_TRUMPET") == 1 && sent("SUB_GC_DELETE_FRIEND") == 1; }))
        << "they go out after the first packet of the link that came up";
}

TEST_F(FriendMgrTest, ARepeatedRequestIsOneUnreadNoticeAndAnsweringMarksItRead) {
    logInToChat();
    // The second request of the same player merges into the first, so three requests make two
    // notices.
    server.run("chat apply 2");
    server.run("chat apply 2");
    server.run("chat apply 3");
    step(0.5);
    const auto unread = friends().getUnReadNotify();
    ASSERT_EQ(unread.size(), 2U);
    const auto stored = readJson(FriendMgr::noticeFile);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2U);
    // Notices are answered and deleted by id. These two arrive almost together, so an id made from
    // the time alone would be the same for both, and answering one could mark the other.
    const auto firstId = (*stored)[0]["notifyId"].integer();
    const auto secondId = (*stored)[1]["notifyId"].integer();
    EXPECT_NE(firstId, secondId) << "notices of one second have ids of their own";

    const auto requester = static_cast<std::uint32_t>((*stored)[0]["notify"]["dwRequestID"].integer().value_or(0));
    // The notice id goes along with the answer, so the client can mark that notice as read. It
    // stays in the list and the file with bRead set and merely leaves the unread ones.
    ASSERT_TRUE(friends().sendRespondFriend({.dwUserID = me(), .dwRequestID = requester, .bAccepted = true}, *firstId));
    EXPECT_TRUE(stepUntil([&] { return sent("SUB_GC_RESPOND_FRIEND") == 1; }));
    EXPECT_EQ(friends().getUnReadNotify().size(), 1U);
    EXPECT_EQ((*readJson(FriendMgr::noticeFile))[0]["bRead"].boolean(), true);

    // Answer notices carry only a text: two alike are both kept.
    friends().insertFriendNotify(FriendNotifyType::Respond, Json("A 同意了您的好友申请"));
    friends().insertFriendNotify(FriendNotifyType::Respond, Json("A 同意了您的好友申请"));
    EXPECT_EQ(friends().getUnReadNotify().size(), 3U);
    // Four notices are stored by now: one read request, one unread request and two answers.
    // Deleting the second request leaves three, and the unknown id 12345 changes nothing.
    friends().deleteFriendNotify(*secondId);
    friends().deleteFriendNotify(12345);
    EXPECT_EQ(readJson(FriendMgr::noticeFile)->size(), 3U);
}

TEST_F(FriendMgrTest, AChatKeepsTheNewestTwentyLinesAcrossARestart) {
    logInToChat();
    const auto peer = friends().getFriendList().front().dwUserID;
    for (int line = 1; line <= 21; ++line) {
        ASSERT_TRUE(friends().sendMessageFriend(
            {.dwSenderID = me(), .dwTargetUserID = peer, .szMessageContent = fmt::format("line {}", line)}));
    }
    friends().reSetAndLogin();
    const auto& lines = friends().getUserRecordMsg(peer);
    ASSERT_EQ(lines.size(), 20U);
    EXPECT_EQ(lines.front()["szMessageContent"].text(), "line 2");
    EXPECT_EQ(lines.back()["dwSenderID"].integer(), me());
    EXPECT_TRUE(
        stepUntil([&] { return friends().getUserRecordMsg(peer).size() == 20 && sent("SUB_GC_USER_CHAT") == 21; }));
    EXPECT_TRUE(stepUntil([&] { return server.journal().count("chat SUB_GC_USER_CHAT_NOTIFY", Sender::Server) >= 1; }))
        << "a friend of the sandbox answers";
}

TEST_F(FriendMgrTest, ABurstOfLinesIsWrittenOnceWithinASecondAndWholeOnTheBackgroundOrTheEnd) {
    logInToChat();
    const auto peer = friends().getFriendList().front().dwUserID;
    const Path file(fmt::format("{}{}.vt", FriendMgr::userFolder(), peer));
    // Takes the text of a chat file and gives its last line, which shows how recent the file is.
    const auto lineOf = [](const std::string& text) { return Json::parse(text)->items().back()["szMessageContent"]; };
    for (int line = 1; line <= 30; ++line) {
        friends().insertUserMsg(peer, me(), peer, fmt::format("line {}", line));
    }
    // Thirty lines in a row leave no file yet, while getUserRecordMsg already shows the newest 20.
    // Readers must therefore ask the client and not the disk, which lags by up to holdSeconds.
    EXPECT_FALSE(isFile(file)) << "held while the burst lasts";
    EXPECT_EQ(friends().getUserRecordMsg(peer).size(), 20U);
    step(FriendFiles::holdSeconds);
    ASSERT_TRUE(isFile(file));
    EXPECT_EQ(Json::parse(*readFile(file))->size(), 20U);
    EXPECT_EQ(lineOf(*readFile(file)).text(), "line 30");

    friends().insertUserMsg(peer, peer, me(), "before the background");
    // The new line is held like the others. Going to the background writes it at once, with no
    // step in between, since an application in the background may be ended without notice.
    EXPECT_EQ(lineOf(*readFile(file)).text(), "line 30");
    runtime().setInBackground(true);
    EXPECT_EQ(lineOf(*readFile(file)).text(), "before the background");
    runtime().setInBackground(false);

    friends().insertUserMsg(peer, peer, me(), "before the end");
    // A copy, not a reference: destroyInstance ends the client that owns the list, and the copy is
    // compared with what the next client reads from the disk.
    const Json::Array shown = friends().getUserRecordMsg(peer);
    FriendMgr::destroyInstance();
    EXPECT_EQ(lineOf(*readFile(file)).text(), "before the end");
    EXPECT_EQ(friends().getUserRecordMsg(peer), shown) << "a new client reads every line that the last one kept";
}

TEST_F(FriendMgrTest, StrangersWhoWriteLeaveNoChatFile) {
    logInToChat();
    const std::uint32_t friendId = friends().getFriendList().front().dwUserID;
    const auto deliver = [](const OutPutStream& packet) {
        InputStream in(packet.build());
        friends().onSocketEvent(in);
    };
    const auto chatFrom = [&](std::uint32_t sender) {
        deliver(makePacket(MDM_GC_USER, SUB_GC_USER_CHAT_NOTIFY,
                           CMD_GC_UserChat{.dwSenderID = sender, .dwTargetUserID = me(), .szMessageContent = "hi"}));
    };
    // The baseline for the checks below: messages from the strangers 900 to 902 must leave the
    // count alone, and one from a friend must raise it by 1.
    const std::size_t held = notifyMgr().heldCount();
    for (std::uint32_t stranger = 900; stranger < 903; ++stranger) {
        chatFrom(stranger);
        deliver(makePacket(MDM_GC_USER, SUB_GC_USER_SHARE_NOTIFY,
                           CMD_GC_UserShareNotify{stranger, "http://127.0.0.1:1/a.png", "look"}));
    }
    EXPECT_EQ(notifyMgr().heldCount(), held) << "logged and ignored";
    chatFrom(friendId);
    EXPECT_EQ(notifyMgr().heldCount(), held + 1);
    // Invitations are exempt from the friend check: 903 is no friend either, yet the dialog opens.
    deliver(makePacket(MDM_GC_USER, SUB_GC_INVITE_GAME_NOTIFY, CMD_GC_InviteGameNotify{903, 57, 1, 2, "play"}));
    EXPECT_TRUE(std::ranges::any_of(scene().children(), [](const Node* child) {
        return dynamic_cast<const FriendQueryDialog*>(child);
    })) << "an invitation still shows whoever sends it";
    step(FriendFiles::holdSeconds);
    // The friend's chat is the one file in the folder. Six messages from strangers created none,
    // so unknown senders cannot fill the disk with files.
    EXPECT_THAT(listFiles(Path(FriendMgr::userFolder())), ElementsAre(fmt::format("{}.vt", friendId)));
}

TEST_F(FriendMgrTest, ASharedPictureComesOnlyFromTheWebAndWithinBounds) {
    logInToChat();
    const std::uint32_t friendId = friends().getFriendList().front().dwUserID;
    int served = 0;
    server.web().route("/pic.png", [&](const auto&) {
        ++served;
        return ServedReply{.body = "png", .contentType = "image/png"};
    });
    server.web().route("/huge.png", [&](const auto&) {
        ++served;
        return ServedReply{.body = std::string(6 << 20, 'x'), .contentType = "image/png"};
    });
    // Returns the path that the newest chat line names. The line is added when the message
    // arrives, before the download is settled, so the path may belong to a file that never
    // appears.
    const auto share = [&](const std::string& path) {
        const auto packet = makePacket(MDM_GC_USER, SUB_GC_USER_SHARE_NOTIFY,
                                       CMD_GC_UserShareNotify{friendId, server.web().url() + path, "look"});
        InputStream in(packet.build());
        friends().onSocketEvent(in);
        return Path(friends().getUserRecordMsg(friendId).back()["szMessageContent"].text().value_or(""));
    };

    share("/pic.png");
    // The address points to this machine, so the client refuses it without asking the server, and
    // served stays 0. The setting turned on below lifts this so that the size limit can be tested.
    EXPECT_TRUE(stepUntil([] { return toast() == tr("friends_picture_refused"); })) << "this machine is not the web";
    EXPECT_EQ(served, 0);

    settings().localSharedPictures = true;
    // The body is 6 * 1048576 = 6291456 bytes, over the limit. The download ends with a toast and
    // leaves no file under the path in the chat.
    const Path huge = share("/huge.png");
    EXPECT_TRUE(stepUntil([] { return toast() == tr("friends_picture_too_large"); }));
    EXPECT_FALSE(isFile(huge));
    const Path small = share("/pic.png");
    EXPECT_TRUE(stepUntil([&] { return isFile(small); }));
    EXPECT_EQ(readFile(small), "png");
    settings().localSharedPictures = false;
}

TEST_F(FriendMgrTest, PruningDeletesOnlyAPictureThatTheClientFetched) {
    const std::uint32_t peer = 424242;
    const std::string own = files().writablePath() + "my_picture.png";
    ASSERT_TRUE(writeFile(Path(own), "png"));
    const std::string fetched = FriendMgr::userFolder() + "share/1_1.png";
    // The folder has to exist before the file can be written, and && keeps that order.
    ASSERT_TRUE(createDirectories(Path(fetched).parent_path()) && writeFile(Path(fetched), "png"));
    // The last argument marks the line as a picture, whose text is then a path. The 20 plain lines
    // that follow push both pictures out of the chat.
    friends().insertUserMsg(peer, me(), peer, own, true);
    friends().insertUserMsg(peer, peer, me(), fetched, true);
    for (int line = 0; line < 20; ++line) {
        friends().insertUserMsg(peer, me(), peer, "x");
    }
    // Pruning in memory is not enough to delete the picture. The chat file must first be written
    // without its name, or a stop in between would leave a line pointing to nothing.
    EXPECT_TRUE(isFile(Path(fetched))) << "the file on the disk still names it";
    step(FriendFiles::holdSeconds);
    EXPECT_TRUE(isFile(Path(own))) << "the sender's own picture stays";
    EXPECT_FALSE(isFile(Path(fetched)));

    // Addresses other than web ones give nullopt. For http and https the call returns the path at
    // once, before anything has arrived, and a name of its own keeps one download from overwriting
    // another.
    EXPECT_EQ(friends().downloadShareImage("file:///etc/passwd"), std::nullopt);
    const auto first = friends().downloadShareImage("http://127.0.0.1:1/a.png");
    const auto second = friends().downloadShareImage("https://127.0.0.1:1/a.png");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second) << "each download has a name of its own";

    // A chat under the player's own id would share its file with the system messages, so such a
    // line is dropped.
    friends().insertUserMsg(me(), me(), me(), "to myself");
    EXPECT_THAT(friends().getUserRecordMsg(me()), IsEmpty()) << "the own id names the system messages' file";
}

TEST_F(FriendMgrTest, AnInvitationToARoomSlidesDownAndCopiesItsNumber) {
    logInToChat();
    server.run("chat invite 1 42");
    // The dialog is added to the scene by the client, so the test looks for it by type among the
    // scene's children.
    FriendQueryDialog* dialog = nullptr;
    ASSERT_TRUE(stepUntil([&] {
        for (Node* child : scene().children()) {
            if (auto* found = dynamic_cast<FriendQueryDialog*>(child)) {
                dialog = found;
            }
        }
        return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->zOrder(), yl::ZORDER::Z_INVITE_DLG);
    EXPECT_THAT(dialog->require<Label>("txt_main")->text(), testing::StartsWith("您的好友 Asha @您一起约战"));
    step(0.4);
    // Confirming twice stands for a hurried double tap. Room 42 is copied as six digits, "000042",
    // and the chat with the friend ends up with one line.
    dialog->onButtonClickedEvent(FriendQueryDialog::BT_CONFIRM);
    dialog->onButtonClickedEvent(FriendQueryDialog::BT_CONFIRM);
    EXPECT_EQ(loginState().szCopyRoomId, "000042");
    EXPECT_EQ(host->clipboard(), "000042");
    EXPECT_EQ(toast(), "房间ID复制成功!");
    ASSERT_EQ(friends().getUserRecordMsg(chatServer().ownPlayers().front()).size(), 1U);
    // The dialog deletes itself once it has slid away, so the raw pointer must not be used after
    // the next step. The weak one turns empty instead.
    const Weak<Node> shown(dialog);
    step(0.5);
    EXPECT_FALSE(shown) << "it has slid away";
}

TEST_F(FriendMgrTest, LoggedInElsewhereAsksOnlyWithALobbyAttached) {
    logInToChat();
    const auto dialogs = [] {
        return std::ranges::count_if(scene().children(),
                                     [](const Node* child) { return dynamic_cast<const QueryDialog*>(child); });
    };
    const auto push = [&] {
        const auto packet = makePacket(MDM_GC_LOGON, SUB_S_LOGON_AFRESH);
        InputStream in(packet.build());
        friends().onSocketEvent(in);
    };
    // Without a scene for the lobby there is nowhere to ask, and the push is passed over quietly.
    // With one, two pushes open two dialogs, as an open one does not hold back the next.
    friends().setClientScene(nullptr);
    push();
    EXPECT_EQ(dialogs(), 0);
    friends().setClientScene(&scene());
    push();
    push();
    EXPECT_EQ(dialogs(), 2) << "each push opens one";
    EXPECT_TRUE(friends().isConnected()) << "the client does not close the link itself";
}

TEST_F(FriendMgrTest, TwoPeopleConnectedAtOnceReachEachOther) {
    logInToChat();
    // The chat takes a logon only for a player whose login is proven: the other logs in as a guest first.
    std::uint32_t other = 0;
    // Both callbacks refer to local variables of this test, among them their own socket, which
    // they need for sending. Those variables have to stay alive while events can still arrive; the
    // sockets are released at the end.
    std::shared_ptr<ClientSocket> login = ClientSocket::createSocket([&](InputStream& event) {
        if (event.getmain() == yl::MAIN_SOCKET_INFO && event.getsub() == yl::SUB_SOCKET_CONNECT) {
            login->sendData(makePacket(MDM_MB_LOGON, SUB_MB_LOGON_VISITOR,
                                       CMD_MB_LogonVisitor{.szMachineID = "the other's machine"}));
        } else if (event.getmain() == MDM_MB_LOGON && event.getsub() == SUB_MB_LOGON_SUCCESS) {
            other = read_netdata<CMD_MB_LogonSuccess>(event).dwUserID;
        }
    });
    login->connectSocket("127.0.0.1", yl::servers().LOGONPORT);
    ASSERT_TRUE(stepUntil([&] { return other != 0; }));
    std::vector<std::string> heard;
    std::shared_ptr<ClientSocket> socket = ClientSocket::createSocket([&](InputStream& event) {
        if (event.getmain() == yl::MAIN_SOCKET_INFO && event.getsub() == yl::SUB_SOCKET_CONNECT) {
            socket->sendData(
                makePacket(MDM_GC_LOGON, SUB_GC_MB_LOGON_USERID, CMD_GC_MB_LogonByUserID{other, "", PHONE_MODE}));
        } else if (event.getmain() == MDM_GC_USER && event.getsub() == SUB_GC_USER_CHAT_NOTIFY) {
            heard.push_back(read_netdata<CMD_GC_UserChat>(event).szMessageContent);
        }
    });
    socket->connectSocket("127.0.0.1", yl::servers().FRIENDPORT);
    // The first logon in the journal is the client's own, the second that of the other player.
    // Before it arrives, the server has no link over which to pass the message on.
    ASSERT_TRUE(stepUntil([&] { return server.journal().count("chat SUB_GC_MB_LOGON_USERID") == 2; }));
    step(0.3);

    ASSERT_TRUE(friends().sendMessageFriend({.dwSenderID = me(), .dwTargetUserID = other, .szMessageContent = "hi"}));
    EXPECT_TRUE(stepUntil([&] { return heard == std::vector<std::string>{"hi"}; }));
    socket->sendData(makePacket(MDM_GC_USER, SUB_GC_APPLYFOR_FRIEND, CMD_GC_ApplyForFriend{other, me(), 0}));
    EXPECT_TRUE(stepUntil([] { return friends().getUnReadNotify().size() == 1; }));
    socket->relaseSocket();
    login->relaseSocket();
}

TEST_F(FriendMgrTest, LoggingOutEmptiesTheClient) {
    logInToChat();
    // Resetting the user record is enough: the client drops its link and its friends by itself, so
    // the next player does not see them.
    user().reSetData();
    EXPECT_FALSE(friends().isConnected());
    EXPECT_THAT(friends().getFriendList(), IsEmpty());
}

class FriendFilesTest : public RuntimeTest {
protected:
    TemporaryFolder temporary;
    // Built from temporary, which is declared above it. Members are initialised in the order of
    // declaration, so the two must not change places.
    const std::string file = (temporary.path() / "1002.vt").string();
};

TEST_F(FriendFilesTest, ListsThatTheDiskRefusesStayHeldUntilItTakesThem) {
    const auto line = [](const char* text) { return Json::object({{"szMessageContent", text}}); };
    const auto texts = [](const std::optional<Json::Array>& list) {
        std::vector<std::string> found;
        for (const Json& one : list.value_or(Json::Array{})) {
            found.push_back(one["szMessageContent"].text().value_or(""));
        }
        return found;
    };
    const auto onDisk = [&] {
        const auto json = Json::parse(readFile(Path(file)).value_or(""));
        return texts(json ? std::optional(json->items()) : std::nullopt);
    };
    FriendFiles files;
    files.write(file, {line("kept")});
    files.flush();
    const std::string picture = file + ".png";
    ASSERT_TRUE(writeFile(Path(picture), "png"));
    {
        // Writes fail for as long as this object lives, which is to the end of the block. The step
        // has to stay inside, or the held write would come due on a disk that takes it.
        const FullDisk full;
        // The third argument names files to delete once this list is on the disk. The write fails,
        // so the picture stays, the list stays held and read() returns it instead of the older one
        // in the file.
        files.write(file, {line("kept"), line("refused")}, {picture});
        step(FriendFiles::holdSeconds);
    }
    EXPECT_TRUE(files.hasHeld());
    EXPECT_TRUE(isFile(Path(picture))) << "released only once a list that does not name it is on the disk";
    EXPECT_THAT(texts(files.read(file)), ElementsAre("kept", "refused")) << "not the older file";
    EXPECT_THAT(onDisk(), ElementsAre("kept")) << "the file stays whole";

    // A list is written as the one read, and one more line.
    auto next = files.read(file).value_or(Json::Array{});
    next.push_back(line("after"));
    // No picture is named this time, yet it is deleted after the write: the release from the
    // refused write carries over to the list that replaces it.
    files.write(file, next);
    step(FriendFiles::holdSeconds);
    EXPECT_FALSE(files.hasHeld());
    EXPECT_THAT(onDisk(), ElementsAre("kept", "refused", "after"));
    EXPECT_FALSE(isFile(Path(picture)));
}

/// Packets handed to the client as its socket would, with no server.
class FriendReplies : public EngineTest {
protected:
    struct Matches : MatchRoom {
        void onSubMatchSignUpCount(const CMD_GS_S_MatchSignUpCount& count) override { counts.push_back(count); }
        void onSubMyMatchHistoryResult(const std::vector<CMD_GC_MyMatchHistoryResult>& list) override {
            history.push_back(list.size());
        }
        std::vector<CMD_GS_S_MatchSignUpCount> counts;
        std::vector<std::size_t> history;
    };

    void SetUp() override {
        // Puts the client into Connecting with a fresh budget, where the tests below expect it to
        // start.
        friendMgr().reSetAndLogin();
        friendMgr().setMatchRoom(&matches);
    }
    // The client outlives the fixture and holds a plain pointer to matches, so it has to let go
    // before the fixture is destroyed.
    void TearDown() override { friendMgr().setMatchRoom(nullptr); }
    // Sends a body of the given length made of zeros, so that nothing but the length can decide
    // whether it is read.
    static void deliver(std::uint16_t main, std::uint16_t sub, std::size_t bytes) {
        OutPutStream packet(main, sub);
        for (std::size_t at = 0; at < bytes; ++at) {
            packet.pushbyte(0);
        }
        InputStream in(packet.build());
        friendMgr().onSocketEvent(in);
    }

    Matches matches;
};

TEST_F(FriendReplies, MatchRecordsAreReadByTheirSizeAndAWrongLengthIsRefused) {
    // The count is accepted in two lengths, 28 and 27 bytes, so both reach the match room.
    deliver(MDM_GC_MATCH, SUB_GC_MY_MATCH_PLAYER_COUNT, 28);
    deliver(MDM_GC_MATCH, SUB_GC_MY_MATCH_PLAYER_COUNT, 27);
    EXPECT_EQ(matches.counts.size(), 2U);
    // A history record takes 357 bytes, so 714 bytes are two records. 358 bytes are no whole
    // number of records, and nothing is passed on. The _F reply adds no entry either, which leaves
    // a single list of size 2.
    deliver(MDM_GC_MATCH, SUB_GC_MY_MATCH_HISTORY_RESULT_T, 2 * 357);
    deliver(MDM_GC_MATCH, SUB_GC_MY_MATCH_HISTORY_RESULT_T, 357 + 1);
    deliver(MDM_GC_MATCH, SUB_GC_MY_MATCH_HISTORY_RESULT_F, 357);
    EXPECT_THAT(matches.history, ElementsAre(2));
    deliver(MDM_GC_LOGON, SUB_S_USER_FRIEND, 2 + 102 + 1);
    EXPECT_THAT(friendMgr().getFriendList(), IsEmpty());
}

TEST_F(FriendReplies, TheLinkTellsWhyItWasGivenUp) {
    const auto status = [](std::uint16_t sub, std::optional<std::uint16_t> code = std::nullopt) {
        OutPutStream packet(yl::MAIN_SOCKET_INFO, sub);
        if (code) {
            packet.pushword(*code);
        }
        InputStream in(packet.build());
        friendMgr().onSocketEvent(in);
    };
    // The loop runs once more than the budget, for the first attempt and the reconnects after it.
    // The state is checked before each failure, which shows that the client still counts as
    // connecting until the last one.
    const auto failEveryAttempt = [&](std::uint16_t sub, std::optional<std::uint16_t> code) {
        for (int attempt = 0; attempt <= FriendMgr::autoLoginBudget; ++attempt) {
            EXPECT_EQ(friendMgr().linkState(), FriendLink::Connecting);
            status(sub, code);
        }
    };
    // The error code of the failures decides the verdict: a timeout code ends in TimedOut, another
    // code in Unreachable.
    failEveryAttempt(yl::SUB_SOCKET_ERROR, yl::SOCKET_ERROR_TIMEOUT);
    EXPECT_EQ(friendMgr().linkState(), FriendLink::TimedOut);

    friendMgr().reSetAndLogin();
    failEveryAttempt(yl::SUB_SOCKET_ERROR, 10061);
    EXPECT_EQ(friendMgr().linkState(), FriendLink::Unreachable);

    friendMgr().reSetAndLogin();
    deliver(MDM_GC_LOGON, SUB_GC_LOGON_FAILURE, 0);
    EXPECT_EQ(friendMgr().linkState(), FriendLink::Refused);
    // A refused logon is followed by closes, which on their own would end in Unreachable. The
    // refusal is the more useful reason for the player, so it must not be overwritten. A new
    // reSetAndLogin clears it.
    for (int attempt = 0; attempt <= FriendMgr::autoLoginBudget; ++attempt) {
        status(yl::SUB_SOCKET_CLOSE);
    }
    EXPECT_EQ(friendMgr().linkState(), FriendLink::Refused) << "the refusal outlasts the closes after it";

    friendMgr().reSetAndLogin();
    // The odd byte at the end makes the list unreadable, which is remembered apart from the list
    // being empty. The 2-byte packet after it is a valid list without friends and clears the mark.
    deliver(MDM_GC_LOGON, SUB_S_USER_FRIEND, 2 + 102 + 1);
    EXPECT_TRUE(friendMgr().isFriendListUnreadable());
    deliver(MDM_GC_LOGON, SUB_S_USER_FRIEND, 2);
    EXPECT_FALSE(friendMgr().isFriendListUnreadable());
    friendMgr().reSetAndDisconnect();
    EXPECT_EQ(friendMgr().linkState(), FriendLink::Off);
}

class NotifyRegistry : public EngineTest {};

TEST_F(NotifyRegistry, RegistrationsPauseHoldAndReplay) {
    auto& registry = notifyMgr();
    std::vector<std::string> heard;
    const auto registration = [&](std::string name, bool pause, bool handles) {
        auto made = NotifyMgr::createNotify(3, 200);
        made.name = std::move(name);
        made.pause = pause;
        // Writes down name and id of what it is offered. The result says whether the message is
        // dealt with; false leaves it unread.
        made.fun = [&heard, handles](const NotifyMessage& message) {
            heard.push_back(fmt::format("{}#{}", message.name, message._id));
            return handles;
        };
        registry.registerNotify(made);
    };
    registration("a", false, true);
    registration("b", false, false);
    registry.excute(3, 201, std::nullopt);
    registry.excute(3, 200, Json(1));
    // An id is used up for each registration that is offered the packet, not for the packet
    // itself, so one packet gives a#0 and b#1.
    EXPECT_THAT(heard, ElementsAre("a#0", "b#1")) << "a packet that nobody registered for uses no id";
    ASSERT_EQ(registry.getUnreadNotifyList().size(), 1U) << "only the unclaimed one";
    EXPECT_EQ(registry.getUnreadNotifyList()[0].name, "b");

    // Registering the name again replaces the earlier "b", now paused. Each of the 21 packets uses
    // two ids, so "b" gets 3, 5, 7 and so on. One message more than the cache holds drops b#3 and
    // leaves b#5 as the oldest.
    registration("b", true, false);
    for (int packet = 0; packet < 21; ++packet) {
        registry.excute(3, 200, std::nullopt);
    }
    EXPECT_EQ(registry.heldCount(), NotifyMgr::MAX_CACHE_NOTIFY);
    // Resuming and replaying are separate steps: held messages wait until excuteSleepNotfiy is
    // called. They carry their handler with them, so they still arrive after "b" is unregistered.
    registry.resumeNotify(3, 200, "b");
    EXPECT_EQ(registry.heldCount(), NotifyMgr::MAX_CACHE_NOTIFY) << "resuming does not replay";
    registry.unregisterNotify(3, 200, "b");
    heard.clear();
    registry.excuteSleepNotfiy();
    EXPECT_EQ(heard.size(), 20U) << "held messages outlive their registration";
    EXPECT_EQ(heard.front(), "b#5") << "the oldest held one, b#3, was dropped";

    registry.markRead(registry.getUnreadNotifyList().front());
    registry.markRead(NotifyMessage{});
    // With equal sizes, messages() holds nothing but unread messages: one that is marked as read
    // is not kept.
    EXPECT_EQ(registry.getUnreadNotifyList().size(), registry.messages().size());

    // A handler that unregisters everything during the offer does not disturb it.
    auto changing = NotifyMgr::createNotify(4, 1);
    // The handler removes its own registration and one that is still to come while the registry is
    // going through them, which would break a plain loop over the live list.
    changing.fun = [&](const NotifyMessage&) {
        registry.unregisterNotify(4, 1, "");
        registry.unregisterNotify(4, 1, "later");
        return true;
    };
    registry.registerNotify(changing);
    auto later = NotifyMgr::createNotify(4, 1);
    later.name = "later";
    registry.registerNotify(later);
    registry.excute(4, 1, std::nullopt);
    EXPECT_EQ(registry.getManagedNotify(4, 1, "later"), nullptr);

    // Ids start again at 0 after MAX_INT instead of overflowing.
    registry.setNextId(yl::MAX_INT);
    EXPECT_EQ(registry.getNotifyId(), yl::MAX_INT);
    EXPECT_EQ(registry.getNotifyId(), 0);
}

class FriendDialog : public EngineTest {
protected:
    // Steps until the dialog has come in, so that a test can tap it straight away. The answers are
    // collected in the fixture, across the dialogs a test opens.
    FriendQueryDialog* open(FriendQueryDialog::Message message, FriendQueryDialog::Kind kind, float textSize = 32) {
        auto* dialog = scene().add<FriendQueryDialog>(
            std::move(message), [this](bool yes) { answers.push_back(yes); }, textSize, kind);
        step(0.4);
        return dialog;
    }
    // The point lies near a corner of the stage, away from the dialog. The step gives a dialog
    // that closes time to leave.
    void touchOutside() {
        stage().input().touchBegan({10, 10});
        stage().input().touchEnded({10, 10});
        step(0.4);
    }

    std::vector<bool> answers;
};

TEST_F(FriendDialog, AnswersOnceAndATouchOutsideClosesItUnansweredWhenAllowed) {
    auto* sure = open({"main", ""}, FriendQueryDialog::QUERY_SURE, 40);
    EXPECT_FALSE(sure->require("btn_cancel")->isVisible());
    EXPECT_FALSE(sure->require("txt_sub")->isVisible());
    EXPECT_EQ(sure->require<Label>("txt_main")->style().size, 40);
    EXPECT_EQ(sure->require<Label>("txt_title")->text(), "提示");
    // With this off the touch must neither close the dialog nor answer it, so it keeps its parent
    // and the taps below still count.
    sure->setCanTouchOutside(false);
    touchOutside();
    EXPECT_NE(sure->parent(), nullptr);
    sure->onButtonClickedEvent(FriendQueryDialog::BT_CANCEL);
    sure->onButtonClickedEvent(FriendQueryDialog::BT_CONFIRM);
    EXPECT_THAT(answers, ElementsAre(false)) << "only the first tap counts";
    const Weak<Node> closing(sure);
    step(0.4);
    EXPECT_FALSE(closing);

    auto* both = open({"main", "second"}, FriendQueryDialog::QUERY_SURE_CANCEL);
    EXPECT_TRUE(both->require("btn_cancel")->isVisible());
    const Weak<Node> outside(both);
    touchOutside();
    EXPECT_FALSE(outside);
    // The list still holds the single answer of the first dialog. Code that waits for the callback
    // must be ready for it never to come.
    EXPECT_THAT(answers, ElementsAre(false)) << "closed outside, it is never answered";
}

TEST_F(NotifyRegistry, ARedDotStandsForOneMessageAndMarksTheOneItReplaces) {
    auto& registry = notifyMgr();
    // No handler is set, so nothing claims the two messages and both stay unread.
    auto unclaimed = NotifyMgr::createNotify(3, 1);
    registry.registerNotify(unclaimed);
    registry.excute(3, 1, std::nullopt);
    registry.excute(3, 1, std::nullopt);
    // Taken as copies, since the unread list changes below while both messages are still needed.
    const auto first = registry.getUnreadNotifyList().at(0);
    const auto second = registry.getUnreadNotifyList().at(1);
    Node* button = scene().add<Node>();
    button->setSize({100, 100});

    registry.showNotify(button, first);
    // Without the picture nothing is marked either, so the same call works once the sheet is
    // loaded.
    EXPECT_EQ(button->childByName(NotifyMgr::dotName), nullptr) << "no dot while its picture is not loaded";
    ASSERT_TRUE(pictures().loadSheet("public/chat.plist"));
    registry.showNotify(button, first);
    registry.showNotify(button, first);
    ASSERT_NE(button->childByName(NotifyMgr::dotName), nullptr);
    EXPECT_EQ(registry.getUnreadNotifyList().size(), 2U) << "showing the same message again changes nothing";
    // The button has one dot, which stands for one message. Showing the second marks the first as
    // read, so one unread message remains and it is the second.
    registry.showNotify(button, second);
    ASSERT_EQ(registry.getUnreadNotifyList().size(), 1U);
    EXPECT_EQ(registry.getUnreadNotifyList()[0]._id, second._id);
    // Hiding with true also marks the message behind the dot as read. The dot stays a child of the
    // button, merely invisible, so look at isVisible and not at whether it exists.
    registry.hideNotify(button, true);
    EXPECT_FALSE(button->childByName(NotifyMgr::dotName)->isVisible());
    EXPECT_THAT(registry.getUnreadNotifyList(), IsEmpty());
}

} // namespace
} // namespace zandrel
