/*
 * Renders catalogue entries to pictures and gathers what is wrong with the texts on them. For each
 * call, render builds a session, lets the entry's function drive it, and turns an exception into
 * one more fault, so a broken screen does not end the run. Pictures pass through Session::shot,
 * whether the entry asks for one, the driver's onShot hook does, or render takes the default one;
 * names and faults are collected there. A catalogue keeps entries in the order they were added,
 * each labelled with the area that was current at that moment.
 */
#include "tools/gallery/Gallery.h"

#include "account/GlobalUserItem.h"
#include "engine/backend/Headless.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/Layout.h"
#include "foundation/Preferences.h"
#include "tools/gallery/Inspection.h"

#include <sstream>

namespace zandrel::gallery {
namespace {

constexpr double settlingSeconds = 0.5;

const char* codeOf(Language language) {
    return language == Language::English ? "en" : "hi";
}

const std::set<std::string>& fixedTexts() {
    // Read on the first call and then kept. If reading throws, the static stays uninitialized, and
    // the next call tries again.
    static const auto texts = [] {
        const auto file = sourcePath("tools/gallery/fixed-texts.txt");
        const auto contents = readFile(file);
        if (!contents) {
            throw std::runtime_error("cannot read " + file.string());
        }
        return readFixedTexts(*contents);
    }();
    return texts;
}

} // namespace

Path sourcePath(std::string_view relative) {
    return Path(ZANDREL_SOURCE_DIR) / relative;
}

// The onShot hook holds this session's address, so a session must stay where it was built. The
// members that shot uses are initialized after driver_, so the hook must not fire before the
// constructor's body.
Session::Session(const Options& options, Language language)
    : driver_({.windowSize = options.windowSize,
               .onShot = [this](const std::string& name) { shot(name); },
               .onWork = options.onWork,
               .beforeWork = options.beforeWork}),
      folder_(options.folder), language_(language) {
    driver_.open();
    preferences().bLanguageEn = language == Language::English;
    store().setBool("languageen", language == Language::English);
}

void Session::run(std::string_view script) {
    std::istringstream lines{std::string(script)};
    // Skipping white space first drops indentation and blank lines, so entries can indent their
    // raw strings. Blank space at the end leaves getline nothing to read and ends the loop.
    for (std::string line; std::getline(lines >> std::ws, line);) {
        constexpr std::string_view include = "include ";
        if (line.starts_with(include)) {
            driver_.runFile(sourcePath("tests/journeys") / line.substr(include.size()));
        } else {
            driver_.run(line);
        }
    }
}

Node& Session::emptyScene() {
    // The user record starts in English when a screen first asks for it.
    user().setLanguageEn(language_ == Language::English);
    const auto scene = create<Scene>();
    const auto backdrop = create<Panel>();
    backdrop->addChild(buildNode("<night/>"));
    backdrop->fillScreen();
    scene->addChild(backdrop);
    driver_.stage().replaceScene(scene);
    driver_.frame();
    return *scene;
}

void Session::shot(const std::string& name) {
    driver_.wait(settlingSeconds);
    const auto file = folder_ / fmt::format("{}.{}.png", name, codeOf(language_));
    // Looked up after the wait, because the scene may change while transitions end.
    Node* scene = driver_.stage().runningScene();
    if (!scene) {
        throw drive::CommandError("no scene is running");
    }
    // With no folder the screenshot is skipped, but the name is still noted and the texts are
    // still inspected.
    if (!folder_.empty() && !runtime().get<Headless>().screenshot(file)) {
        throw drive::CommandError("cannot write " + file.string());
    }
    shots_.push_back(name);
    auto faults = inspectTexts(*scene);
    if (language_ == Language::Hindi) {
        // An English picture cannot tell a literal text from its key's English.
        std::ranges::move(inspectLiterals(*scene, fixedTexts()), std::back_inserter(faults));
    }
    for (const auto& fault : faults) {
        faults_.push_back(fmt::format("{}: {}", file.filename().string(), fault));
    }
}

void Catalog::add(std::string name, std::function<void(Session&)> show) {
    entries_.push_back({area_, std::move(name), std::move(show)});
}

// The area must be set before addEntries runs, since add copies it into each entry.
void Catalog::addArea(std::string area, void (*addEntries)(Catalog&)) {
    area_ = std::move(area);
    addEntries(*this);
}

void Catalog::addJourneys(const Path& folder) {
    // A directory is listed in no particular order; the set sorts the paths, so the entries come
    // in the same order on each run.
    std::set<Path> journeys;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() == ".journey") {
            journeys.insert(file.path());
        }
    }
    for (const auto& journey : journeys) {
        area_ = journey.stem().string();
        // The path is captured by value, as the set is gone by the time the entry runs.
        add(area_, [journey](Session& session) { session.driver().runFile(journey); });
    }
}

std::vector<Entry> Catalog::select(const std::vector<std::string>& names) const {
    std::vector<Entry> chosen = names.empty() ? entries_ : std::vector<Entry>();
    for (const auto& name : names) {
        const auto before = chosen.size();
        // Entries follow the order of the names, and one that matches two of them is chosen twice.
        std::ranges::copy_if(entries_, std::back_inserter(chosen),
                             [&](const Entry& entry) { return entry.name == name || entry.area == name; });
        if (chosen.size() == before) {
            throw std::runtime_error(fmt::format("there is no entry \"{}\"; see --list", name));
        }
    }
    return chosen;
}

Rendered render(const Entry& entry, const Options& options, Language language) {
    // Built outside the try block so that the handler can still read its shots, its faults and the
    // driver's situation. An exception from the constructor therefore reaches the caller.
    Session session(options, language);
    try {
        entry.show(session);
        if (session.shotCount() == 0) {
            session.shot(entry.name);
        }
        session.driver().stop();
        return {session.shots(), session.faults()};
    } catch (const std::exception& error) {
        auto faults = session.faults();
        faults.push_back(
            fmt::format("{} ({}): {}\n{}", entry.name, codeOf(language), error.what(), session.driver().situation()));
        // Pictures taken before the failure are still reported, so clashes of their names are
        // still found.
        return {session.shots(), std::move(faults)};
    }
}

} // namespace zandrel::gallery
