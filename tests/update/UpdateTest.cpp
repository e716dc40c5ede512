/*
 * Runs the update code against local servers and checks the files, the stored versions and the
 * message that result. The Update fixture installs an AppContext that points at the sandbox
 * server; its tests put files there with server.run, start an updater and wait in awaitResult for
 * the message that note has kept. Where the size or pace of a download matters, a StreamingServer
 * sends the bytes instead. The FileLists tests compare lists in memory. The Moves tests need no
 * server: they break off a recorded series of file moves at different steps and check what the
 * next start makes of it.
 */
#include "engine/io/Digest.h"
#include "engine/io/Files.h"
#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "sandbox/startup/UpdateServer.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"
#include "tests/support/StreamingServer.h"
#include "update/ClientUpdate.h"
#include "update/FolderSync.h"
#include "update/MoveRecord.h"
#include "update/MultiUpdater.h"
#include "update/Version.h"

namespace zandrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class TestApp : public AppContext {
public:
    void enterSceneEx(std::string_view) override {}
    Version& getVersionMgr() override { return version_; }

private:
    Version version_;
};

class Update : public WithSandbox<RuntimeTest> {
protected:
    Update() {
        runtime().install<AppContext>(std::make_shared<TestApp>());
        app()._updateUrl = server.get<sandbox::UpdateServer>().url();
    }

    static std::string local(const std::string& name) { return files().writablePath() + name; }
    std::size_t requests(const std::string& name) { return server.journal().count("GET /update/" + name); }

    // The server's version is the kind times 100, so game 5 stands at 500 and game 62 at 6200. The
    // result is a copy: changing it leaves the entry in the app's list as it was.
    static GameEntry listGame(int kind, std::string_view module) {
        GameEntry game{._KindID = kind, ._ServerResVersion = kind * 100};
        game.setModuleName(module);
        return app()._gameList.emplace_back(game);
    }
    // Replaces an updater already there under this kind. The registry owns the new one, so the
    // reference dies when a finished update takes its entry out.
    static MultiUpdater& registered(int kind) { return *(tabUpdater()[kind] = std::make_shared<MultiUpdater>()); }
    MultiUpdater::Listener listener() {
        return {.updateResult = [this](const GameEntry&, bool ok, const std::string& text) { note(ok, text); }};
    }
    void note(bool ok, const std::string& message) { result_ = ok ? "ok" : message; }
    // Takes the result out, so that the next wait needs a new one. If the time runs out it returns
    // "no result", which none of the tests expects, so the check fails.
    std::string awaitResult(double seconds = 5) {
        stepUntil([this] { return result_.has_value(); }, seconds);
        return std::exchange(result_, std::nullopt).value_or("no result");
    }

private:
    std::optional<std::string> result_;
};

TEST(FolderSync, ThePlayersBuildNamesNoListAddressInAFailure) {
    if (std::string_view(ZANDREL_BUILD_TYPE) != "Release") {
        GTEST_SKIP() << "a developer's build names the list that failed";
    }
    FolderSync sync(UpdateItem{.folder = "client/", .newfileurl = "http://lists.example/client/filemd5List.json"});
    EXPECT_EQ(sync.adopt(Json(), ""), FolderSync::noListMessage);
    EXPECT_EQ(sync.noReplyMessage(), FolderSync::noListMessage);
}

TEST_F(Update, VersionsOutlastTheRunAndReadFromTexts) {
    Version stored;
    stored.setResVersion(7, 62);
    stored.setVersion(3);
    // Each new Version() stands for another run of the program. It finds the version of kind 62 at
    // once, but the one given to setVersion only after save().
    EXPECT_EQ(Version().getResVersion(62), 7);
    EXPECT_EQ(Version().getResVersion(), std::nullopt);
    EXPECT_EQ(Version().getVersion(), std::nullopt);
    stored.save();
    EXPECT_EQ(Version().getVersion(), 3);

    writeFile(local("version.plist"), "<plist><dict><key>base</key><string>11111</string></dict></plist>");
    EXPECT_EQ(Version().getBaseResVersion(), 11111);
}

