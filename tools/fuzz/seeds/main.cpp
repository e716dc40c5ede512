// Makes the fuzzers' first corpora from the project's own output: the packets, web replies and files that the sandbox
// sends while the journeys play, small archives, the package's file lists cut short, its layouts and the markup of its
// texts.
#include "engine/io/Archive.h"
#include "engine/io/Digest.h"
#include "engine/io/Files.h"
#include "features/replay/VideoMarkLayers.h"
#include "sandbox/records/Records.h"
#include "tools/drive/Driver.h"
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"
#include "ui/Markup.h"

#include <CLI/CLI.hpp>

namespace {

using namespace zandrel;

/// A list of this many entries shows every form of entry; a longer one only slows the fuzzer down.
constexpr std::size_t entriesOfAListSeed = 4;
/// The longest input that the download fuzzer makes: a larger picture, such as a player's face, would make every
/// input as long.
constexpr std::size_t longestDownloadSeed = 16 << 10;

/// One folder of seeds, each a file named by the digest of its content, so that a seed met twice is kept once. They
/// are written only by `write`: a journey may fill the disk while it plays.
class SeedFolder {
public:
    explicit SeedFolder(Path folder) : folder_(std::move(folder)) {}
    SeedFolder(SeedFolder&&) = default;
    SeedFolder& operator=(SeedFolder&&) = default;
    SeedFolder(const SeedFolder&) = delete;
    SeedFolder& operator=(const SeedFolder&) = delete;
    ~SeedFolder() = default;

    void add(std::string_view seed) { seeds_.try_emplace(md5Hex(seed), seed); }
    void add(ByteView seed) { add(asText(seed)); }
    std::size_t size() const { return seeds_.size(); }

    void write() const {
        std::filesystem::create_directories(folder_);
        for (const auto& [name, seed] : seeds_) {
            if (!writeFile(folder_ / name, seed)) {
                throw std::runtime_error("cannot write " + (folder_ / name).string());
            }
        }
    }

private:
    Path folder_;
    std::map<std::string, std::string> seeds_;
};

/// What the sandbox sends to the live fuzzers' servers while journeys play.
class Recorder {
public:
    explicit Recorder(const Path& out) : records_(out / "records"), downloads_(out / "download") {
        for (const auto& feed : fuzz::packetFeeds) {
            feeds_.push_back({feed, SeedFolder(out / feed.fuzzer), fuzz::feedMessages(feed)});
        }
        for (const auto& feed : fuzz::webFeeds) {
            web_.emplace_back(feed, SeedFolder(out / feed.fuzzer));
        }
        for (const auto& feed : replyFeeds) {
            replies_.emplace_back(feed, SeedFolder(out / feed.fuzzer));
        }
    }

    /// The records fuzzer's and the download fuzzer's seeds from one reply of the web server.
    void addReply(const std::string& subject, const ServedReply& reply) {
        if (subject == fuzz::recordAction) {
            records_.add(fuzz::recordsInput(reply.body));
        }
        // The pictures that the sandbox serves stand for a shared one; the client fetches them all alike.
        const auto kind =
            subject == sandbox::Records::filePath ? std::optional(fuzz::DownloadKind::RoundFile)
            : std::ranges::any_of(pictureFolders, [&](std::string_view folder) { return subject.starts_with(folder); })
                ? std::optional(fuzz::DownloadKind::SharedPicture)
                : std::nullopt;
        if (const auto raw = serialise(reply); kind && raw.size() < longestDownloadSeed) {
            downloads_.add(fuzz::downloadInput(*kind, raw));
        }
    }

    /// Plays the journey, then `then`, and keeps what was sent, also when it fails part way.
    bool play(const Path& journey, const std::function<void(drive::Driver&)>& then = {}) {
        // Shots would only litter the folder.
        drive::Driver driver({.onShot = [](const std::string&) {}});
        std::vector<Subscription> listening;
        const auto record = [&](sandbox::PacketServer& server) {
            listening.push_back(server.onSent.connect([this, name = server.name()](ByteView packet) {
                for (auto& feed : feeds_) {
                    // A fuzzer that keeps to one main command is seeded with that command's packets alone.
                    if (feed.feed.server == name &&
                        (!feed.feed.main ||
                         (packet.size() >= PacketHeader::size && InputStream(packet).getmain() == *feed.feed.main))) {
                        feed.seeds.add(fuzz::packetInput(feed.messages, packet, feed.feed.answers));
                    }
                }
            }));
        };
        for (const auto& server : driver.sandbox().servers()) {
            record(*server);
        }
        // The rooms that a scenario opens, such as the private tables' own.
        listening.push_back(driver.sandbox().onListen.connect(record));
        listening.push_back(
            driver.sandbox().web().onReplied.connect([this](const std::string& subject, const ServedReply& reply) {
                for (auto& [feed, seeds] : web_) {
                    if (const auto found = std::ranges::find(feed.actions, subject); found != feed.actions.end()) {
                        seeds.add(fuzz::webInput(found - feed.actions.begin(), reply.body));
                    }
                }
                for (auto& [feed, seeds] : replies_) {
                    if (std::ranges::find(feed.subjects, subject) != feed.subjects.end()) {
                        seeds.add(reply.body);
                    }
                }
                addReply(subject, reply);
            }));
        try {
            driver.run("window 1920x1080");
            driver.runFile(journey);
            if (then) {
                then(driver);
            }
            driver.stop();
            return true;
        } catch (const std::exception& error) {
            // Said once the disk is free again, if the journey has filled it.
            driver.setDiskFull(false);
            fmt::print(stderr, "{}: stopped early, keeping what it sent\n{}\n", journey.string(), error.what());
            return false;
        }
    }

