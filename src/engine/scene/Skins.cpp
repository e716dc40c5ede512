/*
 * Reads skin files, XML that describes pictures and fonts, and finds their entries by names that
 * look like paths. Skins splits a name into folder and entry, loads and keeps the skin files of
 * that folder, and asks each Skin in turn, going up one folder at a time until one answers. A Skin
 * stores the XML attributes unexpanded; a look-up merges the templates, fills in the "{name}"
 * references and builds the result. The helpers throw on a faulty entry, and `guarded` around the
 * look-up confines that to the one entry.
 */
#include "engine/scene/Skins.h"

#include "engine/core/Utf8.h"
#include "engine/io/Files.h"
#include "engine/scene/Canvas.h"

#include <pugixml.hpp>

#include <sstream>

namespace zandrel {
namespace {

constexpr Size defaultSize{96, 96};
/// How much of a box the symbol on it takes.
constexpr float symbolShare = 0.64F;

StyleAttributes attributesOf(const pugi::xml_node& element) {
    StyleAttributes attributes;
    for (const auto& attribute : element.attributes()) {
        attributes[attribute.name()] = attribute.value();
    }
    return attributes;
}

// Null when the attribute is absent. The pointer leads into `attributes`, so it must not outlive
// them.
const std::string* valueOf(const StyleAttributes& attributes, std::string_view name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

std::optional<Vec2> pairOf(const StyleAttributes& attributes, std::string_view name) {
    const auto* text = valueOf(attributes, name);
    if (!text) {
        return std::nullopt;
    }
    const auto numbers = parseFloats(*text, 2);
    return Vec2(numbers[0], numbers[1]);
}

Size sizeOf(const StyleAttributes& attributes, Size otherwise) {
    const auto size = pairOf(attributes, "size");
    return size ? Size(size->x, size->y) : otherwise;
}

/// Replaces each "{name}" by the value of that attribute.
void substitute(StyleAttributes& target, const StyleAttributes& values) {
    for (auto& [key, text] : target) {
        for (auto open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
            // Without a closing brace `close` is npos and substr takes the rest of the text; the
            // check below then throws before `replace` can use the position.
            const auto close = text.find('}', open);
            const auto* value = valueOf(values, text.substr(open + 1, close - open - 1));
            if (close == std::string::npos || !value) {
                throw std::runtime_error(fmt::format("no value for \"{}\"", text));
            }
            text.replace(open, close - open + 1, *value);
            // Steps past the inserted value, so braces inside it are not read again and a value
            // that contains its own reference cannot loop for ever.
            open += value->size();
        }
    }
}

std::optional<ImageFile> imageOf(const StyleAttributes& attributes, const Path& folder) {
    const auto* name = valueOf(attributes, "file");
    if (!name) {
        return std::nullopt;
    }
    // A file beside the skin file wins over one that files() finds under the bare name.
    auto image = findImageFile((folder / *name).string());
    if (!image) {
        image = findImageFile(*name);
    }
    if (!image) {
        throw std::runtime_error(fmt::format("missing file \"{}\"", *name));
    }
    image->color = readTextStyle(attributes).fill.from;
    if (const auto* slice = valueOf(attributes, "slice")) {
        const auto borders = parseFloats(*slice, 4);
        image->slice = {borders[0], borders[1], borders[2], borders[3]};
    }
    return image;
}

// An icon wins when both attributes are given, and only an icon takes the fill of the text style.
std::optional<Symbol> symbolOf(const StyleAttributes& attributes) {
    if (const auto* icon = valueOf(attributes, "icon")) {
        if (!measurer().hasIcon(*icon)) {
            throw std::runtime_error(fmt::format("no icon \"{}\"", *icon));
        }
        return Symbol{Symbol::Kind::Icon, *icon, readTextStyle(attributes).fill};
    }
    if (const auto* emoji = valueOf(attributes, "emoji")) {
        return Symbol{Symbol::Kind::Emoji, *emoji};
    }
    return std::nullopt;
}

// One element can yield up to four layers, added in the order box, image, symbol, text. A
// picture's own element and its "layer" children both pass through here.
void addLayers(std::vector<Picture::Layer>& layers, const StyleAttributes& attributes, Rect area, const Path& folder) {
    const auto box = readBoxStyle(attributes);
    const bool boxed = box != BoxStyle{};
    if (boxed) {
        layers.push_back({area, box});
    }
    if (auto image = imageOf(attributes, folder)) {
        layers.push_back({area, std::move(*image)});
    }
    if (auto symbol = symbolOf(attributes)) {
        // On a box the symbol shrinks about the centre: an area of 100 by 100 gives it 64 by 64
        // with its corner at (18, 18). Without a box it takes the whole area.
        const Size size = area.size() * (boxed ? symbolShare : 1);
        layers.push_back({{area.center() - size.center(), size}, std::move(*symbol)});
    }
    if (const auto* text = valueOf(attributes, "text")) {
        layers.push_back({area, TextBlock{{{*text}}, readTextStyle(attributes), HAlign::Center}});
    }
}

/// From pairs such as "/=₹ $=+".
void readGlyphs(PictureFont& font, const std::string& pairs) {
    std::istringstream stream(pairs);
    for (std::string pair; stream >> pair;) {
        // The character may take several bytes: "₹" has three in UTF-8, so in "₹=x" the "=" is
        // expected at index 3. If the pair ends after its character, that index holds the string's
        // terminating null and the check throws.
        const auto length = utf8::first(pair).size;
        if (pair[length] != '=') {
            throw std::runtime_error(fmt::format("\"{}\" is not a character, \"=\" and a text", pair));
        }
        font.glyphs[pair.substr(0, length)] = pair.substr(length + 1);
    }
}

std::vector<Path> skinFilesIn(const Path& folder) {
    std::vector<Path> found;
    std::error_code error;
    // With an error code, a folder that does not exist yields no entries instead of an exception.
    // That is an ordinary case, as inFolder tries the same folder under each root.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename() == "skin.xml" || entry.path().string().ends_with(".skin.xml")) {
            found.push_back(entry.path());
        }
    }
    // The order of a directory listing is unspecified; sorting settles which file answers first
    // when two hold the same name.
    std::ranges::sort(found);
    return found;
}

} // namespace

