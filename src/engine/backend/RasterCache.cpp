/*
 * Stores painted pixels in one file for each raster: a fixed header, then the rows packed without
 * gaps. nameOf folds the drawing, its pose, the files it shows and the painter's description into
 * a hashed file name, so a change in one of them leads to another name and the old file simply
 * ages. recall and keep mirror each other and must agree on the header, the order of the rows and
 * how the checksum is fed. A file's write time records its last use: recall renews it, and trim,
 * run after keep commits a file, removes the oldest first.
 */
#include "engine/backend/RasterCache.h"

#include "engine/backend/SdlExtras.h"
#include "engine/core/Log.h"
#include "engine/io/Digest.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pango.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

/// Raises whenever the layout of a kept file changes.
constexpr std::uint32_t formatVersion = 1;
constexpr std::uint32_t magic = 0x5a524331;

// Written and read as raw memory, so the order and size of the fields are the file format, and
// formatVersion must rise when they change. The six 32-bit fields fill 24 bytes, which puts the
// 64-bit checksum on its own alignment with no padding before it.
struct Header {
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t opaque = 0;
    std::uint32_t unused = 0;
    std::uint64_t checksum = 0;
};

/// Catches a file cut short or damaged on the disk, at a fraction of the cost of reading it.
class Checksum {
public:
    // The result depends on how the pixels are split between calls, since each call starts again
    // at lane 0 and puts its remainder there. A row of 6 pixels feeds lanes 0 to 3, then lane 0
    // twice. keep and recall therefore both add one row at a time.
    void add(std::span<const std::uint32_t> pixels) {
        // Four lanes, so that each multiplication need not wait for the one before.
        constexpr std::uint64_t prime = 0x100000001b3;
        std::size_t at = 0;
        for (; at + 4 <= pixels.size(); at += 4) {
            for (std::size_t lane = 0; lane < 4; ++lane) {
                lanes_[lane] = (lanes_[lane] ^ pixels[at + lane]) * prime;
            }
        }
        for (; at < pixels.size(); ++at) {
            lanes_[0] = (lanes_[0] ^ pixels[at]) * prime;
        }
    }
    [[nodiscard]] std::uint64_t value() const {
        // The different shifts make the result depend on which lane holds which value.
        return lanes_[0] ^ (lanes_[1] << 1) ^ (lanes_[2] << 2) ^ (lanes_[3] << 3);
    }

private:
    std::array<std::uint64_t, 4> lanes_{0xcbf29ce484222325, 0x84222325cbf29ce4, 0x9ce484222325cbf2, 0x2325cbf29ce48422};
};

// Leaves out the gap after the row: with a width of 3 and a pitch of 5, row 2 is pixels 10 to 12.
// The span must reach that far, as subspan does not check.
std::span<const std::uint32_t> rowOf(std::span<const std::uint32_t> pixels, int row, int width, int pitch) {
    return pixels.subspan(static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch),
                          static_cast<std::size_t>(width));
}

std::size_t bytesOf(const Raster& raster) {
    // Widened before multiplying, so that the product is not bound by the range of int.
    return static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 4;
}

// trim counts and removes only files whose names pass here, so anything else in the folder is left
// alone.
bool isKeptName(const std::string& name) {
    return name.size() == 32 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// What decides the glyphs that a drawing's text takes: the font folders, whose times change as soon as a font in them
/// is added, replaced or removed, and the font configuration's folders. Only folders are looked at, a dozen or so.
std::string describeFonts() {
    std::string description;
    const auto note = [&description](const fs::path& folder) {
        std::error_code error;
        const auto time = fs::last_write_time(folder, error);
        // A folder that cannot be read adds nothing, so one that appears later changes the
        // description too.
        if (!error) {
            description += fmt::format(" {}:{}", folder.string(), time.time_since_epoch().count());
        }
    };
    std::vector<fs::path> roots{"/usr/share/fonts", "/usr/local/share/fonts"};
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        roots.emplace_back(fs::path(data) / "fonts");
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        roots.emplace_back(fs::path(home) / ".local/share/fonts");
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        roots.emplace_back(fs::path(home) / ".fonts");
    }
    for (const auto& root : roots) {
        std::error_code error;
        if (!fs::is_directory(root, error)) {
            continue;
        }
        note(root);
        for (fs::recursive_directory_iterator item(root, error), end; !error && item != end; item.increment(error)) {
            if (item->is_directory(error)) {
                note(item->path());
            }
        }
    }
    for (const char* folder : {"/etc/fonts", "/etc/fonts/conf.d"}) {
        note(folder);
    }
    return description;
}