TEST(FileLists, TheFirstOfTwoOldEntriesDecidesAndARenameIsBoth) {
    // Of the two entries for a/x the first decides: its digest 1 differs from the wanted 2, so the
    // file counts as changed. a/old and a/new share digest 3, but files are matched by path, so
    // one is dropped and the other fetched. The entry without a path and the bare 7 are passed
    // over.
    const FileList installed{{"a/x", "1"}, {"a/x", "2"}, {"a/old", "3"}, {"a/same", "4"}};
    const auto wanted = parseFileList(*Json::parse(R"({"listdata":[{"path":"a/","name":"x","md5":"2"},
        {"path":"a/","name":"new","md5":"3"},{"path":"a/","name":"same","md5":"4"},{"name":"pathless"},7]})"));
    EXPECT_EQ(changedFiles(installed, *wanted), FileList({{"a/x", "2"}, {"a/new", "3"}}));
    EXPECT_EQ(droppedFiles(installed, *wanted), FileList({{"a/old", "3"}}));
}

TEST(FileLists, APathListedTwiceIsFetchedOnceAgainstItsFirstDigest) {
    // Path and name are joined, so "a/" with "x" and "a/x" without a name are the same file. Its
    // first digest, 1, stays.
    const auto wanted = parseFileList(*Json::parse(R"({"listdata":[{"path":"a/","name":"x","md5":"1"},
        {"path":"a/x","md5":"2"},{"path":"a/","name":"x","md5":"3"},{"path":"a/","name":"y","md5":"4"}]})"));
    EXPECT_EQ(*wanted, FileList({{"a/x", "1"}, {"a/y", "4"}}));
    EXPECT_EQ(changedFiles(FileList(), *wanted), *wanted);
    EXPECT_TRUE(changedFiles(*wanted, *wanted).empty());
}

TEST_F(Update, TheQueueStopsAtAFileWhoseRetriesAreSpentAndResumesThere) {
    server.run("update put a 1");
    server.run("update put c 3");
    std::vector<std::string> heard;
    DownLoadTask queue(local("saved/"));
    // Two retries make three requests for b, which is not on the server yet. The queue then stops
    // there, and the second start goes on at b without reporting a again.
    queue.setRetryCount(2);
    for (const std::string name : {"a", "b", "c"}) {
        queue.pushTask({.url = app()._updateUrl + "/" + name, .saveName = name, .key = name});
    }
    std::string progress;
    queue.setOnNotifyFuc([&](const DownLoadTask::Progress& now) { progress = now.text(); });
    queue.setOnDownloadSuccessFuc([&](const std::string& key) { heard.push_back(key); });
    queue.setOnErrorFuc([&](const std::string& key, const DownloadError& error) { note(false, key + error.text); });
    queue.setOnCompleteFuc([&] { note(true, ""); });
    queue.start();
    EXPECT_EQ(awaitResult(), "bHTTP 404");
    EXPECT_EQ(requests("b"), 3);

    server.run("update put b 2");
    queue.start();
    EXPECT_EQ(awaitResult(), "ok");
    EXPECT_THAT(heard, ElementsAre("a", "b", "c"));
    EXPECT_EQ(progress, "progress:[6/3]");
}

TEST_F(Update, NeitherAStandInListNorAHostileOldListDeletesAnything) {
    server.run("update put game/tiny/res/a 1");
    auto item = gameUpdateItem(listGame(5, "Tiny"));
    // The updater is a local of this lambda, so the wait has to happen in here, while it still
    // exists.
    const auto run = [&] {
        ClientUpdate update(item, {.updateResult = [this](bool ok, const std::string& text) { note(ok, text); }});
        update.upDateClient();
        return awaitResult();
    };
    writeFile(local("game/base/res/BaseDialog.xml"), "named by the packaged list");
    EXPECT_EQ(run(), "ok");
    EXPECT_TRUE(isFile(local("game/base/res/BaseDialog.xml")));

    writeFile(local("precious"), "");
    // The old list now leads out of the folder to a file that the server does not name. Such an
    // entry is passed over and the run succeeds, whereas an unsafe path in the server's list makes
    // an update fail.
    writeFile(item.src, R"({"listdata":[{"path":"../","name":"precious"}]})");
    EXPECT_EQ(run(), "ok");
    EXPECT_TRUE(isFile(local("precious")));
}

TEST_F(Update, AFileEndsAtItsListedSizeOrWhenItStopsComingAndThePlayerIsTold) {
    server.run("update put game/tiny/res/a " + std::string(100, 'a'));
    struct Case {
        StreamingServer::Body body;
        std::string result;
    };
    // The list still comes from the sandbox server and says 100 bytes. The first body exceeds that
    // with a single piece of 65536; the second, at one byte every ten seconds, would need about
    // 1000 seconds and is given up as stalled.
    const std::vector<Case> cases{
        {{.piece = 1 << 16, .interval = frameSeconds}, tr("update_download_too_large")},
        {{.piece = 1, .interval = 10}, tr("update_download_stalled")},
    };
    for (const auto& [body, result] : cases) {
        StreamingServer files(body);
        auto item = gameUpdateItem(listGame(5, "Tiny"));
        item.downurl = files.url();
        ClientUpdate update(item, {.updateResult = [this](bool ok, const std::string& text) { note(ok, text); }});
        update.upDateClient();
        EXPECT_EQ(awaitResult(Downloader::stallTimeout + 1), result);
        EXPECT_THAT(listFiles(local("game")), IsEmpty()) << result;
    }
}