std::optional<ImageFile> findImageFile(std::string_view name) {
    auto file = files().find(name);
    if (!file) {
        // "gem.png" is tried as "gem.svg", and a name without an extension gains ".svg".
        file = files().find(Path(name).replace_extension(".svg").string());
    }
    if (!file) {
        return std::nullopt;
    }
    std::error_code error;
    ImageFile image{file->string(), std::filesystem::last_write_time(*file, error).time_since_epoch().count()};
    const auto size = measurer().imageSize(image);
    if (!size) {
        log::warn("{} is not a picture", image.path);
        return std::nullopt;
    }
    image.region = {{}, *size};
    return image;
}

Skin::Skin(Path file) : file_(std::move(file)) {
    pugi::xml_document document;
    // Returning here leaves the maps empty, so look-ups find nothing and a search moves on to the
    // next file.
    if (const auto result = document.load_file(file_.c_str()); !result) {
        reportError(fmt::format("{}: {} at byte {}", file_.string(), result.description(), result.offset));
        return;
    }
    const auto root = document.document_element();
    framePrefix_ = root.attribute("frames").value();
    for (const auto& [tag, entries] :
         {std::pair("template", &templates_), {"picture", &pictures_}, {"font", &fonts_}}) {
        for (const auto& element : root.children(tag)) {
            // Templates are not resolved yet, so one may stand after the entry that uses it. Of
            // two elements with the same tag and name, the later replaces the earlier.
            Entry entry{attributesOf(element)};
            for (const auto& layer : element.children("layer")) {
                entry.layers.push_back(attributesOf(layer));
            }
            (*entries)[element.attribute("name").value()] = std::move(entry);
        }
    }
}

Skin::Entry Skin::expanded(Entry entry) const {
    // Taking "use" out makes room for the template's own "use", which the insert below brings in
    // to continue the chain. A chain without repeats has no more steps than there are templates,
    // so with two of them a third step means a loop.
    for (std::size_t depth = 0; auto use = entry.attributes.extract("use"); ++depth) {
        const auto base = templates_.find(use.mapped());
        if (base == templates_.end() || depth >= templates_.size()) {
            throw std::runtime_error(fmt::format("template \"{}\" is missing or uses itself", use.mapped()));
        }
        // `insert` leaves existing keys alone, so an entry overrides its template and a nearer
        // template overrides a farther one. Template layers go in ahead of the entry's own.
        entry.attributes.insert(base->second.attributes.begin(), base->second.attributes.end());
        entry.layers.insert(entry.layers.begin(), base->second.layers.begin(), base->second.layers.end());
    }
    // A copy, because `substitute` changes the texts of its target while it reads from the values.
    // Layers also draw on the values of the whole entry, not on their own attributes.
    const auto values = entry.attributes;
    substitute(entry.attributes, values);
    for (auto& layer : entry.layers) {
        substitute(layer, values);
    }
    return entry;
}

