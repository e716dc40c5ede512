#include "sandbox/core/Sandbox.h"

#include "engine/core/Runtime.h"
#include "sandbox/Modules.h"
#include "sandbox/core/Commands.h"

namespace zandrel::sandbox {
namespace {

constexpr double secondsBetweenSaves = 1;
/// One is not enough: an HTTP call takes a turn to connect in which nothing is seen to move.
constexpr int quietRoundsToSettle = 2;

std::uint16_t portOf(const Json& number) {
    return static_cast<std::uint16_t>(number.integer().value_or(0));
}

} // namespace

Sandbox::Sandbox(const Clock& clock, SandboxOptions options)
    : clock_(clock), options_(std::move(options)), lastTick_(clock.monotonic()), random_(options_.seed),
      clientSettings_(readDataFile("settings.json")) {
    openServers();
    if (!options_.saveFile.empty()) {
        load();
        timers_.every(secondsBetweenSaves, [this] { save(); }).detach();
    }
    addCoreCommands(*this);
    addModules(*this);
}

Sandbox::~Sandbox() {
    if (!options_.saveFile.empty()) {
        save();
    }
    saveChanges();
    while (!modules_.empty()) {
        modules_.pop_back();
    }
}

bool Sandbox::poll() {
    const double now = clock_.monotonic();
    if (now < frozenUntil_) {
        return false;
    }
    if (now > lastTick_) {
        timers_.tick(now - std::exchange(lastTick_, now));
    }
    const bool moved = reactor_.poll();
    // Every handler and timer of the turn is through, so what the save holds is whole.
    return saveChanges() || moved;
}

void Sandbox::afterSaving(std::function<void()> write) {
    // Whether the handler has changed anything is known only once the save is made: what an account or a module
    // keeps is plain data that anyone may change.
    if (saves()) {
        waitingForSave_.push_back(std::move(write));
    } else {
        write();
    }
}

bool Sandbox::saveChanges() {
    const bool moved = saves() && ledger_.postings() != savedPostings_;
    if (std::exchange(saveAtEndOfTurn_, false) || moved || !waitingForSave_.empty()) {
        save();
    }
    if (waitingForSave_.empty()) {
        return false;
    }
    // A write that closes a link may close others, which then find nothing waiting.
    for (const auto& write : std::exchange(waitingForSave_, {})) {
        write();
    }
    return true;
}

void Sandbox::saveBeforeClosing() {
    if (!waitingForSave_.empty()) {
        saveChanges();
        saveAtEndOfTurn_ = true;
    }
}

void Sandbox::settle() {
    for (int quietRounds = 0; quietRounds < quietRoundsToSettle;) {
        const bool clientMoved = Runtime::exists() && pollNetwork();
        quietRounds = poll() || clientMoved ? 0 : quietRounds + 1;
    }
}

PacketServer& Sandbox::listen(std::string name, std::uint16_t usualPort) {
    const auto port = portFor(name, usualPort);
    auto& server = *servers_.emplace_back(std::make_unique<PacketServer>(*this, std::move(name), port));
    onListen.emit(server);
    return server;
}

std::vector<std::pair<std::string, std::uint16_t>> Sandbox::ports() const {
    std::vector<std::pair<std::string, std::uint16_t>> ports{{std::string(WebServer::name), web_->port()}};
    for (const auto& server : servers_) {
        ports.emplace_back(server->name(), server->port());
    }
    return ports;
}

std::uint16_t Sandbox::portFor(std::string_view name, std::uint16_t usualPort) {
    auto& earlier = options_.ports;
    if (const auto found = std::ranges::find(earlier, name, &std::pair<std::string, std::uint16_t>::first);
        found != earlier.end()) {
        const auto port = found->second;
        earlier.erase(found);
        return port;
    }
    return options_.fixedPorts ? usualPort : 0;
}

void Sandbox::openServers() {
    auto& server = listen("login", portOf(clientSettings_["LOGONPORT"]));
    server.addMessages(logonMessages());
    clientSettings_.set("LOGONPORT", server.port());

    const auto usualUrl = setting("URL_REQUEST_PHP");
    web_ =
        std::make_unique<WebServer>(*this, portFor(WebServer::name, portOf(usualUrl.substr(usualUrl.rfind(':') + 1))));
    for (const auto members = clientSettings_.members(); const auto& [name, value] : members) {
        if (const auto text = value.text(); text && text->starts_with(usualUrl)) {
            clientSettings_.set(name, web_->url() + text->substr(usualUrl.size()));
        }
    }
}

void Sandbox::load() {
    const auto& file = options_.saveFile;
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) {
        return;
    }
    const auto text = readFile(file);
    const auto parsed = text ? Json::parse(*text) : std::nullopt;
    const auto saved = parsed.value_or(Json());
    if (!saved["accounts"].isArray()) {
        // Whatever it holds is set aside whole: the next save would write over it.
        const auto copy = setAsideDamaged(file);
        std::string why = "see above";
        if (text) {
            why = parsed ? "it holds no list of accounts" : "it is not JSON";
        }
        log::warn("{} cannot be read ({}); the sandbox starts without accounts, {}", file.string(), why,
                  copy ? fmt::format("and the save is kept as {}", copy->string())
                       : std::string("and saves nothing, since the save cannot be set aside"));
        keepsSave_ = copy.has_value();
    } else {
        auto problems = ledger_.load(saved["ledger"]);
        std::ranges::move(accounts_.load(saved["accounts"]), std::back_inserter(problems));
        state_ = saved["state"].isObject() ? saved["state"] : Json::object();
        if (!saved["state"].isObject() && !saved["state"].isNull()) {
            problems.push_back(fmt::format("the state is not an object but {}", saved["state"].dump()));
        }
        for (const auto& problem : problems) {
            log::warn("{}: {}", file.string(), problem);
        }
        // The rest is used, and what could not be read stays in a copy, since the next save leaves it out.
        if (!problems.empty()) {
            const auto copy = keepDamagedCopy(file);
            log::warn("{} is damaged in part; {}", file.string(),
                      copy ? fmt::format("the rest is used, and the save as it was is kept as {}", copy->string())
                           : std::string("the rest is used, and nothing is saved, since no copy can be kept"));
            keepsSave_ = copy.has_value();
        }
    }
    // Only a table that its module takes up again seats anybody.
    for (auto& account : accounts_.all()) {
        account.lockKindId = account.lockServerId = 0;
    }
}

