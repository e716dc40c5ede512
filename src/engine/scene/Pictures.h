#pragma once

#include "engine/core/Singleton.h"
#include "engine/scene/Picture.h"

namespace zandrel {

class Skins;

/// A font of a skin file, which stands for a picture font or a digit atlas.
struct PictureFont {
    TextStyle style;
    /// What a character is shown as: "/" may stand for "₹".
    std::map<std::string, std::string, std::less<>> glyphs;
};

/// Finds pictures by name (docs/resources.md): a frame of a loaded sheet, else the file, else the ".svg" beside it,
/// else an entry of a skin file. "icon:settings" and "emoji:🎁" name themselves.
class Pictures : public Singleton<Pictures> {
public:
    Pictures();
    ~Pictures();

    /// Null when there is none.
    PicturePtr find(std::string_view name);
    /// As find, but a missing picture is reported.
    PicturePtr get(std::string_view name);
    /// Reads the file again at the next use. Nodes keep what they show.
    void forget(std::string_view name);
    void forgetAll();

    /// Makes the frames of a sheet known by their names: those of the ".plist" file, else those of the ".skin.xml"
    /// file beside it. A missing sheet is reported.
    bool loadSheet(std::string_view name);
    void unloadSheet(std::string_view name);
    [[nodiscard]] bool isSheetLoaded(std::string_view name) const { return sheets_.contains(name); }
    /// Of a loaded sheet.
    [[nodiscard]] std::vector<std::string> frameNames(std::string_view sheet) const;

    /// Only among the frames; null when there is none.
    [[nodiscard]] PicturePtr frame(std::string_view name) const;
    void addFrame(std::string name, PicturePtr picture);
    void removeFrame(std::string_view name);

    /// A missing font is reported, and plain text stands in for it.
    PictureFont font(std::string_view name);

private:
    using ByName = std::map<std::string, PicturePtr, std::less<>>;
    /// What the names found under one generation of the files. The lobby's and a table's search paths alternate,
    /// and each finds again what it found before.
    struct Found {
        unsigned generation = 0;
        ByName pictures;
        std::unique_ptr<Skins> skins;
    };

    PicturePtr load(std::string_view name, Skins& skins);
    /// Those of the files' generation now.
    Found& current();

    /// The latest first.
    std::vector<Found> found_;
    ByName frames_;
    std::map<std::string, std::vector<std::string>, std::less<>> sheets_;
};

inline Pictures& pictures() {
    return Pictures::getInstance();
}

} // namespace zandrel
