/*
 * Gathers the client's files into a map from package path to contents and writes that map out as a
 * folder and zip archives. collect reads the assets, adds synthesised sounds and merged texts, and
 * finishes with the file lists, which must describe everything before them. stage and publish both
 * write the result with client.zip; stage also removes files that no longer belong, while publish
 * adds an archive for each game. A file that cannot be read or written ends the run with
 * std::runtime_error.
 */
#include "tools/pack/Package.h"

#include "engine/io/Archive.h"
#include "engine/io/Digest.h"
#include "engine/io/Json.h"
#include "tools/pack/Texts.h"
#include "tools/sounds/Sounds.h"

namespace zandrel::pack {
namespace {

constexpr std::string_view recipeSuffix = ".sounds";
constexpr std::string_view gamesFolder = "game/";
constexpr const char* clientArchive = "client.zip";

std::string readWhole(const Path& file) {
    auto data = readFile(file);
    if (!data) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return std::move(*data);
}

void writeIfChanged(const Path& file, const std::string& data) {
    // A file that already holds the same data is left alone, so its write time does not change.
    if (readFile(file) == data) {
        return;
    }
    // commit is reached only if write succeeded, and a failure of either one throws.
    if (PendingFile pending(file); !pending.write(data) || !pending.commit()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void addFolders(Contents& contents, const Path& root) {
    for (const std::string folder : {"base/", "client/", "game/"}) {
        for (const auto& name : listFiles(root / folder)) {
            // Recipes are the input for the synthesised sounds and are not part of the package.
            if (!name.ends_with(recipeSuffix)) {
                contents[folder + name] = readWhole(root / folder / name);
            }
        }
    }
}

void addSounds(Contents& contents, const Path& assets, const Path& cache) {
    const auto recipes = fingerprint(assets, recipeSuffix);
    // The sounds are made again only if a recipe changed or the folder is gone. The new
    // fingerprint is stored after the synthesis, so if that throws on changed recipes, the old
    // value still differs and the next run tries again.
    if (readFile(cache / "recipes") != recipes || !isDirectory(cache / "sounds")) {
        removeDirectory(cache / "sounds");
        sounds::synthesiseFolder(assets, cache / "sounds");
        writeIfChanged(cache / "recipes", recipes);
    }
    // Runs after the assets were added, so a synthesised sound replaces an asset of the same name.
    addFolders(contents, cache / "sounds");
}

std::set<std::string> gameNames(const Contents& contents) {
    std::set<std::string> names;
    for (const auto& [name, data] : contents) {
        // The search starts behind game/, so game/rummy/res/a.png gives rummy. A file directly in
        // game/ has no second slash and names no game.
        const auto end = name.find('/', gamesFolder.size());
        if (name.starts_with(gamesFolder) && end != std::string::npos) {
            names.insert(name.substr(gamesFolder.size(), end - gamesFolder.size()));
        }
    }
    return names;
}

/// The files under `root` + `folder`, named relative to `root`.
std::vector<ArchiveEntry> entriesOf(const Contents& contents, std::string_view root, const std::string& folder) {
    std::vector<ArchiveEntry> entries;
    for (const auto& [name, data] : contents) {
        // An empty root and folder match every name, which is how client.zip gets the whole
        // package. With root game/ and folder rummy/, game/rummy/res/a.png becomes
        // rummy/res/a.png.
        if (name.starts_with(std::string(root) + folder)) {
            entries.push_back({name.substr(root.size()), data});
        }
    }
    return entries;
}

/// The client joins the listed paths to its own copy of `root`.
void addFileList(Contents& contents, std::string_view root, const std::string& folder) {
    auto list = Json::array();
    for (const auto& [name, data] : entriesOf(contents, root, folder)) {
        // The path keeps its final slash: client/res/a.png is split into client/res/ and a.png.
        const auto nameStart = name.rfind('/') + 1;
        list.push(Json::object({{"path", name.substr(0, nameStart)},
                                {"name", name.substr(nameStart)},
                                {"md5", md5Hex(data)},
                                {"size", data.size()}}));
    }
    // Stored after the entries were gathered, so the list does not describe itself.
    contents[std::string(root) + folder + "res/filemd5List.json"] = Json::object({{"listdata", list}}).dump();
}

void writeArchive(const Path& file, const std::vector<ArchiveEntry>& entries) {
    if (const auto result = writeZip(file, entries); !result.ok()) {
        throw std::runtime_error(result.error);
    }
}

void writePackage(const Contents& contents, const Path& folder) {
    for (const auto& [name, data] : contents) {
        writeIfChanged(folder / name, data);
    }
    writeArchive(folder / clientArchive, entriesOf(contents, "", ""));
}

} // namespace

Contents collect(const Path& assets, const Path& cache) {
    Contents contents;
    addFolders(contents, assets);
    addSounds(contents, assets, cache);

    // The fragments stay in a map of their own, because only the merged file is packed.
    Contents fragments;
    for (const auto& name : listFiles(assets / "texts")) {
        fragments["texts/" + name] = readWhole(assets / "texts" / name);
    }
    contents["client/res/public/translate.json"] = mergeTexts(fragments);

    // The lists come last, since a file added or changed after this point would be missing from
    // them or have a wrong digest.
    addFileList(contents, "", "base/");
    addFileList(contents, "", "client/");
    // gameNames returns its own set, so adding the lists to contents does not disturb this loop.
    for (const auto& game : gameNames(contents)) {
        addFileList(contents, gamesFolder, game + "/");
    }
    return contents;
}

void stage(const Contents& contents, const Path& folder) {
    for (const auto& name : listFiles(folder)) {
        // client.zip is written from the contents but is not one of them, so it has to be spared
        // by name.
        if (!contents.contains(name) && name != clientArchive) {
            removeFile(folder / name);
        }
    }
    writePackage(contents, folder);
}

void publish(const Contents& contents, const Path& folder) {
    writePackage(contents, folder);
    for (const auto& game : gameNames(contents)) {
        // Names inside the archive start at the game's own folder, such as rummy/, without the
        // leading game/.
        writeArchive(folder / gamesFolder / (game + ".zip"), entriesOf(contents, gamesFolder, game + "/"));
    }
}

// Digests names and write times, not the data, so touching or renaming a matching file is enough
// to change the result.
std::string fingerprint(const Path& folder, std::string_view suffix) {
    std::string facts;
    for (const auto& name : listFiles(folder)) {
        if (name.ends_with(suffix)) {
            const auto written = std::filesystem::last_write_time(folder / name);
            facts += fmt::format("{} {}\n", name, written.time_since_epoch().count());
        }
    }
    return md5Hex(facts);
}

} // namespace zandrel::pack