    /// What the chat fuzzer's player does, each action with no fields and with short texts, and every message of the
    /// chat server zero-filled, among them those that no journey has the sandbox send.
    void addChatActions() {
        const auto feed =
            std::ranges::find(feeds_, std::string_view("chat"), [](const Feed& each) { return each.feed.fuzzer; });
        Bytes texts{0};
        for (int field = 0; field < 8; ++field) {
            texts.insert(texts.end(), {5, 'h', 'e', 'l', 'l', 'o'});
        }
        // Fields of 0xA5: the player as the peer, and texts as long as the rest.
        const Bytes player(8, fuzz::chatPlayerByte);
        for (std::size_t action = 0; action < fuzz::chatActions; ++action) {
            feed->seeds.add(fuzz::chatActionInput(action));
            feed->seeds.add(fuzz::chatActionInput(action, texts));
            feed->seeds.add(fuzz::chatActionInput(action, player));
        }
        for (std::size_t message = 0; message < feed->messages.size(); ++message) {
            feed->seeds.add(
                Bytes{static_cast<std::uint8_t>(fuzz::PacketForm::Filled), static_cast<std::uint8_t>(message)});
        }
    }

    void write() const {
        for (const auto& feed : feeds_) {
            feed.seeds.write();
            fmt::print("{}: {} seeds\n", feed.feed.fuzzer, feed.seeds.size());
        }
        for (const auto& [feed, seeds] : web_) {
            seeds.write();
            fmt::print("{}: {} seeds\n", feed.fuzzer, seeds.size());
        }
        for (const auto& [feed, seeds] : replies_) {
            seeds.write();
            fmt::print("{}: {} seeds\n", feed.fuzzer, seeds.size());
        }
        records_.write();
        downloads_.write();
        fmt::print("records: {} seeds\ndownload: {} seeds\n", records_.size(), downloads_.size());
    }

private:
    struct Feed {
        fuzz::PacketFeed feed;
        SeedFolder seeds;
        std::vector<MessageType> messages;
    };

    /// A fuzzer that is fed the bodies of the web server's replies to these subjects (actions, or paths of files)
    /// alone, with no client around it.
    struct ReplyFeed {
        std::string_view fuzzer;
        std::vector<std::string_view> subjects;
    };
    inline static const std::array replyFeeds{
        ReplyFeed{"battles", {"getgroupbattlerecord", "GetGroupBattleRecord"}},
        ReplyFeed{"roundfile", {sandbox::Records::filePath}},
    };

    /// Where the sandbox serves pictures: players' faces and the activities' banners.
    inline static const std::array<std::string_view, 2> pictureFolders{"/faces/", "/activity/"};