PicturePtr Skin::build(const Entry& entry) const {
    const Path folder = file_.parent_path();
    const auto image = imageOf(entry.attributes, folder);
    // The entry's "size" comes first, then the size of its image, then the default.
    const Size size = sizeOf(entry.attributes, image ? image->region.size() : defaultSize);
    std::vector<Picture::Layer> layers;
    addLayers(layers, entry.attributes, {{}, size}, folder);
    for (const auto& layer : entry.layers) {
        const Size layerSize = sizeOf(layer, size);
        // "at" gives the centre of a layer, not its corner. In a picture of 96 by 96, a layer of
        // 40 by 20 without "at" has its corner at (28, 38).
        const Vec2 center = pairOf(layer, "at").value_or(size.center());
        addLayers(layers, layer, {center - layerSize.center(), layerSize}, folder);
    }
    return std::make_shared<Picture>(size, std::move(layers));
}

PicturePtr Skin::picture(std::string_view name) const {
    PicturePtr picture;
    if (const auto found = pictures_.find(name); found != pictures_.end()) {
        // When this throws, `picture` stays null, so Skins::search goes on as if the entry were
        // not there.
        guarded(fmt::format("{}: {}", file_.string(), name), [&] { picture = build(expanded(found->second)); });
    }
    return picture;
}

std::optional<PictureFont> Skin::font(std::string_view name) const {
    const auto found = fonts_.find(name);
    if (found == fonts_.end()) {
        return std::nullopt;
    }
    PictureFont font;
    guarded(fmt::format("{}: {}", file_.string(), name), [&] {
        auto attributes = expanded(found->second).attributes;
        font.style = readTextStyle(attributes);
        // `attributes` is a local copy, so asking for an absent "glyphs" merely adds an empty text
        // to it, and no glyphs are read.
        readGlyphs(font, attributes["glyphs"]);
    });
    return font;
}

std::vector<std::pair<std::string, PicturePtr>> Skin::frames() const {
    std::vector<std::pair<std::string, PicturePtr>> frames;
    for (const auto& [name, entry] : pictures_) {
        // An entry that fails to build stays in the list with a null picture.
        frames.emplace_back(framePrefix_ + name, picture(name));
    }
    return frames;
}

// For "ui/shop/buy" this asks the folder "ui/shop/" for "buy", then "ui/" for "shop/buy", then the
// top folder for "ui/shop/buy". The first result that is not empty wins. `lookUp` lets pictures
// and fonts share the walk.
template <typename Result>
Result Skins::search(std::string_view name, Result (Skin::*lookUp)(std::string_view) const) {
    // `split` is where the folder ends and the entry's name begins.
    for (auto split = name.rfind('/') + 1;; split = name.substr(0, split - 1).rfind('/') + 1) {
        for (const auto& skin : inFolder(std::string(name.substr(0, split)))) {
            if (auto result = (skin.*lookUp)(name.substr(split))) {
                return result;
            }
        }
        // When no slash is left, rfind returns npos and adding 1 wraps it to 0, the top folder. A
        // split of 1 comes from a leading slash. Both end the walk.
        if (split <= 1) {
            return {};
        }
    }
}

PicturePtr Skins::picture(std::string_view name) {
    return search(name, &Skin::picture);
}

std::optional<PictureFont> Skins::font(std::string_view name) {
    return search(name, &Skin::font);
}

const std::vector<Skin>& Skins::inFolder(const std::string& folder) {
    // A folder is listed on disk only at its first look-up, and the result is kept even when
    // empty. Map entries do not move when others are added, so the returned reference stays valid.
    const auto [entry, isNew] = folders_.try_emplace(folder);
    if (isNew) {
        auto roots = files().searchPaths();
        // The empty path stands for packagedRoot() itself. It comes last, so skin files under the
        // search paths answer first.
        roots.emplace_back();
        for (const auto& root : roots) {
            for (auto& file : skinFilesIn(files().packagedRoot() / root / folder)) {
                entry->second.emplace_back(std::move(file));
            }
        }
    }
    return entry->second;
}

} // namespace zandrel
