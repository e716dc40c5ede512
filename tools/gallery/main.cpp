/*
 * Runs the gallery from the command line: it fills the catalogue, picks entries by name, and
 * renders each in both languages, printing faults as they come. The exit code is 0 for a listing
 * or a run without faults, 1 for faults or an exception, and 2 for wrong usage.
 */
#include "tools/gallery/Gallery.h"
#include "tools/gallery/Inspection.h"

#include <cstdio>

namespace {

using namespace zandrel;
using namespace zandrel::gallery;

constexpr const char* usage = R"(Usage: zandrel-gallery DIR [--size WxH] [NAME...]
       zandrel-gallery --list
Writes DIR/NAME.en.png and DIR/NAME.hi.png of every screen, or of the named entries and areas.
)";

Size parseSize(const std::string& text) {
    constexpr int smallest = 100;
    constexpr int largest = 8000;
    int width = 0;
    int height = 0;
    char extra = 0;
    // Exactly two conversions must succeed: "1440x1080" gives 2, "1440x1080p" gives 3 through the
    // extra character, and "1440" gives 1. Five digits at most are read for each number, so
    // neither can overflow an int.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &extra) != 2 || std::min(width, height) < smallest ||
        std::max(width, height) > largest) {
        throw std::runtime_error(fmt::format("\"{}\" is not a size such as 1440x1080", text));
    }
    return {width, height};
}

bool renderAll(const std::vector<Entry>& entries, const Options& options) {
    std::size_t faultCount = 0;
    // Shared by all entries, so that a clash between any two is seen. The second language claims
    // the same names under the same owner, which is no fault.
    ShotNames names;
    const auto report = [&](const std::vector<std::string>& faults) {
        for (const auto& fault : faults) {
            fmt::print("{}\n", fault);
            ++faultCount;
        }
    };
    for (const auto& entry : entries) {
        for (const auto language : {Language::English, Language::Hindi}) {
            auto rendered = render(entry, options, language);
            report(rendered.faults);
            report(names.claim(fmt::format("{}/{}", entry.area, entry.name), rendered.shots));
        }
    }
    fmt::print("gallery: {} entries in {}, {} faults\n", entries.size(), options.folder.string(), faultCount);
    return faultCount == 0;
}

int run(std::vector<std::string> arguments) {
    Catalog catalog;
    addAllAreas(catalog);
    catalog.addJourneys(sourcePath("tools/gallery/screens"));
    if (arguments == std::vector<std::string>{"--list"}) {
        for (const auto& entry : catalog.select({})) {
            fmt::print("{:<20} {}\n", entry.area, entry.name);
        }
        return 0;
    }

    Options options;
    // Without "--size" the distance to the end is 0, and with no value after it 1. In the latter
    // case the word stays in the list, and the check for a leading dash below answers with the
    // usage.
    if (const auto size = std::ranges::find(arguments, "--size"); arguments.end() - size >= 2) {
        options.windowSize = parseSize(size[1]);
        arguments.erase(size, size + 2);
    }
    if (arguments.empty() || std::ranges::any_of(arguments, [](const auto& word) { return word.starts_with('-'); })) {
        std::fputs(usage, stderr);
        return 2;
    }
    options.folder = arguments.front();
    // The first word was the folder; the rest are names, and with none left select returns every
    // entry.
    return renderAll(catalog.select({arguments.begin() + 1, arguments.end()}), options) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "zandrel-gallery: {}\n", error.what());
        return 1;
    }
}