TEST_F(Update, AnArchiveThatNoListBoundsIsBoundedAllTheSame) {
    // Announced past the bound, and sent without end: either way, refused before it fills the disk.
    StreamingServer files(
        {.piece = 1 << 16, .interval = frameSeconds, .contentLength = Downloader::unlistedMaxBytes + 1});
    auto item = folderUpdateItem(UpdateItem::Kind::ClientZip);
    item.downurl = files.url();
    ClientUpdate update(item, {.updateResult = [this](bool ok, const std::string& text) { note(ok, text); }});
    update.downloadClientZip();
    EXPECT_EQ(awaitResult(), tr("update_download_too_large"));

    // MultiUpdater forms its address from this one, so it meets the same endless body. It reports
    // its general message, not the reason that ClientUpdate gives.
    app()._updateUrl = files.url();
    registered(5).upDownClient(listener(), listGame(5, "Tiny"));
    EXPECT_EQ(awaitResult(), "download_tip4");
    // This is 16 pieces of 65536 bytes, so the downloads were refused soon after they began.
    EXPECT_LT(files.sent(), 1 << 20);
    EXPECT_THAT(listFiles(local("")), Not(Contains(HasSubstr(".zip"))));
}

TEST_F(Update, AnArchiveOfASharedKindIsRecordedUnder62) {
    server.run("update put game/shared/res/a 1");
    listGame(62, "Shared");
    // The game asked for is 63, but its module is also listed as 62, and the result is recorded
    // there: version 62 * 100 = 6200, not 6300. The updater also leaves the registry, so no
    // reference to it may be kept.
    registered(62).upDownClient(listener(), listGame(63, "Shared"));
    EXPECT_EQ(awaitResult(), "ok");
    EXPECT_EQ(readFile(local("game/shared/res/a")), "1");
    EXPECT_FALSE(isFile(local("game/shared.zip")));
    EXPECT_EQ(app().getVersionMgr().getResVersion(62), 6200);
    EXPECT_TRUE(app().findGame(62)->_Active);
    EXPECT_THAT(tabUpdater(), IsEmpty());
}

TEST_F(Update, AGameThatWasNotInstalledIsNeverASuccess) {
    // This name climbs out of the game's folder, so neither the archive nor the update file by
    // file may succeed. Calling UpdateFile again after a failure must not turn it into a success
    // either.
    server.run("update put game/tiny/../../../escaped 1");
    const auto game = listGame(5, "Tiny");
    auto& updater = registered(5);
    updater.upDownClient(listener(), game);
    EXPECT_EQ(awaitResult(), "download_tip4");
    updater.UpdateFile();
    EXPECT_EQ(awaitResult(), "download_tip3");

    updater.upDateClient(listener(), game);
    updater.UpdateFile();
    EXPECT_EQ(awaitResult(), tr(FolderSync::unsafePathKey));
    updater.UpdateFile();
    EXPECT_EQ(awaitResult(), "download_tip3");

    updater.upDownClient(listener(), listGame(6, "/etc"));
    EXPECT_EQ(awaitResult(), tr(FolderSync::unsafePathKey));
    EXPECT_EQ(app().getVersionMgr().getResVersion(5), std::nullopt);
    EXPECT_THAT(listFiles(local("game")), IsEmpty());
}

TEST_F(Update, ANamedArchiveIsUnpackedWhereItIsToldAndNeverOutside) {
    server.run("update put game/tiny/res/a 1");
    const auto game = listGame(5, "Tiny");
    auto& updater = registered(5);
    const MultiUpdater::Archive archive{.baseUrl = app()._updateUrl + "/game/",
                                        .name = "tiny_0_500.zip",
                                        .saveFolder = local("game/tiny/"),
                                        .unpackFolder = local("game/tiny")};
    updater.upDownArchive(listener(), game, archive);
    EXPECT_EQ(awaitResult(), "ok");
    EXPECT_EQ(readFile(local("game/tiny/res/a")), "1");
    EXPECT_FALSE(isFile(local("game/tiny/tiny_0_500.zip")));
    // The listener stores the version and leaves the registry.
    EXPECT_EQ(app().getVersionMgr().getResVersion(5), std::nullopt);

    // An empty name, one that climbs out and an absolute one are all refused with the same
    // message. The one request counted below belongs to the good name.
    for (const auto* name : {"", "../tiny_0_500.zip", "/tmp/tiny_0_500.zip"}) {
        auto hostile = archive;
        hostile.name = name;
        updater.upDownArchive(listener(), game, hostile);
        EXPECT_EQ(awaitResult(), tr(FolderSync::unsafePathKey)) << name;
    }
    EXPECT_EQ(requests("game/tiny_0_500.zip"), 1U);
}

