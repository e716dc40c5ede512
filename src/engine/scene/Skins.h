#pragma once

#include "engine/io/Disk.h"
#include "engine/scene/Pictures.h"

namespace zandrel {

/// The picture in a file, or in the ".svg" beside it; `name` may be absolute. Nothing when there is neither.
std::optional<ImageFile> findImageFile(std::string_view name);

/// One skin file: the pictures and fonts that it describes (docs/resources.md).
class Skin {
public:
    /// A file that cannot be read is reported and has no entries.
    explicit Skin(Path file);

    /// Null when there is no such entry. A faulty one is reported.
    [[nodiscard]] PicturePtr picture(std::string_view name) const;
    [[nodiscard]] std::optional<PictureFont> font(std::string_view name) const;
    /// Every picture, under the name it has when the file is loaded as a sheet.
    [[nodiscard]] std::vector<std::pair<std::string, PicturePtr>> frames() const;

private:
    struct Entry {
        StyleAttributes attributes;
        std::vector<StyleAttributes> layers;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    [[nodiscard]] Entry expanded(Entry entry) const;
    [[nodiscard]] PicturePtr build(const Entry& entry) const;

    Path file_;
    std::string framePrefix_;
    Entries templates_;
    Entries pictures_;
    Entries fonts_;
};

/// Looks a name up in the skin files of its folder and of the folders above, through the search paths.
class Skins {
public:
    PicturePtr picture(std::string_view name);
    std::optional<PictureFont> font(std::string_view name);

private:
    template <typename Result>
    Result search(std::string_view name, Result (Skin::*lookUp)(std::string_view) const);
    const std::vector<Skin>& inFolder(const std::string& folder);

    std::map<std::string, std::vector<Skin>> folders_;
};

} // namespace zandrel
