#include "engine/backend/Underlays.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zandrel {
namespace {

/// The pages of a picture of at least this many bytes are given at once; a smaller one's, a few pages at most, are
/// mostly at hand.
constexpr std::size_t leastPopulated = std::size_t{64} << 10;

/// A picture stands for at least this many paints: one is as cheap to copy as to paint.
constexpr std::size_t leastPaints = 2;
/// The first paints must have come out the same this many times in a row, besides the time the picture is made.
constexpr int sameTimesWanted = 2;
/// An area not drawn in this many frames is forgotten.
constexpr std::uint64_t keptFrames = 45;
/// An area drawn within this many frames can take in a new one.
constexpr std::uint64_t lateFrames = 3;
/// An area drawn lately takes the place of a new one that it holds, or joins one that it overlaps if the two together
/// are at most `joinsUpTo` times the larger of them, as long as that makes the new one at most `growsUpTo` times
/// larger.
constexpr float joinsUpTo = 1.3F;
constexpr float growsUpTo = 1.6F;

/// How many of an area's last digests are remembered, and how long a picture of a whole area is kept unused: a loop
/// whose round is longer than this many frames is not known to repeat.
constexpr std::size_t endsKept = 240;
constexpr std::uint64_t repeatFramesKept = endsKept;

/// An area not drawn in this many frames is no longer on show: a screen that has been left, or one under another.
constexpr std::uint64_t undrawnFrames = 60;

/// Pictures let go lend their memory to the next of their size for this many frames, and at most this many bytes of
/// them are kept: at rest, the lobby lets go of pictures of whole areas some ten times a second, as its loops' rounds
/// take turns in the budget, and makes as many of the same few sizes.
constexpr std::uint64_t spareFrames = 60;
constexpr std::size_t spareBudget = 1 << 20;

float areaOf(const Rect& rect) {
    return rect.width * rect.height;
}

std::size_t bytesOf(const Rect& rect) {
    return static_cast<std::size_t>(rect.width * rect.height) * 4;
}

} // namespace

AreaPicture::AreaPicture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(width_ > 0 && height_ > 0
                  ? new (std::nothrow)
                        std::uint32_t[static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)]
                  : nullptr) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Fresh pages, as the allocator takes them from the system, are given all at once rather than faulted in one by
    // one as the read reaches them. Memory that the allocator had at hand, as a table's pictures that come and go
    // mostly take, is given already: its last page tells.
    const std::size_t bytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (pixels_ && bytes >= leastPopulated && page > 0) {
        const auto start = reinterpret_cast<std::uintptr_t>(pixels_);
        const std::uintptr_t first = (start + page - 1) / page * page;
        const std::uintptr_t end = (start + bytes) / page * page;
        unsigned char given = 0;
        if (end > first && (mincore(reinterpret_cast<void*>(end - page), page, &given) != 0 || (given & 1U) == 0)) {
            madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
        }
    }
#endif
}

AreaPicture::~AreaPicture() {
    delete[] pixels_;
}

std::shared_ptr<AreaPicture> AreaPicture::make(int width, int height) {
    auto picture = std::make_shared<AreaPicture>(width, height);
    return picture->pixels() ? picture : nullptr;
}

bool Underlays::Area::wantsPicture(std::size_t count, std::size_t last) const {
    return (!current || count > pictureCount) && sameTimes >= sameTimesWanted && count == sameCount &&
           count >= leastPaints && digests.size() >= count && last == digests[count - 1];
}

const Underlays::Change* Underlays::Area::changeTo(std::uint64_t to) const {
    // Two pictures differ in the same pixels whichever is shown first: a loop that sways out and back learns each
    // pair on its way out.
    const auto found = std::ranges::find_if(changes, [&](const Change& change) {
        return (change.from == shown.picture && change.to == to) || (change.from == to && change.to == shown.picture);
    });
    return found != changes.end() ? &*found : nullptr;
}

const Underlays::Change& Underlays::Area::learnt(Change change) {
    // Enough for the fan's round of some twenty pictures each way; what no longer comes round goes first.
    constexpr std::size_t changesKept = 64;
    if (changes.size() == changesKept) {
        changes.erase(changes.begin());
    }
    changes.push_back(std::move(change));
    return changes.back();
}

bool Underlays::Area::metBefore(std::uint64_t from, std::uint64_t to) {
    // As many as the changes kept: a round that needs more than those is learnt anew in every round anyway.
    constexpr std::size_t metKept = 64;
    const auto pair = std::pair(from, to);
    if (const auto found = std::ranges::find(metOnce, pair); found != metOnce.end()) {
        metOnce.erase(found);
        return true;
    }
    if (metOnce.size() == metKept) {
        metOnce.erase(metOnce.begin());
    }
    metOnce.push_back(pair);
    return false;
}