TEST_F(Update, AGameFileGetsSixAttemptsAndARetryStartsAtTheFirstFile) {
    server.run("update put game/tiny/res/a 1");
    server.run("update put game/tiny/res/b 2");
    server.run("update corrupt game/tiny/res/b");
    auto& updater = registered(5);
    updater.upDateClient(listener(), listGame(5, "Tiny"));
    EXPECT_EQ(awaitResult(), "download_tip4");
    // A file that arrives damaged uses up an attempt just as a missing one does.
    EXPECT_EQ(requests("game/tiny/res/b"), 6);
    // What came waits aside for the rest.
    EXPECT_THAT(listFiles(local("game")), IsEmpty());

    // With nobody listening it finishes by itself.
    server.run("update mend game/tiny/res/b");
    // With no listener the updater itself stores version 5 * 100 = 500 and leaves the registry, so
    // the reference must not be used after the wait. a is requested a second time because
    // UpdateFile starts over at the first file.
    updater._listener = {};
    updater.UpdateFile();
    EXPECT_TRUE(stepUntil([] { return tabUpdater().empty(); }));
    EXPECT_EQ(requests("game/tiny/res/a"), 2);
    EXPECT_EQ(app().getVersionMgr().getResVersion(5), 500);
    EXPECT_THAT(listFiles(local("game")), ElementsAre("tiny/res/a", "tiny/res/b", "tiny/res/filemd5List.json"));
    EXPECT_FALSE(isDirectory(local(std::string(folderSyncAside))));
}

/// The files that the installed list of `item` names with another digest than theirs, or that are missing.
std::vector<std::string> unvouched(const UpdateItem& item) {
    std::vector<std::string> wrong;
    // A list that is missing or cannot be read counts as empty, and then no file is named.
    const auto installed = parseFileList(Json::parse(readFile(item.src).value_or("")).value_or(Json()));
    for (const auto& file : installed.value_or(FileList())) {
        if (md5OfFile(item.dst + file.path) != file.md5) {
            wrong.push_back(file.path);
        }
    }
    return wrong;
}

TEST_F(Update, AnUpdateThatStopsMidwayLeavesTheFolderAsItsListSays) {
    for (const auto* name : {"a", "b", "c", "d", "gone"}) {
        server.run(fmt::format("update put game/tiny/res/{} old {}", name, name));
    }
    const auto item = gameUpdateItem(listGame(5, "Tiny"));
    const auto run = [&] {
        ClientUpdate update(item, {.updateResult = [this](bool ok, const std::string& text) { note(ok, text); }});
        update.upDateClient();
        return awaitResult();
    };
    ASSERT_EQ(run(), "ok");
    const auto before = listFiles(local("game"));

    // The third of four new files is damaged on the way, after one was dropped: a server that stays at this version,
    // or takes the change back, must find what the list says.
    for (const auto* name : {"a", "b", "c", "d", "e"}) {
        server.run(fmt::format("update put game/tiny/res/{} new {}", name, name));
    }
    server.run("update drop game/tiny/res/gone");
    server.run("update corrupt game/tiny/res/c");
    // The new files wait aside until all have come, so the damaged c leaves the folder untouched:
    // gone is still there, e is not, and a has its old text.
    EXPECT_EQ(run(), tr("update_download_damaged"));
    EXPECT_THAT(unvouched(item), IsEmpty());
    EXPECT_EQ(listFiles(local("game")), before);
    EXPECT_EQ(readFile(local("game/tiny/res/a")), "old a");

    server.run("update mend game/tiny/res/c");
    EXPECT_EQ(run(), "ok");
    EXPECT_THAT(unvouched(item), IsEmpty());
    EXPECT_EQ(readFile(local("game/tiny/res/c")), "new c");
    EXPECT_FALSE(isFile(local("game/tiny/res/gone")));
    EXPECT_FALSE(isDirectory(local(std::string(folderSyncAside))));
}