/// What tells one build of the program and its libraries from another.
std::string describePainter() {
    std::error_code error;
    // If this fails, size and time take fixed values and the rest still describes the painter.
    const fs::path program = fs::canonical("/proc/self/exe", error);
    const auto size = error ? 0 : fs::file_size(program, error);
    const auto time = error ? fs::file_time_type() : fs::last_write_time(program, error);
    SDL_version sdl;
    // Asks the library loaded at run time, which may be newer than the headers compiled against.
    SDL_GetVersion(&sdl);
    return fmt::format("{} {} {} cairo {} pango {} rsvg {}.{}.{} sdl {}.{}.{}", formatVersion, size,
                       time.time_since_epoch().count(), cairo_version_string(), pango_version_string(),
                       rsvg_major_version, rsvg_minor_version, rsvg_micro_version, sdl.major, sdl.minor, sdl.patch) +
           describeFonts();
}

/// The library that decodes bitmaps, asked only for a drawing that shows one, since it is opened at its first use.
std::string describeBitmapDecoder() {
    const SDL_version* version = image::linkedVersion();
    return fmt::format("image {}.{}.{}", version->major, version->minor, version->patch);
}

/// The files that a picture shows, in its order.
std::vector<std::string> filesOf(const Picture& picture) {
    std::vector<std::string> paths;
    for (const auto& layer : picture.layers()) {
        if (const auto* file = std::get_if<ImageFile>(&layer.content)) {
            paths.push_back(file->path);
        }
    }
    return paths;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

} // namespace

// The painter is described once, here, so names stay the same for the life of this object even if
// a font folder changes meanwhile.
RasterCache::RasterCache(Path folder, std::size_t budget)
    : folder_(std::move(folder)), budget_(budget), painter_(describePainter()) {}

std::optional<std::string> RasterCache::nameOf(const Drawing& drawing, const Raster& raster) const {
    const auto files = filesOf(drawing.picture);
    // A raster of 512 x 512 is exactly leastPixels and is kept; one of 640 x 400, 256000 pixels,
    // is not. One larger than the whole budget is refused because trim spares the file just
    // written and could not get back under it.
    if (files.empty() || !drawing.stencils.empty() || std::abs(drawing.options.sweep) < 1 ||
        static_cast<std::int64_t>(raster.width) * raster.height < leastPixels || bytesOf(raster) > budget_) {
        return std::nullopt;
    }
    auto description = fmt::format("{} {} {} {} {} {} {} {} {}", painter_, drawing.key(), raster.width, raster.height,
                                   raster.offset.x, raster.offset.y, raster.scale.x, raster.scale.y, raster.degrees);
    // The test is by exact ending, so "logo.SVG" counts as a bitmap, which only adds the decoder's
    // version to the name.
    if (std::ranges::any_of(files, [](const std::string& file) { return !file.ends_with(".svg"); })) {
        description += " " + describeBitmapDecoder();
    }
    for (const auto& file : files) {
        const auto digest = md5OfFile(file);
        if (!digest) {
            return std::nullopt;
        }
        description += " " + *digest;
    }
    // isKeptName must accept the form of this hash, or trim would neither count nor remove the
    // file.
    return md5Hex(description);
}