void Sandbox::readState(std::string_view key, const std::function<void(const Json&)>& read) {
    if (!state_.has(key)) {
        return;
    }
    try {
        read(state_[key]);
    } catch (const std::exception& error) {
        log::warn("the saved {} of {} cannot be read ({}); it is set aside", key, options_.saveFile.string(),
                  error.what());
        state_.set(fmt::format("{}.damaged", key), Json(state_[key]));
        state_.erase(key);
    }
}

void Sandbox::resume() {
    for (const auto& module : modules_) {
        module->resume();
    }
}

void Sandbox::save() {
    if (!saves()) {
        return;
    }
    // A save that fails is tried again by the timer; the answers do not wait for the disk for ever.
    savedPostings_ = ledger_.postings();
    for (const auto& module : modules_) {
        module->save();
    }
    auto text =
        Json::object({{"accounts", accounts_.toJson()}, {"ledger", ledger_.toJson()}, {"state", state_}}).dump();
    if (text != lastSaved_ && writePrivateFile(options_.saveFile, text)) {
        lastSaved_ = std::move(text);
    }
}

Path dataFolder() {
    return programFolder().parent_path() / "sandbox-data";
}

Json readDataFile(std::string_view name) {
    const auto file = dataFolder() / name;
    std::string error = "cannot be read";
    const auto text = readFile(file);
    auto json = text ? Json::parse(*text, &error) : std::nullopt;
    if (!json) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error));
    }
    return std::move(*json);
}

} // namespace zandrel::sandbox