bool Underlays::Area::hasEnded(std::size_t digest) const {
    return std::ranges::find(ends, digest) != ends.end();
}

std::vector<std::size_t> Underlays::Area::drawn(std::vector<std::size_t> now) {
    shown = std::exchange(showing, {});
    drawing = false;
    if (!now.empty()) {
        repeats = repeats || hasEnded(now.back());
        if (ends.size() == endsKept) {
            ends.erase(ends.begin());
        }
        ends.push_back(now.back());
    }
    const auto [mine, theirs] = std::ranges::mismatch(digests, now);
    const auto same = static_cast<std::size_t>(mine - digests.begin());
    if (same == sameCount) {
        ++sameTimes;
    } else {
        sameCount = same;
        sameTimes = 1;
    }
    digests.swap(now);
    return now;
}

void Underlays::settle(std::vector<Rect>& areas) const {
    for (Rect& area : areas) {
        const Rect* best = nullptr;
        for (const Area& kept : areas_) {
            if (kept.lastFrame + lateFrames < frame_ || !kept.pixels.intersects(area)) {
                continue;
            }
            const Rect both = kept.pixels.united(area);
            const bool holds = both == kept.pixels;
            const bool joins = areaOf(both) <= std::max(areaOf(area), areaOf(kept.pixels)) * joinsUpTo;
            if ((holds || joins) && areaOf(both) <= areaOf(area) * growsUpTo &&
                (!best || areaOf(both) < areaOf(best->united(area)))) {
                best = &kept.pixels;
            }
        }
        if (best) {
            area = best->united(area);
        }
    }
}

Underlays::Area& Underlays::areaAt(const Rect& pixels) {
    areasDrawn_ = true;
    // What is drawn here is drawn over whatever another area that overlaps it showed.
    auto found = areas_.end();
    for (auto other = areas_.begin(); other != areas_.end(); ++other) {
        if (other->pixels == pixels) {
            found = found == areas_.end() ? other : found;
        } else if (other->shown.picture != 0 && other->pixels.intersects(pixels)) {
            other->shown = {};
        }
    }
    if (found == areas_.end()) {
        found = areas_.insert(areas_.end(), Area{.pixels = pixels});
        nextExpiry_ = std::min(nextExpiry_, frame_ + keptFrames + 1);
    }
    found->lastFrame = frame_;
    if (std::exchange(found->drawing, true)) {
        found->shown = {};
    }
    found->showing = {};
    return *found;
}

void Underlays::letGo(std::shared_ptr<AreaPicture> picture, const Rect& pixels) {
    const std::size_t bytes = bytesOf(pixels);
    if (!picture || picture.use_count() != 1 || bytes > spareBudget) {
        return;
    }
    spares_.push_back({std::move(picture), static_cast<int>(pixels.width), static_cast<int>(pixels.height), frame_});
    spareBytes_ += bytes;
}

void Underlays::letGo(Area& area) {
    letGo(std::move(area.picture), area.pixels);
    for (Repeat& repeat : area.pictures) {
        letGo(std::move(repeat.picture), area.pixels);
    }
}

