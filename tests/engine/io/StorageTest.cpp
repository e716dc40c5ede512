/*
 * Exercises file lookup, the key-value and secret stores, the parsed-file cache and archives
 * against real folders on disk. Most tests share a fixture that supplies a temporary folder. They
 * prepare it with plain file writes, act through the public calls, then compare both the returned
 * values and the files left behind. Stores are often unnamed temporaries or sit in inner blocks,
 * so that one is destroyed before the next opens or damages the same file. Changes to the process
 * itself, such as its umask or file size limit, are undone by a guard object or made in a forked
 * child.
 */
#include "engine/io/Archive.h"
#include "engine/io/Digest.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/ParsedFiles.h"
#include "engine/io/SecureStore.h"
#include "tests/support/FullDisk.h"
#include "tests/support/RuntimeTest.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// While it exists, what this process makes is open to all, as a careless start could leave it.
class OpenModes {
public:
    // umask sets and returns in one call, so the old mask is captured at the moment it is
    // replaced. The mask belongs to the whole process, not to this object.
    OpenModes() : before_(::umask(0)) {}
    ~OpenModes() { ::umask(before_); }
    // A copy would restore the mask a second time, possibly over a later change.
    OpenModes(const OpenModes&) = delete;
    OpenModes& operator=(const OpenModes&) = delete;

private:
    mode_t before_;
};

class Storage : public RuntimeTest {
protected:
    TemporaryFolder temporary;
    // Initialised from the member above, so it must stay declared after it.
    const Path folder = temporary.path();
};

TEST(SafePath, RefusesWhatLeavesItsFolder) {
    // Dots matter only when they are a whole component: "a..b" and "..c" are ordinary names.
    for (const auto* name : {"a", "a/b.png", "a/", "a..b/..c", "./a"}) {
        EXPECT_TRUE(isSafeRelativePath(name)) << name;
    }
    // "a/.." resolves to the folder itself and is refused all the same, so a ".." component is not
    // weighed against what precedes it. Backslash, colon and newline are refused although POSIX
    // allows them in names.
    for (const auto* name : {"", "/a", "..", "../a", "a/../../b", "a/..", "a\\b", "C:a", "a\nb"}) {
        EXPECT_FALSE(isSafeRelativePath(name)) << name;
    }
    // The explicit length keeps the null byte inside the view. Without it the view would end at
    // ".." and repeat a case from the list above. A C call given this name would stop at the null
    // and see "..".
    EXPECT_FALSE(isSafeRelativePath(std::string_view("..\0/a", 5)));
}

TEST_F(Storage, SearchPathsAreTriedInOrderAndThenThePackagedRoot) {
    writeFile(folder / "res/a.txt", "short");
    writeFile(folder / "res/b.txt", "packaged");
    files().setPackagedRoot(folder);
    files().setSearchPaths({"res/", files().writablePath()});
    // Neither search path has it: under "res/" it would be res/res/b.txt, and nothing has been
    // written yet. The packaged root therefore answers last.
    EXPECT_EQ(files().read("res/b.txt"), "packaged");

    // Both writes land in the writable folder, second in the list. "a.txt" is found earlier in
    // "res/", so the written copy stays hidden, while "res/b.txt" is now found before the packaged
    // root is reached.
    files().write("a.txt", "hidden");
    files().write("res/b.txt", "updated");
    EXPECT_EQ(files().read("a.txt"), "short");
    EXPECT_EQ(files().read("res/b.txt"), "updated");

    // Only the written copy goes, which uncovers the packaged one again.
    files().remove("res/b.txt");
    EXPECT_EQ(files().read("res/b.txt"), "packaged");
    // A folder of that name is there under the packaged root, but exists answers for files only.
    EXPECT_FALSE(files().exists("res"));
    EXPECT_FALSE(files().write("../escape", "x"));
}