    std::vector<Feed> feeds_;
    std::vector<std::pair<fuzz::WebFeed, SeedFolder>> web_;
    std::vector<std::pair<ReplyFeed, SeedFolder>> replies_;
    SeedFolder records_;
    SeedFolder downloads_;
};

/// Archives as the project writes them: ordinary ones, and ones with the names that unpacking must refuse.
void addArchives(SeedFolder& seeds) {
    const std::vector<std::vector<ArchiveEntry>> archives{
        {{"res/readme.txt", "An update"}},
        {{"res/", ""}, {"res/layout/Main.xml", "<Layout/>"}, {"res/empty.txt", ""}, {"version.json", "{\"v\":2}"}},
        {{"res/a/b/c/deep.txt", std::string(2000, 'x')}, {"res/a/other.txt", "other"}},
        {{"../outside.txt", "out"}},
        {{"/absolute.txt", "out"}},
        {{"res\\back.txt", "out"}},
    };
    const TemporaryFolder scratch;
    for (std::size_t i = 0; i < archives.size(); ++i) {
        const auto file = scratch.path() / fmt::format("{}.zip", i);
        if (const auto written = writeZip(file, archives[i]); !written.ok()) {
            throw std::runtime_error("cannot write an archive: " + written.error);
        }
        seeds.add(readFile(file).value_or(""));
    }
}

/// The package's own file lists, each cut to its first entries.
void addFileLists(SeedFolder& seeds, const Path& package) {
    for (const auto& name : listFiles(package)) {
        if (!name.ends_with("filemd5List.json")) {
            continue;
        }
        const auto list = Json::parse(readFile(package / name).value_or("")).value_or(Json());
        auto entries = Json::array();
        for (const auto& entry : list["listdata"].items()) {
            if (entries.size() == entriesOfAListSeed) {
                break;
            }
            entries.push(entry);
        }
        seeds.add(Json::object({{"listdata", entries}}).dump());
    }
}

/// The grouped update's lists, which have the form of the package's: each list cut short as the new one, with nothing
/// stored before it, and with its first entry alone stored.
void addGroupLists(SeedFolder& seeds, const Path& package) {
    for (const auto& name : listFiles(package)) {
        if (!name.ends_with("filemd5List.json")) {
            continue;
        }
        const auto list = Json::parse(readFile(package / name).value_or("")).value_or(Json());
        auto entries = Json::array();
        for (const auto& entry : list["listdata"].items()) {
            if (entries.size() == entriesOfAListSeed) {
                break;
            }
            entries.push(entry);
        }
        const auto given = Json::object({{"listdata", entries}}).dump();
        seeds.add(given);
        auto first = Json::array();
        for (const auto& entry : entries.items()) {
            first.push(entry);
            break;
        }
        seeds.add(Json::object({{"listdata", first}}).dump() + '\0' + given);
    }
}

void addLayouts(SeedFolder& seeds, const Path& package) {
    for (const auto& name : listFiles(package)) {
        if (name.ends_with(".xml")) {
            seeds.add(readFile(package / name).value_or(""));
        }
    }
}

/// Every translated text that holds markup.
void addTranslatedMarkup(SeedFolder& seeds, const Json& texts) {
    for (const auto& [key, value] : texts.members()) {
        if (const auto text = value.text(); text && text->find('<') != std::string::npos) {
            seeds.add(*text);
        } else if (value.isObject()) {
            addTranslatedMarkup(seeds, value);
        }
    }
}

/// What marquees and prompts carry: every kind of tag, and a name from outside made safe.
void addMarkup(SeedFolder& seeds, const Json& texts) {
    addTranslatedMarkup(seeds, texts);
    for (const auto* markup :
         {"<#FF0000>Red<#EEE> and <35>big<#1E1>₹100", "<<literal <#12>short <999>huge", "Plain text with no tag"}) {
        seeds.add(markup);
    }
    seeds.add(escapeMarkup("<#FFF>Player<35> won ₹500 <<"));
}

void askRecordTabs(drive::Driver& driver) {
    for (const int type : {1, 2}) {
        auto* list = driver.stage().runningScene()->find<VideoMarkListLayer>("VideoMarkListLayer");
        if (!list) {
            throw drive::CommandError("the record list is not on the screen");
        }
        list->onRequestRecord(type);
        driver.run(fmt::format("sent action=getbattlerecord typeid={}", type));
        driver.wait(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    Path out;
    std::vector<Path> journeys;
    CLI::App arguments("Makes the fuzzers' seed corpora, a folder for each fuzzer.", "fuzz_seeds");
    arguments.add_option("out", out, "Where the folders go")->required();
    arguments.add_option("journeys", journeys, "The journeys to record (default: all)");
    CLI11_PARSE(arguments, argc, argv);

    log::setConsoleLevel(log::Level::Off);
    try {
        const auto package = stagedPackage();
        SeedFolder archives(out / "archive"), lists(out / "filelist"), groupLists(out / "grouplist"),
            layouts(out / "layout"), markup(out / "richtext");
        addArchives(archives);
        addFileLists(lists, package);
        addGroupLists(groupLists, package);
        addLayouts(layouts, package);
        addMarkup(
            markup,
            Json::parse(readFile(package / "client/res/public/translate.json").value_or("")).value_or(Json::object()));
        for (const auto* folder : {&archives, &lists, &groupLists, &layouts, &markup}) {
            folder->write();
        }
        fmt::print("archive: {} seeds\nfilelist: {} seeds\ngrouplist: {} seeds\nlayout: {} seeds\nrichtext: {} seeds\n",
                   archives.size(), lists.size(), groupLists.size(), layouts.size(), markup.size());

        if (journeys.empty()) {
            for (const auto& name : listFiles(fuzz::sourceFolder() / "tests/journeys")) {
                if (name.ends_with(".journey")) {
                    journeys.push_back(fuzz::sourceFolder() / "tests/journeys" / name);
                }
            }
        }
        Recorder recorder(out);
        auto failed = std::ranges::count_if(journeys, [&](const Path& journey) { return !recorder.play(journey); });
        // The record list's gold and ordinary tabs are hidden in this build, so that no journey asks for their lists:
        // the list asks as its tabs would.
        failed += recorder.play(fuzz::sourceFolder() / "tests/journeys/replay/list.steps", askRecordTabs) ? 0 : 1;
        recorder.addChatActions();
        recorder.write();
        if (failed > 0) {
            fmt::print("{} of {} journeys stopped early\n", failed, journeys.size());
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "fuzz_seeds: {}\n", error.what());
        return 1;
    }
}