std::shared_ptr<AreaPicture> Underlays::spare(int width, int height) {
    const auto found = std::ranges::find_if(
        spares_, [&](const Spare& spare) { return spare.width == width && spare.height == height; });
    if (found == spares_.end()) {
        return nullptr;
    }
    auto picture = std::move(found->picture);
    spareBytes_ -= bytesOf(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    spares_.erase(found);
    return picture;
}

void Underlays::trimSpares() {
    const auto spareBytes = [](const Spare& spare) {
        return bytesOf(Rect(0, 0, static_cast<float>(spare.width), static_cast<float>(spare.height)));
    };
    // The oldest are first.
    while (!spares_.empty() && (spares_.front().since + spareFrames <= frame_ || spareBytes_ > spareBudget)) {
        spareBytes_ -= spareBytes(spares_.front());
        spares_.erase(spares_.begin());
    }
}

void Underlays::endFrame(std::size_t budget) {
    // What is drawn or shown only ever moves its frame on, so nothing can go before the soonest end found here.
    if (frame_ >= nextExpiry_) {
        const auto keptUntil = [](const Area& area) {
            return area.lastFrame + (area.pictures.empty() ? keptFrames : repeatFramesKept);
        };
        for (Area& area : areas_) {
            if (keptUntil(area) < frame_) {
                letGo(area);
            }
        }
        std::erase_if(areas_, [&](const Area& area) { return keptUntil(area) < frame_; });
        repeatBytes_ = 0;
        nextExpiry_ = std::numeric_limits<std::uint64_t>::max();
        for (Area& area : areas_) {
            std::erase_if(area.pictures, [&](Repeat& repeat) {
                const bool unused = repeat.lastFrame + repeatFramesKept < frame_;
                if (unused) {
                    letGo(std::move(repeat.picture), area.pixels);
                }
                return unused;
            });
            repeatBytes_ += area.pictures.size() * bytesOf(area.pixels);
            nextExpiry_ = std::min(nextExpiry_, keptUntil(area) + 1);
            for (const Repeat& repeat : area.pictures) {
                nextExpiry_ = std::min(nextExpiry_, repeat.lastFrame + repeatFramesKept + 1);
            }
        }
    }
    if (!std::exchange(areasDrawn_, false)) {
        // A frame of the whole window was drawn over every area.
        for (Area& area : areas_) {
            area.shown = {};
        }
    }
    trimSpares();
    ++frame_;
    std::vector<Area*> pictured;
    std::size_t picturedBytes = 0;
    for (Area& area : areas_) {
        if (area.picture) {
            pictured.push_back(&area);
            picturedBytes += bytesOf(area.pixels);
        }
    }
    if (picturedBytes <= budget) {
        return;
    }
    std::ranges::sort(pictured, std::ranges::greater{}, &Area::lastFrame);
    std::size_t bytes = 0;
    for (Area* area : pictured) {
        bytes += bytesOf(area->pixels);
        if (bytes > budget) {
            letGo(std::move(area->picture), area->pixels);
            area->current = false;
        }
    }
}

std::pair<Underlays::Area*, std::vector<Underlays::Repeat>::iterator> Underlays::oldestRepeat(bool undrawnOnly) {
    std::pair<Area*, std::vector<Repeat>::iterator> oldest{};
    for (Area& area : areas_) {
        if (undrawnOnly && area.lastFrame + undrawnFrames >= frame_) {
            continue;
        }
        for (auto repeat = area.pictures.begin(); repeat != area.pictures.end(); ++repeat) {
            if (!oldest.first || repeat->lastFrame < oldest.second->lastFrame) {
                oldest = {&area, repeat};
            }
        }
    }
    return oldest;
}

void Underlays::dropRepeat(Area& area, std::vector<Repeat>::iterator repeat) {
    repeatBytes_ -= bytesOf(area.pixels);
    letGo(std::move(repeat->picture), area.pixels);
    area.pictures.erase(repeat);
    // An area left with no pictures is kept for less long.
    nextExpiry_ = 0;
}

const AreaPicture* Underlays::pictureOf(const Area& area, std::uint64_t id) const {
    if (id == 0) {
        return nullptr;
    }
    if (area.pictureId == id) {
        return area.picture.get();
    }
    const auto found = std::ranges::find(area.pictures, id, &Repeat::id);
    return found != area.pictures.end() ? found->picture.get() : nullptr;
}

const Underlays::Repeat* Underlays::repeatOf(Area& area, std::size_t digest) {
    const auto found = std::ranges::find(area.pictures, digest, &Repeat::digest);
    if (found == area.pictures.end()) {
        return nullptr;
    }
    found->lastFrame = frame_;
    return &*found;
}

bool Underlays::admits(const Area& area, std::size_t budget) {
    const std::size_t wanted = bytesOf(area.pixels);
    while (repeatBytes_ + wanted > budget) {
        // The least recently shown, as long as that was a while ago: the pictures of a round too long for the
        // budget stay, rather than each pushing out one that is shown again sooner.
        const auto [oldestArea, oldest] = oldestRepeat();
        if (!oldestArea || oldest->lastFrame + repeatFramesKept / 2 >= frame_) {
            return false;
        }
        dropRepeat(*oldestArea, oldest);
    }
    return true;
}

std::uint64_t Underlays::keep(Area& area, Repeat repeat) {
    repeatBytes_ += bytesOf(area.pixels);
    repeat.lastFrame = frame_;
    repeat.id = newId();
    area.pictures.push_back(std::move(repeat));
    nextExpiry_ = std::min(nextExpiry_, frame_ + repeatFramesKept + 1);
    return area.pictures.back().id;
}

void Underlays::trimRepeats(std::size_t budget) {
    trimOldest(budget, false);
}

void Underlays::trimUndrawn(std::size_t budget) {
    trimOldest(budget, true);
}

void Underlays::trimOldest(std::size_t budget, bool undrawnOnly) {
    while (repeatBytes_ > budget) {
        const auto [oldestArea, oldest] = oldestRepeat(undrawnOnly);
        if (!oldestArea) {
            return;
        }
        dropRepeat(*oldestArea, oldest);
    }
}

std::size_t Underlays::repeatCount() const {
    std::size_t count = 0;
    for (const Area& area : areas_) {
        count += area.pictures.size();
    }
    return count;
}

std::size_t Underlays::pictureCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(areas_, [](const Area& area) { return area.current; }));
}

} // namespace zandrel