TEST_F(Storage, SearchPathsThatComeBackBringBackTheirGenerationUntilAPurge) {
    // The generation stands for the current list of search paths and is not a count of changes.
    // Taking a path out again gives back the earlier number, so results remembered under it can be
    // used again.
    const auto lobby = files().generation();
    files().addSearchPath("game/rummy/res/");
    const auto table = files().generation();
    EXPECT_NE(table, lobby);
    files().removeSearchPath("game/rummy/res/");
    EXPECT_EQ(files().generation(), lobby);
    files().addSearchPath("game/rummy/res/");
    EXPECT_EQ(files().generation(), table);
    // The same folders in another order may find other files.
    files().setSearchPaths({"game/rummy/res/", "base/res/", "client/res/", "game/"});
    EXPECT_NE(files().generation(), table);
    EXPECT_NE(files().generation(), lobby);

    files().purgeCache();
    const auto purged = files().generation();
    // After a purge the old numbers must not return, even for a familiar list, because the files
    // behind the same paths may have changed.
    for (const auto earlier : {lobby, table}) {
        EXPECT_NE(purged, earlier);
    }
    files().setSearchPaths({"base/res/", "client/res/", "game/"});
    EXPECT_NE(files().generation(), lobby);
}

TEST_F(Storage, TheStoreKeepsValuesAndOutlivesDamage) {
    const auto file = folder / "store.db";
    {
        KeyValueStore first(file);
        first.setBool("sound", false);
        // This is 2^53 + 1, the first positive integer a double cannot hold. Passing through a
        // double would turn it into 9007199254740992.
        first.setInteger("big", 9007199254740993);
        // A key full of SQL punctuation must be treated as data, and the value checks that text
        // beyond ASCII survives.
        first.setString("'; DROP TABLE entries; --", "₹");
        first.setString("empty", {});
        first.setString("gone", "x");
        first.remove("gone");
    }
    {
        KeyValueStore second(file);
        EXPECT_FALSE(second.getBool("sound", true));
        EXPECT_EQ(second.getInteger("big"), 9007199254740993);
        EXPECT_EQ(second.getString("'; DROP TABLE entries; --"), "₹");
        // A stored empty string counts as a value, so the fallback is not used.
        EXPECT_EQ(second.getString("empty", "fallback"), "");
        // "sound" was stored as a bool. Asking for it as an integer gives the fallback 7, not a
        // converted 0.
        EXPECT_EQ(second.getInteger("sound", 7), 7);
        EXPECT_FALSE(second.has("gone"));
    }
    writeFile(file, std::string(5000, 'x'));
    // Each temporary store is destroyed at the end of its statement, so the next line reads what
    // reached the disk.
    EXPECT_TRUE(KeyValueStore(file).setInteger("fresh", 1));
    EXPECT_EQ(KeyValueStore(file).getInteger("fresh"), 1);
    EXPECT_TRUE(isFile(folder / "store.db.damaged"));
}

TEST_F(Storage, AnEmptiedOrDamagedStoreIsToldOfAndKeptWithItsLogAndEveryEarlierCopy) {
    const auto file = folder / "store.db";
    // As a kill leaves it, the write in the log beside the file, and then the file emptied.
    std::string log;
    std::filesystem::create_directories(folder / "live");
    {
        // The store stays open while its log is copied, because SQLite normally folds the log into
        // the database and deletes it when the last connection closes.
        KeyValueStore live(folder / "live/store.db");
        live.setString("maccode", "guest");
        log = readFile(folder / "live/store.db-wal").value_or("");
        ASSERT_FALSE(log.empty());
        // SQLite accepts an empty file as a new database, so an emptied store is not a read error.
        // The log beside it is the sign that something was lost.
        writeFile(file, "");
        writeFile(folder / "store.db-wal", log);
    }
    {
        KeyValueStore values(file);
        EXPECT_FALSE(values.has("maccode"));
        // Taking the notice clears it: the first call tells of the fresh start and the second does
        // not.
        EXPECT_TRUE(values.takeStartedAfresh());
        EXPECT_FALSE(values.takeStartedAfresh());
        EXPECT_TRUE(values.setString("maccode", "new"));
    }
    // The copy is empty because the file was. The log is moved along under the matching name, so
    // the lost write is still to be found there.
    EXPECT_EQ(readFile(folder / "store.db.damaged"), "");
    EXPECT_EQ(readFile(folder / "store.db.damaged-wal"), log);
    EXPECT_FALSE(KeyValueStore(file).takeStartedAfresh());

    // The name "store.db.damaged" is taken by now, so this copy gets the suffix ".2" and the first
    // one is left alone.
    writeFile(file, std::string(5000, 'x'));
    EXPECT_TRUE(KeyValueStore(file).takeStartedAfresh());
    EXPECT_EQ(readFile(folder / "store.db.damaged"), "");
    EXPECT_EQ(readFile(folder / "store.db.damaged.2"), std::string(5000, 'x'));
}

