/*
 * Looks a name up among the frames first, then among the pictures already found under the files'
 * present generation, and only then loads it. Found pictures and skins are kept by generation,
 * while frames and sheets belong to none and outlive a change of generation. Sheets put their
 * pictures among the frames, where they hide files of the same name.
 */
#include "engine/scene/Pictures.h"

#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Skins.h"

namespace zandrel {
namespace {

using Frames = std::vector<std::pair<std::string, PicturePtr>>;

constexpr Size symbolSize{64, 64};
constexpr std::string_view iconPrefix = "icon:";
constexpr std::string_view emojiPrefix = "emoji:";
/// Generations whose pictures are kept: the lobby's, a table's and one more.
constexpr std::size_t keptGenerations = 3;

/// The frames of a packed sheet: each has a "frame" of the form "{{x,y},{width,height}}" in the ".png" beside it.
Frames packedFrames(const Path& list) {
    auto image = findImageFile(Path(list).replace_extension(".png").string());
    if (!image) {
        throw std::runtime_error("its picture is missing");
    }
    Frames frames;
    const Json sheet = readPropertyList(list);
    for (const auto& [name, frame] : sheet["frames"].members()) {
        auto text = frame["frame"].text().value_or("");
        // Without its braces, "{{2,4},{30,40}}" reads "2,4,30,40": x 2, y 4, width 30, height 40.
        std::erase_if(text, [](char each) { return each == '{' || each == '}'; });
        const auto numbers = parseFloats(text, 4);
        // One image serves the whole sheet: makePicture takes a copy, so setting the next region
        // leaves the earlier frames as they are.
        image->region = {numbers[0], numbers[1], numbers[2], numbers[3]};
        frames.emplace_back(name, makePicture(image->region.size(), *image));
    }
    return frames;
}

Frames readSheet(std::string_view name) {
    if (const auto list = files().find(name)) {
        return packedFrames(*list);
    }
    if (const auto skin = files().find(Path(name).replace_extension(".skin.xml").string())) {
        return Skin(*skin).frames();
    }
    throw std::runtime_error("it is missing");
}

} // namespace

// Both are defined here because the header only declares Skins, and destroying the unique_ptr to
// it needs the whole type.
Pictures::Pictures() = default;
Pictures::~Pictures() = default;

PicturePtr Pictures::find(std::string_view name) {
    if (auto known = frame(name)) {
        return known;
    }
    auto& found = current();
    if (const auto known = found.pictures.find(name); known != found.pictures.end()) {
        return known->second;
    }
    // A name that gives nothing is not kept, so it is searched for again at every call and is
    // found once its file is there.
    auto picture = name.empty() ? nullptr : load(name, *found.skins);
    if (picture) {
        found.pictures.emplace(name, picture);
    }
    return picture;
}

PicturePtr Pictures::get(std::string_view name) {
    auto picture = find(name);
    if (!picture) {
        reportError(fmt::format("missing picture \"{}\"", name));
    }
    return picture;
}

PicturePtr Pictures::load(std::string_view name, Skins& skins) {
    if (name.starts_with(iconPrefix)) {
        const Symbol icon{Symbol::Kind::Icon, std::string(name.substr(iconPrefix.size()))};
        // An unknown icon gives null, which get() reports; an emoji is not checked.
        return measurer().hasIcon(icon.text) ? makePicture(symbolSize, icon) : nullptr;
    }
    if (name.starts_with(emojiPrefix)) {
        return makePicture(symbolSize, Symbol{Symbol::Kind::Emoji, std::string(name.substr(emojiPrefix.size()))});
    }
    if (const auto image = findImageFile(name)) {
        return makePicture(image->region.size(), *image);
    }
    return skins.picture(name);
}

// The name goes from every kept generation, or a return to an older one would bring the old
// picture back. Frames are not touched.
void Pictures::forget(std::string_view name) {
    for (auto& found : found_) {
        if (const auto known = found.pictures.find(name); known != found.pictures.end()) {
            found.pictures.erase(known);
        }
    }
}

// Drops the skins too, which the next call of current() makes anew; frames and loaded sheets stay.
void Pictures::forgetAll() {
    found_.clear();
}

// Keeps the generations by latest use. With 5, 4, 3 kept, asking for 3 gives 3, 5, 4, and then
// asking for 6 drops 4 and gives 6, 3, 5. The reference points into the vector, so it holds only
// until the next call that reorders or clears it.
Pictures::Found& Pictures::current() {
    const auto generation = files().generation();
    auto known = std::ranges::find(found_, generation, &Found::generation);
    if (known == found_.end()) {
        if (found_.size() == keptGenerations) {
            found_.pop_back();
        }
        known = found_.insert(found_.begin(), Found{.generation = generation, .skins = std::make_unique<Skins>()});
    } else if (known != found_.begin()) {
        std::rotate(found_.begin(), known, known + 1);
        known = found_.begin();
    }
    return *known;
}

bool Pictures::loadSheet(std::string_view name) {
    return isSheetLoaded(name) || guarded(fmt::format("sheet \"{}\"", name), [&] {
               auto frames = readSheet(name);
               // The sheet is entered only after it has been read: one that fails to read does not
               // count as loaded and can be tried again.
               auto& names = sheets_[std::string(name)];
               for (auto& [frameName, picture] : frames) {
                   names.push_back(frameName);
                   addFrame(frameName, std::move(picture));
               }
           });
}

void Pictures::unloadSheet(std::string_view name) {
    // frameNames() gives a copy, so the names stay valid while the frames go. A sheet that is not
    // loaded gives an empty list, and nothing happens.
    for (const auto& frameName : frameNames(name)) {
        removeFrame(frameName);
    }
    sheets_.erase(std::string(name));
}

std::vector<std::string> Pictures::frameNames(std::string_view sheet) const {
    const auto found = sheets_.find(sheet);
    return found == sheets_.end() ? std::vector<std::string>() : found->second;
}

PicturePtr Pictures::frame(std::string_view name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

void Pictures::addFrame(std::string name, PicturePtr picture) {
    frames_[std::move(name)] = std::move(picture);
}

void Pictures::removeFrame(std::string_view name) {
    frames_.erase(std::string(name));
}

PictureFont Pictures::font(std::string_view name) {
    auto font = current().skins->font(name);
    if (!font) {
        reportError(fmt::format("missing font \"{}\"", name));
    }
    return font.value_or(PictureFont{});
}

} // namespace zandrel