/// A folder of an update's files, and a change of them recorded in a folder aside, as FolderSync and the grouped
/// update make it.
class Moves : public RuntimeTest {
protected:
    // d exists only as a new file, and change() sets gone aside without placing another, so the
    // steps cover files that are replaced, added and dropped.
    Moves() {
        for (const auto* name : {"a", "b", "c", "gone"}) {
            EXPECT_TRUE(writeFile(root / "client" / name, fmt::format("old {}", name)));
            EXPECT_TRUE(writeFile(aside / "fetched" / name, fmt::format("new {}", name)));
        }
        EXPECT_TRUE(writeFile(root / "client/list", "old list"));
        EXPECT_TRUE(writeFile(aside / "fetched/list", "new list"));
        EXPECT_TRUE(writeFile(aside / "fetched/d", "new d"));
    }

    /// The change's steps, of which only the first `count` are taken, as a kill after them leaves it.
    void change(std::size_t count) {
        // The record goes out of scope on return, and the steps taken so far stay on the disk.
        // Each file is set aside before its successor is placed; for d, which has no old file,
        // setting aside still succeeds. The list moves last, so a new list never stands beside
        // files not yet replaced.
        MoveRecord record(aside, root);
        std::vector<std::function<bool()>> steps{[&] { return record.setAside(root / "client/gone"); }};
        for (const auto* name : {"a", "b", "c", "d", "list"}) {
            // name is captured by value, because the loop has moved on by the time the steps run.
            steps.emplace_back([&, name] { return record.setAside(root / "client" / name); });
            steps.emplace_back([&, name] { return record.place(aside / "fetched" / name, root / "client" / name); });
        }
        steps.emplace_back([&] { return record.finish(); });
        for (std::size_t step = 0; step < std::min(count, steps.size()); ++step) {
            ASSERT_TRUE(steps[step]()) << step;
        }
    }
    // Has to match what change() builds: one drop, two steps for each of five files, and finish,
    // so 1 + 5 * 2 + 1 = 12.
    static constexpr std::size_t steps = 12;

    std::vector<std::string> contents() const {
        std::vector<std::string> found;
        for (const auto& file : listFiles(root / "client")) {
            found.push_back(file + "=" + readFile(root / "client" / file).value_or("?"));
        }
        return found;
    }

    TemporaryFolder folder;
    Path root = folder.path() / "data";
    Path aside = root / folderSyncAside / "client_";
};

TEST_F(Moves, AStartAfterAKillAmidTheMovesFindsTheFolderAsItWas) {
    const auto before = contents();
    // kill runs from 0 to 11, so finish, the twelfth step, is never taken and the next start has
    // to undo every round.
    for (std::size_t kill = 0; kill < steps; ++kill) {
        change(kill);
        settleUnfinishedUpdates(root);
        EXPECT_EQ(contents(), before) << "killed after " << kill << " moves";
        EXPECT_FALSE(isDirectory(root / folderSyncAside)) << kill;
        // The next run fetches again.
        for (const auto* name : {"a", "b", "c", "d", "gone", "list"}) {
            ASSERT_TRUE(writeFile(aside / "fetched" / name, fmt::format("new {}", name)));
        }
    }
    // A record that a copy of the folder carries is the copy's.
    change(5);
    const Path copy = folder.path() / "copy";
    std::filesystem::copy(root, copy, std::filesystem::copy_options::recursive);
    settleUnfinishedUpdates(copy);
    EXPECT_EQ(readFile(copy / "client/a"), "old a");
    EXPECT_EQ(readFile(root / "client/a"), "new a");
}

TEST_F(Moves, AFinishedChangeStandsAndOneThatFailsIsTakenBackAtOnce) {
    change(steps);
    settleUnfinishedUpdates(root);
    EXPECT_EQ(contents(), (std::vector<std::string>{"a=new a", "b=new b", "c=new c", "d=new d", "list=new list"}));

    const auto before = contents();
    ASSERT_TRUE(writeFile(aside / "fetched/a", "newer a"));
    MoveRecord record(aside, root);
    EXPECT_TRUE(record.setAside(root / "client/a"));
    EXPECT_TRUE(record.place(aside / "fetched/a", root / "client/a"));
    // Nothing was fetched under this name, so placing it fails, and finish() then refuses as well.
    // undo() puts the earlier a back and removes the record, which leaves a later start nothing to
    // take back.
    EXPECT_FALSE(record.place(aside / "fetched/never", root / "client/never"));
    EXPECT_FALSE(record.finish());
    EXPECT_TRUE(record.undo());
    EXPECT_EQ(contents(), before);
    EXPECT_FALSE(isFile(aside / "moves"));
}

} // namespace
} // namespace zandrel