// Rows are read straight into the caller's pixels and the checksum is known only at the end, so an
// empty answer may leave them partly overwritten: the caller must then paint all of them.
std::optional<bool> RasterCache::recall(const std::string& name, const Raster& raster, std::span<std::uint32_t> pixels,
                                        int pitch) {
    const Path path = folder_ / name;
    const File file(std::fopen(path.c_str(), "rb"), std::fclose);
    Header header;
    // All of this is checked before the first pixel is written. The pitch is compared as an int
    // first, so a negative one never reaches the cast below it.
    if (!file || std::fread(&header, sizeof header, 1, file.get()) != 1 || header.magic != magic ||
        header.version != formatVersion || header.width != static_cast<std::uint32_t>(raster.width) ||
        header.height != static_cast<std::uint32_t>(raster.height) || pitch < raster.width ||
        pixels.size() < static_cast<std::size_t>(pitch) * static_cast<std::size_t>(raster.height)) {
        return std::nullopt;
    }
    Checksum checksum;
    const auto width = static_cast<std::size_t>(raster.width);
    for (int row = 0; row < raster.height; ++row) {
        auto* start = pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch);
        if (std::fread(start, 4, width, file.get()) != width) {
            return std::nullopt;
        }
        checksum.add({start, width});
    }
    // A byte left over after the last row means that the file is longer than its header tells,
    // which is refused like a wrong checksum.
    if (std::fgetc(file.get()) != EOF || checksum.value() != header.checksum) {
        log::warn("painting {} again: its kept pixels are damaged", path.string());
        return std::nullopt;
    }
    // What is used is kept longest.
    std::error_code error;
    // A failure here is ignored: the pixels are good, and the file merely looks older to trim.
    fs::last_write_time(path, fs::file_time_type::clock::now(), error);
    return header.opaque != 0;
}

void RasterCache::keep(const std::string& name, const Raster& raster, std::span<const std::uint32_t> pixels, int pitch,
                       bool opaque) {
    Header header{.magic = magic,
                  .version = formatVersion,
                  .width = static_cast<std::uint32_t>(raster.width),
                  .height = static_cast<std::uint32_t>(raster.height),
                  .opaque = opaque ? 1U : 0U};
    // Rows that follow each other with no gap are written as they are.
    const bool gapless = pitch == raster.width;
    // Stays empty when the rows are gapless. Otherwise it packs them, so that the file does not
    // depend on the pitch: 2 rows of 3 pixels at a pitch of 5 take 24 bytes, not 40, and can be
    // recalled at another pitch.
    std::string gathered;
    Checksum checksum;
    for (int row = 0; row < raster.height; ++row) {
        const auto line = rowOf(pixels, row, raster.width, pitch);
        checksum.add(line);
        if (!gapless) {
            gathered.append(reinterpret_cast<const char*>(line.data()), line.size_bytes());
        }
    }
    header.checksum = checksum.value();
    // Only a view of the caller's pixels or of gathered, both of which must stay unchanged until
    // it is written.
    const std::string_view body =
        gapless ? std::string_view(reinterpret_cast<const char*>(pixels.data()), bytesOf(raster)) : gathered;
    const Path path = folder_ / name;
    // A cache need not outlast a power cut: what is cut short is painted again.
    PendingFile pending(path);
    // The order matters: commit is reached only once header and body are both written, and the
    // first failure skips the rest, trim included.
    if (pending.makePrivate() && pending.write({reinterpret_cast<const char*>(&header), sizeof header}) &&
        pending.write(body) && pending.commit()) {
        trim(path);
    }
}

void RasterCache::trim(const Path& spared) const {
    struct Entry {
        fs::file_time_type time;
        std::uintmax_t size;
        Path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder_, error)) {
        if (!isKeptName(item.path().filename().string()) || !item.is_regular_file(error)) {
            continue;
        }
        const auto size = item.file_size(error);
        const auto time = item.last_write_time(error);
        if (!error) {
            entries.push_back({time, size, item.path()});
            total += size;
        }
    }
    // Oldest first. With a budget of 100 and files of 40, 50 and 30 in that order, the total of
    // 120 falls to 80 once the first is gone, and the others stay.
    std::ranges::sort(entries, {}, &Entry::time);
    for (const auto& entry : entries) {
        if (total <= budget_) {
            break;
        }
        // The total falls only when the file is really gone, so one that cannot be removed makes
        // the next oldest go instead. The comparison works because both paths are built from
        // folder_.
        if (entry.path != spared && removeFile(entry.path)) {
            total -= entry.size;
        }
    }
}

} // namespace zandrel