TEST_F(Storage, SecretsAreEncipheredUnderAPrivateKeyAndTamperingIsNoticed) {
    SecureStore secrets(folder / "secrets", folder / "key");
    ASSERT_TRUE(secrets.set("password", "hunter2"));
    EXPECT_EQ(SecureStore(folder / "secrets", folder / "key").get("password"), Json("hunter2"));
    // With another key file the value cannot be opened, and the answer is null, not garbled text.
    EXPECT_TRUE(SecureStore(folder / "secrets", folder / "other").get("password").isNull());
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder / "key").permissions(), perms::owner_read | perms::owner_write);

    auto sealed = *readFile(folder / "secrets");
    EXPECT_THAT(sealed, testing::Not(HasSubstr("hunter2")));
    // A single flipped bit is enough to have the value refused.
    sealed[sealed.size() - 4] ^= 1;
    writeFile(folder / "secrets", sealed);
    // The same object answers null after the file was changed behind its back, so it does not rely
    // on what it read or wrote before.
    EXPECT_TRUE(secrets.get("password").isNull());
    // Writing over an unreadable file first sets it aside, so a new secret does not destroy the
    // old bytes.
    EXPECT_TRUE(secrets.set("next", 1));
    EXPECT_EQ(readFile(folder / "secrets.damaged"), sealed);
    // A second damage keeps the copy of the first.
    writeFile(folder / "secrets", "damaged again");
    EXPECT_TRUE(secrets.set("after", 1));
    EXPECT_EQ(readFile(folder / "secrets.damaged"), sealed);
    EXPECT_EQ(readFile(folder / "secrets.damaged.2"), "damaged again");
}

TEST_F(Storage, AFullDiskIsReportedAndLosesNothing) {
    writeFile(folder / "plain/file", "old");
    SecureStore secrets(folder / "secrets", folder / "key");
    secrets.set("a", "old");
    KeyValueStore values(folder / "store.db");
    values.setString("a", "old");

    std::array<bool, 3> written{};
    {
        // Only the three writes run while the disk is full. Their results are kept and checked
        // once it has room again.
        const FullDisk full;
        written = {writeFile(folder / "plain/file", "much newer"), secrets.set("a", "new"),
                   values.setString("a", "new")};
    }
    EXPECT_THAT(written, testing::Each(false));
    EXPECT_EQ(readFile(folder / "plain/file"), "old");
    // The refused write must not leave a half-written file beside the old one.
    EXPECT_THAT(listFiles(folder / "plain"), ElementsAre("file"));
    EXPECT_EQ(secrets.get("a"), Json("old"));
    // The two stores differ here: the secret falls back to what is on disk, while the key-value
    // store keeps the new value in memory and reports it as unsaved. The second store opened below
    // reads the disk and still sees "old".
    EXPECT_EQ(values.getString("a"), "new");
    EXPECT_FALSE(values.canSave());
    EXPECT_FALSE(values.isSaved("a"));
    EXPECT_EQ(KeyValueStore(folder / "store.db").getString("a"), "old");

    // One write that succeeds is enough to clear the failed state.
    EXPECT_TRUE(values.setString("a", "newer"));
    EXPECT_TRUE(values.canSave());
    EXPECT_TRUE(values.isSaved("a"));
}

