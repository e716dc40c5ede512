/*
 * Walks a folder tree and writes a WAV file for each recipe found, keeping the subfolders of the
 * source. The first fault ends the walk, and files written before it stay.
 */
#include "tools/sounds/Sounds.h"

#include "tools/sounds/Synthesiser.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zandrel::sounds {
namespace {

namespace fs = std::filesystem;

void synthesiseFile(const fs::path& recipes, const fs::path& folder) {
    std::ostringstream text;
    text << std::ifstream(recipes).rdbuf();
    for (const auto& recipe : parseRecipes(text.str())) {
        const auto target = (folder / recipe.name).replace_extension(".wav");
        fs::create_directories(target.parent_path());
        // The flush comes before the test so that a failure to write buffered bytes is noticed
        // too.
        if (!(std::ofstream(target, std::ios::binary) << waveFile(synthesise(recipe)) << std::flush)) {
            throw std::runtime_error("cannot write " + target.string());
        }
    }
}

} // namespace

void synthesiseFolder(const fs::path& assets, const fs::path& output) {
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".sounds") {
            continue;
        }
        try {
            // For assets/ui/a.sounds the relative part is "ui", so its sounds go to output/ui.
            synthesiseFile(entry.path(), output / entry.path().parent_path().lexically_relative(assets));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(entry.path().string() + ": " + error.what());
        }
    }
}

} // namespace zandrel::sounds