TEST_F(Storage, AStoreOnAFullDiskIsStillRead) {
    // "closed" and "killed" are also the values stored in those folders, so the loop below can
    // compare against the name. "live" only serves as the source for "killed".
    for (const auto* name : {"closed", "live", "killed", "fresh"}) {
        std::filesystem::create_directories(folder / name);
    }
    // Cleanly closed, and as a kill leaves it, with the last writes only in the log beside the file.
    KeyValueStore(folder / "closed/store.db").setString("maccode", "closed");
    {
        KeyValueStore live(folder / "live/store.db");
        live.setString("maccode", "killed");
        // Copied while the store is open, so that the write is still in the log and the copy
        // resembles a process that never closed it.
        for (const auto* name : {"store.db", "store.db-wal"}) {
            std::filesystem::copy_file(folder / "live" / name, folder / "killed" / name);
        }
    }
    for (const auto* name : {"closed", "killed"}) {
        const auto file = folder / name / "store.db";
        {
            const FullDisk full;
            KeyValueStore values(file);
            EXPECT_EQ(values.getString("maccode"), name);
            // Saved and able to save are separate answers: the old value is on disk even though
            // nothing new can be put there.
            EXPECT_TRUE(values.isSaved("maccode")) << name;
            EXPECT_FALSE(values.canSave()) << name;
            EXPECT_FALSE(values.setString("later", "x")) << name;
            EXPECT_FALSE(values.isSaved("later")) << name;
        }
        // Opening with room on the disk is enough for canSave to be true again, with no write
        // needed.
        const KeyValueStore after(file);
        EXPECT_EQ(after.getString("maccode"), name);
        EXPECT_TRUE(after.canSave()) << name;
    }

    // Where nothing was stored, nothing can be until the disk has room again. What was set meanwhile is saved then.
    std::optional<FullDisk> full(std::in_place);
    // Opened while the disk is full, with no earlier file to read. The optional lets the full disk
    // end while this same store lives on.
    KeyValueStore fresh(folder / "fresh/store.db");
    EXPECT_FALSE(fresh.canSave());
    EXPECT_FALSE(fresh.setString("maccode", "new"));
    EXPECT_EQ(fresh.getString("maccode"), "new");
    EXPECT_FALSE(fresh.isSaved("maccode"));
    full.reset();
    // Saving "other" also saves "maccode", which had been held in memory since its own write was
    // refused.
    EXPECT_TRUE(fresh.setString("other", "later"));
    EXPECT_TRUE(fresh.isSaved("maccode"));
    const KeyValueStore after(folder / "fresh/store.db");
    EXPECT_EQ(after.getString("maccode"), "new");
    EXPECT_EQ(after.getString("other"), "later");
}

// Without it the system ends the process at the first write beyond the limit on file size, with no word.
TEST(RefusedWrites, FailAndLetTheProcessGoOn) {
    const TemporaryFolder temporary;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child carries the limit and the signal settings, so the test process keeps its own. It
    // reports through its exit code, and leaves by _exit so that the inherited temporary folder is
    // not removed here while the parent still owns it.
    if (child == 0) {
        // Signal settings are inherited across fork. Resetting both to the default, which ends the
        // process, makes the outcome depend on the call that follows.
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        failRefusedWritesQuietly();
        // The limit is four bytes and the text below has twenty, so the write must cross it.
        const rlimit tiny{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        const bool fileRefused = !writeFile(temporary.path() / "file", "more than four bytes");
        std::array<int, 2> ends{};
        // With its reading end closed, a pipe raises SIGPIPE on write. The && chain keeps the
        // order: create, close, then write, which must return an error.
        const bool pipeRefused = ::pipe(ends.data()) == 0 && ::close(ends[0]) == 0 && ::write(ends[1], "x", 1) < 0;
        ::_exit(fileRefused && pipeRefused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checked first, because the exit status means something only if the process ended by itself.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by " << strsignal(WTERMSIG(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a refused write was reported as done";
}

TEST(FolderAccess, OnlyAFolderOfThisUserAloneHoldsSecrets) {
    constexpr unsigned user = 1000;
    EXPECT_EQ(folderAccess(S_IFDIR | 0700, user, user), FolderAccess::Private);
    EXPECT_EQ(folderAccess(S_IFDIR | 0755, user, user), FolderAccess::TooOpen);
    // Even the lone execute bit for others counts as too open, since it lets them reach files
    // whose names they know.
    EXPECT_EQ(folderAccess(S_IFDIR | 0701, user, user), FolderAccess::TooOpen);
    EXPECT_EQ(folderAccess(S_IFDIR | 0700, 0, user), FolderAccess::Foreign);
    // The owner is judged before the mode: this folder is also open to all, yet the answer is
    // Foreign.
    EXPECT_EQ(folderAccess(S_IFDIR | 0777, user + 1, user), FolderAccess::Foreign);
}

TEST_F(Storage, TheWritableFolderAndTheStoreAreThePlayersAlone) {
    using std::filesystem::perms;
    const auto modeOf = [](const Path& path) { return std::filesystem::status(path).permissions(); };
    // With the umask at zero, a narrow mode below can only come from the code that creates the
    // file or folder.
    const OpenModes open;

    // An empty optional means success; otherwise it holds the problem as text.
    ASSERT_EQ(files().setWritablePath(folder / "new/data"), std::nullopt);
    EXPECT_EQ(modeOf(folder / "new/data"), perms::owner_all);
    // The path is kept with links resolved, and joining an empty name adds the trailing slash.
    EXPECT_EQ(files().writablePath(), (std::filesystem::canonical(folder / "new/data") / "").string());
    {
        KeyValueStore values(folder / "new/data/store.db");
        ASSERT_TRUE(values.setString("maccode", "private"));
        // Looked at while the store is open, because SQLite normally removes the log and
        // shared-memory files on closing.
        for (const auto* name : {"store.db", "store.db-wal", "store.db-shm"}) {
            EXPECT_EQ(modeOf(folder / "new/data" / name), perms::owner_read | perms::owner_write) << name;
        }
    }

    // One of an earlier, careless version: the folder is closed, and the store too.
    std::filesystem::create_directories(folder / "open");
    std::filesystem::permissions(folder / "open", perms::all);
    ASSERT_TRUE(writeFile(folder / "open/store.db", ""));
    std::filesystem::permissions(folder / "open/store.db", perms::all);
    ASSERT_EQ(files().setWritablePath(folder / "open"), std::nullopt);
    EXPECT_EQ(modeOf(folder / "open"), perms::owner_all);
    KeyValueStore(folder / "open/store.db").setString("a", "b");
    EXPECT_EQ(modeOf(folder / "open/store.db"), perms::owner_read | perms::owner_write);

    // Root may give a folder away, and so show what happens to one of another user's.
    if (::geteuid() == 0) {
        std::filesystem::create_directories(folder / "foreign");
        ASSERT_EQ(::chown((folder / "foreign").c_str(), 65534, 65534), 0);
        const auto problem = files().setWritablePath(folder / "foreign");
        EXPECT_THAT(problem.value_or(""), HasSubstr("another user"));
        // A refused folder leaves the previous writable path in force.
        EXPECT_THAT(files().writablePath(), HasSubstr("open"));
    }
    ASSERT_TRUE(writeFile(folder / "file", "x"));
    EXPECT_EQ(files().setWritablePath(folder / "file"), "it is not a folder");
}

TEST(ParsedFiles, WhatWasParsedIsKeptUntilANameFindsAnotherFile) {
    const TemporaryFolder package;
    writeFile(package.path() / "res/table.txt", "packaged");
    // Held outside the runtimes and installed into each, so parsed values outlive the runtime that
    // made them.
    const auto shared = std::make_shared<ParsedFiles>();
    int reads = 0;
    const auto read = [&] {
        // The loader names the files it depends on, including "extra.txt", which does not exist
        // yet. That is how its later appearance can be noticed.
        return *parsedFiles().get<std::string>("table", [&](ParsedFiles::Sources& sources) {
            ++reads;
            sources.add("table.txt");
            sources.add("extra.txt");
            return files().read("table.txt").value_or("") + "+" + files().read("extra.txt").value_or("none");
        });
    };
    const SteppableClock clock;
    const auto run = [&](const std::function<void()>& body) {
        const Runtime application(clock, 1);
        runtime().install(shared);
        files().setPackagedRoot(package.path());
        files().setSearchPaths({"res/"});
        body();
    };

    run([&] {
        EXPECT_EQ(read(), "packaged+none");
        // Search paths that find the same files, as when a table is entered and left again.
        files().addSearchPath("other/");
        files().removeSearchPath("other/");
        EXPECT_EQ(read(), "packaged+none");
        EXPECT_EQ(reads, 1);

        // The steps run in order and build on each other. "Updated" has the same length as
        // "updated", so a change of content must be noticed without a change of size. The last
        // step changes no file, only which one the name finds.
        const std::vector<std::pair<std::function<void()>, std::string>> changes{
            {[] { files().addSearchPath(files().writablePath(), true), files().write("table.txt", "updated"); },
             "updated+none"},
            {[] { files().write("table.txt", "Updated"); }, "Updated+none"},
            {[] { files().write("extra.txt", "found"); }, "Updated+found"},
            {[] { files().removeSearchPath(files().writablePath()); }, "packaged+none"},
        };
        for (const auto& [change, expected] : changes) {
            const int before = reads;
            change();
            // The purge asks for a fresh look at the files; a value is parsed again only if that
            // look finds a difference.
            files().purgeCache();
            EXPECT_EQ(read(), expected);
            EXPECT_EQ(reads, before + 1) << expected;
        }
    });
    // A later run that is given the same values reads nothing that is still the same.
    run([&] { EXPECT_EQ(read(), "packaged+none"); });
    // One first parse and four changes make five, so the second run added none.
    EXPECT_EQ(reads, 5);
}

TEST_F(Storage, WhatAKilledWriteLeftIsRemovedAndNothingElse) {
    // As a process killed in mid-write leaves them: a pending file, and the holding folder of an unpacking.
    {
        // The pending file is copied under its own temporary name, so the test need not know the
        // naming pattern, and the copy remains when the original's owner is gone.
        PendingFile pending(folder / "in-use/settings.json");
        ASSERT_TRUE(pending.write("half"));
        std::filesystem::create_directories(folder / "client/res");
        std::filesystem::copy_file(pending.temporaryPath(), folder / "client/res" / pending.temporaryPath().filename());
    }
    ASSERT_TRUE(writeFile(holdingFolderIn(folder / "client") / "0", "an entry"));
    // Hidden names and names with "part" in them must not be mistaken for leftovers. They are
    // listed in the order in which listFiles returns them.
    const std::vector<std::string> alike{"client/.hidden", "client/.part/inside", "client/notes.part",
                                         "client/res/news.txt"};
    for (const auto& name : alike) {
        ASSERT_TRUE(writeFile(folder / name, "kept"));
    }

    // Two means the copied pending file and the holding folder, which counts once whatever it
    // contains.
    EXPECT_EQ(removeUnfinishedWrites(folder), 2);
    EXPECT_EQ(listFiles(folder), alike);
    EXPECT_EQ(removeUnfinishedWrites(folder / "missing"), 0);
}

TEST_F(Storage, UnzipIsSpreadOverFrames) {
    // Random bytes hardly compress, so the big entry stays big in the archive. The empty one and
    // the eighty nested ones cover files without content and folders made on the way.
    std::vector<ArchiveEntry> entries{{"big", secureRandomBytes(200'000)}, {"empty", ""}};
    for (int i = 0; i < 80; ++i) {
        entries.push_back({fmt::format("deep/er/{}", i), std::to_string(i)});
    }
    ASSERT_TRUE(writeZip(folder / "a.zip", entries).ok());
    std::vector<std::string> results;
    std::vector<double> progress;
    unzipAsync(
        folder / "a.zip", folder / "out", [&](const ArchiveResult& result) { results.push_back(result.error); },
        [&](double share) { progress.push_back(share); });
    step(1);
    // One result with an empty error: the callback ran once and reported success.
    EXPECT_THAT(results, ElementsAre(""));
    ASSERT_GT(progress.size(), 1u);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_EQ(listFiles(folder / "out").size(), entries.size());
    for (const auto& entry : entries) {
        EXPECT_EQ(readFile(folder / "out" / entry.name), entry.data) << entry.name;
    }
}

TEST_F(Storage, AHostileOrDamagedArchiveChangesNothing) {
    // The archives written below begin with a good entry for this file, so unpacking straight into
    // place would overwrite it before reaching the bad part.
    writeFile(folder / "out/a", "old");
    // From "out", this name climbs to "escape" in the test's folder, the same file the absolute
    // name points to. One check at the end covers both.
    writeZip(folder / "up.zip", {{"a", "new"}, {"x/../../escape", "x"}});
    writeZip(folder / "absolute.zip", {{"a", "new"}, {(folder / "escape").string(), "x"}});
    // Random data keeps the second entry at about 5000 bytes, so offset 2500 falls within it.
    // Cutting at 3000 loses the end of the archive, where a zip keeps its directory.
    writeZip(folder / "flipped.zip", {{"a", "new"}, {"b", secureRandomBytes(5000)}});
    auto bytes = *readFile(folder / "flipped.zip");
    // Cut before the bit is flipped, so that each archive has one kind of damage.
    writeFile(folder / "cut.zip", bytes.substr(0, 3000));
    bytes[2500] ^= 1;
    writeFile(folder / "flipped.zip", bytes);

    for (const auto* name : {"up.zip", "absolute.zip", "flipped.zip", "cut.zip", "missing.zip"}) {
        EXPECT_THAT(unzip(folder / name, folder / "out").error, HasSubstr(name));
        EXPECT_THAT(listFiles(folder / "out"), ElementsAre("a"));
        EXPECT_EQ(readFile(folder / "out/a"), "old");
    }
    EXPECT_FALSE(isFile(folder / "escape"));
}

TEST_F(Storage, AnArchiveThatFailsHalfWayPutsBackWhatItHadMoved) {
    // Longer than the 255 bytes that common file systems allow for one name.
    const std::string tooLong(300, 'n');
    // Each case starts with an entry that replaces the existing "a", so there is something to put
    // back when a later one fails. In the last case three entries can be placed before the name
    // that is refused.
    const std::vector<std::pair<const char*, std::vector<ArchiveEntry>>> cases{
        {"a file, then a file inside it", {{"a", "new"}, {"fd", "file"}, {"fd/inner.txt", "inner"}}},
        {"a file inside a folder, then the folder as a file", {{"a", "new"}, {"fd/inner.txt", "inner"}, {"fd", "x"}}},
        {"a file inside one of the folder's files", {{"a", "new"}, {"kept/x/inner.txt", "inner"}}},
        {"a name that the disk refuses", {{"a", "new"}, {"b", "new"}, {"deep/c", "new"}, {tooLong, "x"}}},
    };
    for (const auto& [name, entries] : cases) {
        SCOPED_TRACE(name);
        removeDirectory(folder / "out");
        writeFile(folder / "out/a", "old");
        writeFile(folder / "out/kept/x", "old");
        // The clashing names must get into the archive, or the failure below would not come from
        // unpacking.
        ASSERT_TRUE(writeZip(folder / "update.zip", entries).ok());
        EXPECT_THAT(unzip(folder / "update.zip", folder / "out").error, HasSubstr("update.zip"));
        EXPECT_THAT(listFiles(folder / "out"), ElementsAre("a", "kept/x"));
        EXPECT_EQ(readFile(folder / "out/a"), "old");
    }
}

} // namespace
} // namespace zandrel
