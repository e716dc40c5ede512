#include "engine/backend/Painter.h"

#include "engine/backend/Images.h"
#include "engine/backend/RasterCache.h"
#include "engine/backend/Typesetter.h"
#include "engine/scene/Hash.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <numbers>
#include <thread>

namespace zandrel {
namespace {

/// Gives the system back the heap's free pages. Under AddressSanitizer the heap is the sanitizer's, and the C
/// library's own, never set up, must not be walked.
void returnFreeHeap() {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool sanitized = true;
#elif defined(__has_feature)
    constexpr bool sanitized = __has_feature(address_sanitizer);
#else
    constexpr bool sanitized = false;
#endif
    if constexpr (!sanitized) {
        malloc_trim(0);
    }
}

constexpr double fullTurn = 2 * std::numbers::pi;

bool isText(const Picture& picture) {
    return picture.layers().size() == 1 && std::holds_alternative<TextBlock>(picture.layers().front().content);
}

void keepOnlyUnderGroup(cairo_t* cr) {
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_paint(cr);
}

void cutSector(cairo_t* cr, Size size, float sweep) {
    const Vec2 center = size.center();
    const double start = -fullTurn / 4 + std::min(0.0F, sweep) * fullTurn;
    const CairoScope scope(cr);
    cairo_move_to(cr, center.x, center.y);
    cairo_arc_negative(cr, center.x, center.y, size.width + size.height, start,
                       start - (1 - std::abs(sweep)) * fullTurn);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
}

void turnGrey(std::span<std::uint32_t> pixels) {
    for (auto& pixel : pixels) {
        const auto luma = ((pixel >> 16 & 255) * 77 + (pixel >> 8 & 255) * 150 + (pixel & 255) * 29) >> 8;
        pixel = (pixel & 0xff000000) | luma * 0x010101;
    }
}

/// Answers whether every pixel is opaque.
bool unpremultiply(std::span<std::uint32_t> pixels) {
    bool opaque = true;
    for (auto *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; ++pixel) {
        const std::uint32_t alpha = *pixel >> 24;
        if (alpha == 255) {
            continue;
        }
        opaque = false;
        if (alpha > 0) {
            const std::uint32_t gain = (255 << 16) / alpha;
            *pixel = alpha << 24 | ((*pixel >> 16 & 255) * gain & 0xff0000) |
                     ((*pixel >> 8 & 255) * gain >> 8 & 0xff00) | ((*pixel & 255) * gain >> 16 & 0xff);
        }
    }
    return opaque;
}

/// The middle that a pieced picture is painted with, in pixels.
constexpr int repeatedPixels = 16;
/// A picture is pieced along an axis only when that saves painting at least this many pixels of its length.
constexpr int leastSaving = 64;

enum class Axis { Across, Down };

/// Whether a paint is the same all along the axis.
bool isEvenAlong(const Paint& paint, Axis axis) {
    return paint.from == paint.to ||
           paint.kind == (axis == Axis::Across ? Paint::Kind::Vertical : Paint::Kind::Horizontal);
}

/// For a box whose paints do not change along the axis, every line of pixels across that axis is the same between
/// its ends: beyond its corners, its edge and its shadow. Gives how many pixels each end needs, if the picture is
/// long enough along the axis for painting it short and repeating its middle to be worth it.
std::optional<int> endPixels(const Drawing& drawing, const Raster& raster, Axis axis) {
    const auto& layers = drawing.picture.layers();
    const auto* box = layers.size() == 1 ? std::get_if<BoxStyle>(&layers.front().content) : nullptr;
    const auto& options = drawing.options;
    if (!box || layers.front().area != Rect({}, drawing.picture.size()) || raster.degrees != 0 ||
        !drawing.stencils.empty() || std::abs(options.sweep) < 1 || options.flipX || options.flipY ||
        box->edge.dash > 0 || !isEvenAlong(box->fill, axis) || !isEvenAlong(box->edge.paint, axis)) {
        return std::nullopt;
    }
    const bool across = axis == Axis::Across;
    const float corner = std::max(0.0F, std::min({box->corner, drawing.size.width / 2, drawing.size.height / 2}));
    const float offset = std::abs(across ? box->shadow.offset.x : box->shadow.offset.y);
    const float units = drawing.picture.bleed() + corner + box->edge.width + box->shadow.blur + offset + 1;
    const int end = static_cast<int>(std::ceil(units * (across ? raster.scale.x : raster.scale.y))) + 2;
    const int length = across ? raster.width : raster.height;
    return length - 2 * end - repeatedPixels >= leastSaving ? std::optional(end) : std::nullopt;
}

/// Widens the short picture `from` into `to`, `rows` of `pitch` pixels: its ends are kept and its middle repeated.
void widen(std::span<const std::uint32_t> from, const Raster& short_, std::span<std::uint32_t> to, const Raster& whole,
           std::optional<int> acrossEnd, std::optional<int> downEnd, int pitch) {
    const auto sourceOf = [](int at, int length, int shortLength, std::optional<int> end) {
        if (!end || at < *end) {
            return at;
        }
        return at >= length - *end ? at - (length - shortLength) : *end + repeatedPixels / 2;
    };
    const auto width = static_cast<std::size_t>(whole.width);
    for (int row = 0; row < whole.height; ++row) {
        const auto source = from.subspan(static_cast<std::size_t>(sourceOf(row, whole.height, short_.height, downEnd)) *
                                             static_cast<std::size_t>(short_.width),
                                         static_cast<std::size_t>(short_.width));
        const auto target = to.subspan(static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch), width);
        if (!acrossEnd) {
            std::ranges::copy(source, target.begin());
            continue;
        }
        const auto end = static_cast<std::size_t>(*acrossEnd);
        std::copy_n(source.begin(), end, target.begin());
        std::fill(target.begin() + static_cast<std::ptrdiff_t>(end), target.end() - static_cast<std::ptrdiff_t>(end),
                  source[end + repeatedPixels / 2]);
        std::copy_n(source.end() - static_cast<std::ptrdiff_t>(end), end,
                    target.end() - static_cast<std::ptrdiff_t>(end));
    }
}

/// A picture that fills a window of 1920 x 1080, such as the sky behind every screen, is the longest path of a batch
/// if one thread paints it: it is painted in bands of rows by several, each the whole drawing clipped to its band.
/// Each band lays out and rasterises all of the drawing again, which is little beside filling its pixels. The bands
/// are decided by the size alone, so that a drawing has the same pixels however many threads paint it.
constexpr std::size_t leastBandedPixels = 1920 * 1080;
/// The crew's threads and the caller's.
constexpr int bands = 4;

/// The pixels of some rows, in rows of `pitch` pixels.
std::span<std::uint32_t> rowsIn(std::span<std::uint32_t> pixels, int pitch, int first, int count) {
    const auto start = std::min(pixels.size(), static_cast<std::size_t>(first) * static_cast<std::size_t>(pitch));
    const auto length =
        std::min(pixels.size() - start, static_cast<std::size_t>(count) * static_cast<std::size_t>(pitch));
    return pixels.subspan(start, length);
}

} // namespace

Raster Raster::of(const Drawing& drawing, const Pose& pose) {
    const auto whole = [](float length, float scale) { return std::max(1.0F, std::round(length * scale)) / length; };
    const Size size = drawing.size;
    const Size natural = drawing.picture.size();
    const Vec2 scale =
        isText(drawing.picture) ? pose.scale : Vec2(whole(size.width, pose.scale.x), whole(size.height, pose.scale.y));
    // A stretched box keeps its shadow, but stretched text grows.
    const float growth = isText(drawing.picture) ? std::max(1.0F, size.height / natural.height) : 1;
    const Rect reach = Rect({}, size).grown(drawing.picture.bleed() * growth);
    // With y downwards, a clockwise turn has the other sign.
    const Rect bounds = Transform::of({}, scale, -pose.degrees).apply(reach).grown(-0.01F);
    const Vec2 first(std::floor(bounds.x), std::floor(bounds.y));
    return {.width = std::max(1, static_cast<int>(std::ceil(bounds.right()) - first.x)),
            .height = std::max(1, static_cast<int>(std::ceil(bounds.top()) - first.y)),
            .offset = first,
            .scale = scale,
            .degrees = pose.degrees};
}

std::size_t Drawing::key() const {
    // Rounded, so that what only moves with its stencil, or has swept too little to see, keeps its pixels.
    constexpr float sweepSteps = 720;
    const auto rounded = [](float value, float steps) { return std::round(value * steps); };
    Hash hash;
    hash(picture.key(), size, options.grey, options.flipX, options.flipY, rounded(options.sweep, sweepSteps));
    for (const auto& [stencil, stencilSize, t] : stencils) {
        hash(stencil->key(), stencilSize, rounded(t.tx, 3), rounded(t.ty, 3));
        hash(rounded(t.a, 999), rounded(t.b, 999), rounded(t.c, 999), rounded(t.d, 999));
    }
    return hash.value();
}

/// What a thread that paints uses. Text and picture files are shared by all of them.
struct Painter::Tools {
    Typesetter& typesetter;
    Images& images;
    /// The short picture that a pieced one is widened from, kept from one to the next.
    std::vector<std::uint32_t> piece;

    void paint(cairo_t* cr, const Picture& picture, Size size) {
        if (picture.size().isEmpty() || size.isEmpty()) {
            return;
        }
        const Vec2 stretch(size.width / picture.size().width, size.height / picture.size().height);
        const Transform toCairo{.a = stretch.x, .d = -stretch.y, .ty = size.height};
        for (const auto& layer : picture.layers()) {
            const Rect area = toCairo.apply(layer.area);
            if (area.isEmpty()) {
                continue;
            }
            if (const auto* box = std::get_if<BoxStyle>(&layer.content)) {
                paintBox(cr, *box, area);
            } else if (const auto* file = std::get_if<ImageFile>(&layer.content)) {
                images.paint(cr, *file, area);
            } else if (const auto* symbol = std::get_if<Symbol>(&layer.content)) {
                typesetter.paint(cr, *symbol, area);
            } else {
                typesetter.paint(cr, std::get<TextBlock>(layer.content), area, std::min(stretch.x, stretch.y));
            }
        }
    }

    void paintFlipped(cairo_t* cr, const Drawing& drawing) {
        const auto& options = drawing.options;
        const CairoScope scope(cr);
        cairo_translate(cr, options.flipX ? drawing.size.width : 0, options.flipY ? drawing.size.height : 0);
        cairo_scale(cr, options.flipX ? -1 : 1, options.flipY ? -1 : 1);
        paint(cr, drawing.picture, drawing.size);
    }

    void cut(cairo_t* cr, const Stencil& stencil, Size size) {
        const auto upsideDown = [](Size of) { return Transform{.d = -1, .ty = of.height}; };
        const Transform t = upsideDown(size) * stencil.transform * upsideDown(stencil.size);
        const cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
        const CairoScope scope(cr);
        cairo_push_group(cr);
        cairo_transform(cr, &matrix);
        paint(cr, *stencil.picture, stencil.size);
        keepOnlyUnderGroup(cr);
    }
};

/// Threads that paint side by side with the caller: Cairo surfaces are safe to use apart, and the caller's text and
/// picture files take care of being used from several threads. They share nothing else with the rest of the client
/// but the pixels of a batch, which the caller waits for. Each keeps only what it paints with, so that threads cost
/// the client no memory of note.
class Painter::Crew {
public:
    static constexpr std::chrono::seconds restBeforeLeaving{1};

    Crew(std::size_t size, const Tools& shared) : shared_(shared), slots_(size) { hire(); }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew() {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& slot : slots_) {
            if (slot.thread.joinable()) {
                slot.thread.join();
            }
        }
    }

    /// From now on, calls `task` for each index that `add` is given, on the crew's threads, until `finish` or
    /// `abandon`, which `task` must outlive.
    void begin(const std::function<void(std::size_t, Tools&)>& task) {
        {
            const std::scoped_lock lock(mutex_);
            task_ = &task;
            unfinished_ = 0;
            error_ = nullptr;
        }
        hire();
    }
    void begin(std::function<void(std::size_t, Tools&)>&& task) = delete;

    /// The glyphs of a font are drawn by one thread at a time, and a vector file's text is laid out with the fonts
    /// held throughout, so that those tasks make the longest paths: `next` tells which may start.
    void add(std::size_t index, FontUse fonts) {
        {
            const std::scoped_lock lock(mutex_);
            queue_.push_back({index, fonts});
            ++unfinished_;
        }
        wake_.notify_one();
    }

    /// Takes tasks on this thread with `own`, and returns once all that were added are done. The first exception
    /// that a task throws is thrown again here.
    void finish(Tools& own) {
        std::unique_lock lock(mutex_);
        while (true) {
            takeAll(lock, own);
            if (unfinished_ == 0) {
                break;
            }
            done_.wait(lock, [this] { return unfinished_ == 0 || next() != queue_.end(); });
        }
        task_ = nullptr;
        if (const auto error = std::exchange(error_, nullptr)) {
            std::rethrow_exception(error);
        }
    }

    /// Starts no more tasks, and returns once those under way are done.
    void abandon() {
        std::unique_lock lock(mutex_);
        unfinished_ -= queue_.size();
        queue_.clear();
        done_.wait(lock, [this] { return unfinished_ == 0; });
        task_ = nullptr;
        error_ = nullptr;
    }

private:
    /// Starts the threads that are not at work, or have left after a rest.
    void hire() {
        const std::scoped_lock lock(mutex_);
        for (std::size_t index = 0; index < slots_.size(); ++index) {
            auto& slot = slots_[index];
            if (slot.thread.joinable() && !slot.left) {
                continue;
            }
            // One that has left holds the lock no more.
            if (slot.thread.joinable()) {
                slot.thread.join();
            }
            slot.left = false;
            slot.thread = std::thread([this, index] { work(index); });
        }
    }

    void work(std::size_t index) {
        shared_.typesetter.shareFonts();
        {
            Tools tools{shared_.typesetter, shared_.images};
            std::unique_lock lock(mutex_);
            while (true) {
                // One that has had nothing to paint for a while leaves, and another starts with the next screen met
                // for the first time.
                const bool due = wake_.wait_for(lock, restBeforeLeaving, [this] { return stopping_ || pending(); });
                if (stopping_ || (!due && !task_)) {
                    slots_[index].left = true;
                    break;
                }
                takeAll(lock, tools);
            }
        }
        // What it painted with is free now, in a heap that nothing else may use for a long time.
        returnFreeHeap();
    }

    struct Task {
        std::size_t index;
        FontUse fonts;
    };

    [[nodiscard]] bool pending() const { return task_ && next() != queue_.end(); }

    /// The task to start next, if any. The glyphs of a colour or icon font are drawn by one thread at a time, and
    /// another thread that drew with it would only wait, so those are done one at a time; text by several, but a
    /// vector file with text of its own alone among text. Of those that may start, the first added of a kind that no
    /// thread is drawing yet; or else the first that draws no glyphs; or else the first text. One that holds the
    /// text throughout, waiting, lets no text start before it, or it would wait for all of it to end.
    [[nodiscard]] std::deque<Task>::const_iterator next() const {
        const unsigned busy = fontsInUse();
        // Whether none of its kinds is being drawn; text only while nothing holds it throughout.
        const auto idle = [&](const Task& each) {
            return (each.fonts & busy) == 0 && ((each.fonts & textFonts) == 0 || holdingText_ == 0);
        };
        const auto barrier =
            std::ranges::find_if(queue_, [&](const Task& each) { return each.fonts == allText && !idle(each); });
        const auto mayPass = [&](std::deque<Task>::const_iterator each) {
            return (each->fonts & textFonts) == 0 || each < barrier;
        };
        auto text = queue_.end();
        for (auto each = queue_.begin(); each != queue_.end(); ++each) {
            if (each->fonts != noFonts && idle(*each) && mayPass(each)) {
                return each;
            }
            if (text == queue_.end() && each->fonts == textFonts && holdingText_ == 0 && mayPass(each)) {
                text = each;
            }
        }
        const auto plain = std::ranges::find(queue_, noFonts, &Task::fonts);
        return plain != queue_.end() ? plain : text;
    }

    [[nodiscard]] unsigned fontsInUse() const {
        unsigned fonts = 0;
        for (std::size_t bit = 0; bit < drawing_.size(); ++bit) {
            fonts |= drawing_[bit] > 0 ? 1U << bit : 0;
        }
        return fonts;
    }

    void count(FontUse fonts, int change) {
        holdingText_ += fonts == allText ? change : 0;
        for (std::size_t bit = 0; bit < drawing_.size(); ++bit) {
            drawing_[bit] += (fonts & 1U << bit) != 0 ? change : 0;
        }
    }

    std::optional<Task> pick() {
        if (!task_ || queue_.empty()) {
            return std::nullopt;
        }
        const auto chosen = next();
        if (chosen == queue_.end()) {
            return std::nullopt;
        }
        const Task picked = *chosen;
        queue_.erase(chosen);
        count(picked.fonts, 1);
        return picked;
    }

    /// Does tasks of the batch until none is left to start.
    void takeAll(std::unique_lock<std::mutex>& lock, Tools& tools) {
        while (const auto picked = pick()) {
            perform(lock, tools, *picked);
        }
    }

    /// Does one task that `pick` gave, with the lock released meanwhile.
    void perform(std::unique_lock<std::mutex>& lock, Tools& tools, Task picked) {
        const auto* task = task_;
        lock.unlock();
        std::exception_ptr error;
        try {
            (*task)(picked.index, tools);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        count(picked.fonts, -1);
        // Tasks that waited for its fonts may start.
        if (picked.fonts != noFonts) {
            wake_.notify_all();
            done_.notify_all();
        }
        if (error && !error_) {
            error_ = error;
        }
        if (--unfinished_ == 0) {
            done_.notify_all();
        }
    }

    const Tools& shared_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t, Tools&)>* task_ = nullptr;
    /// The tasks not yet started.
    std::deque<Task> queue_;
    /// How many threads are drawing with each kind of font.
    std::array<int, 3> drawing_{};
    /// How many threads are doing a task that holds the text throughout.
    int holdingText_ = 0;
    std::size_t unfinished_ = 0;
    std::exception_ptr error_;
    bool stopping_ = false;
    struct Slot {
        std::thread thread;
        bool left = false;
    };
    std::vector<Slot> slots_;
};

Painter& Painter::install() {
    if (auto* installed = dynamic_cast<Painter*>(runtime().find<Measurer>())) {
        return *installed;
    }
    const auto painter = std::make_shared<Painter>();
    runtime().install<Measurer>(painter);
    return *painter;
}

Painter::Painter(std::optional<std::size_t> threads)
    : typesetter_(std::make_unique<Typesetter>()), images_(std::make_unique<Images>()),
      tools_(std::make_unique<Tools>(Tools{*typesetter_, *images_})), threads_(threads) {}
Painter::~Painter() = default;

TextMetrics Painter::measure(const TextBlock& text) {
    return tools_->typesetter.measure(text);
}

std::optional<Size> Painter::imageSize(const ImageFile& file) {
    return tools_->images.sizeOf(file);
}

bool Painter::hasIcon(const std::string& name) {
    return tools_->typesetter.hasIcon(name);
}

void Painter::keepRastersIn(std::unique_ptr<RasterCache> cache) {
    kept_ = std::move(cache);
}

bool Painter::paint(const Drawing& drawing, const Raster& raster, std::span<std::uint32_t> pixels, bool cleared) {
    const auto count = static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height);
    if (count >= leastBandedPixels && bandsOf(drawing, raster, fontsOf(drawing)) > 1) {
        PaintJob job{.drawing = drawing, .raster = raster, .pixels = pixels, .cleared = cleared};
        paintAll({&job, 1});
        return job.opaque;
    }
    const int pitch = static_cast<int>(pixels.size()) / raster.height;
    const auto name = kept_ ? kept_->nameOf(drawing, raster) : std::nullopt;
    if (name) {
        if (const auto opaque = kept_->recall(*name, raster, pixels, pitch)) {
            return *opaque;
        }
    }
    const bool opaque = paintAnew(*tools_, drawing, raster, pixels, pitch, cleared);
    forgetCoarseGradients();
    if (name) {
        kept_->keep(*name, raster, pixels, pitch, opaque);
    }
    return opaque;
}

void Painter::paintAll(std::span<PaintJob> jobs, const std::function<void(PaintJob&)>& prepare) {
    // Painting a screen's pictures one after another on one thread is most of the first frame of a screen or
    // pop-up met for the first time.
    struct Fresh {
        PaintJob* job = nullptr;
        int pitch = 0;
        std::optional<std::string> name;
        bool recalled = false;
        FontUse fonts = noFonts;
        int bands = 1;
    };
    /// A band of a job, or all of it.
    struct Piece {
        std::size_t fresh = 0;
        Rows rows;
        bool opaque = false;
    };
    // The largest first, so that none is left to paint alone at the end, and their textures are made in that order;
    // but a vector file with text of its own before all, as it holds every font. The crew starts what draws glyphs
    // before the rest.
    std::vector<Fresh> fresh;
    fresh.reserve(jobs.size());
    for (auto& job : jobs) {
        const auto fonts = fontsOf(job.drawing);
        fresh.push_back({.job = &job, .fonts = fonts, .bands = bandsOf(job.drawing, job.raster, fonts)});
    }
    std::ranges::stable_sort(fresh, std::greater{}, [](const Fresh& each) {
        return std::pair(each.fonts == allText, static_cast<std::size_t>(each.job->raster.width) *
                                                    static_cast<std::size_t>(each.job->raster.height));
    });
    std::vector<Piece> pieces;
    std::vector<std::size_t> firstPiece;
    for (std::size_t index = 0; index < fresh.size(); ++index) {
        const auto& each = fresh[index];
        firstPiece.push_back(pieces.size());
        const int height = each.job->raster.height;
        for (int band = 0; band < each.bands; ++band) {
            const int first = height * band / each.bands;
            pieces.push_back({.fresh = index, .rows = {first, height * (band + 1) / each.bands - first}});
        }
    }
    firstPiece.push_back(pieces.size());
    // The crew keeps it until `finish` or `abandon`.
    const std::function<void(std::size_t, Tools&)> paintPiece = [&](std::size_t index, Tools& tools) {
        auto& piece = pieces[index];
        const auto& each = fresh[piece.fresh];
        const auto& job = *each.job;
        piece.opaque = each.bands == 1 ? paintAnew(tools, job.drawing, job.raster, job.pixels, each.pitch, job.cleared)
                                       : paintWhole(tools, job.drawing, job.raster, job.pixels, each.pitch, job.cleared,
                                                    piece.rows);
    };
    // Each is handed to the threads as soon as it has its pixels, a kept one only if it is not to be had from
    // `kept_`.
    const auto ready = [&](Fresh& each) {
        auto& job = *each.job;
        if (prepare) {
            prepare(job);
        }
        each.pitch = static_cast<int>(job.pixels.size()) / job.raster.height;
        each.name = kept_ ? kept_->nameOf(job.drawing, job.raster) : std::nullopt;
        const auto opaque = each.name ? kept_->recall(*each.name, job.raster, job.pixels, each.pitch) : std::nullopt;
        each.recalled = opaque.has_value();
        job.opaque = opaque.value_or(false);
        return !each.recalled;
    };
    if (Crew* crew = pieces.size() > 1 ? this->crew() : nullptr) {
        crew->begin(paintPiece);
        try {
            for (std::size_t index = 0; index < fresh.size(); ++index) {
                if (ready(fresh[index])) {
                    for (auto piece = firstPiece[index]; piece < firstPiece[index + 1]; ++piece) {
                        crew->add(piece, fresh[index].fonts);
                    }
                }
            }
        } catch (...) {
            crew->abandon();
            throw;
        }
        crew->finish(*tools_);
    } else {
        // In the same bands, for the same pixels.
        for (std::size_t index = 0; index < fresh.size(); ++index) {
            if (ready(fresh[index])) {
                for (auto piece = firstPiece[index]; piece < firstPiece[index + 1]; ++piece) {
                    paintPiece(piece, *tools_);
                }
            }
        }
    }
    forgetCoarseGradients();
    for (std::size_t index = 0; index < fresh.size(); ++index) {
        auto& each = fresh[index];
        auto& job = *each.job;
        if (each.recalled) {
            continue;
        }
        job.opaque = std::all_of(pieces.begin() + static_cast<std::ptrdiff_t>(firstPiece[index]),
                                 pieces.begin() + static_cast<std::ptrdiff_t>(firstPiece[index + 1]),
                                 [](const Piece& piece) { return piece.opaque; });
        if (each.name) {
            kept_->keep(*each.name, job.raster, job.pixels, each.pitch, job.opaque);
        }
    }
}

int Painter::bandsOf(const Drawing& drawing, const Raster& raster, FontUse fonts) {
    const auto pixels = static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height);
    // Glyphs of the icons' font, or a vector file's text, are drawn by one thread at a time; and a panel is painted
    // short and widened.
    const bool banded = pixels >= leastBandedPixels && (fonts == noFonts || fonts == textFonts) &&
                        !endPixels(drawing, raster, Axis::Across) && !endPixels(drawing, raster, Axis::Down);
    return banded ? bands : 1;
}

FontUse Painter::fontsOf(const Drawing& drawing) const {
    unsigned fonts = noFonts;
    const auto add = [&](const Picture& picture) {
        for (const auto& layer : picture.layers()) {
            if (const auto* file = std::get_if<ImageFile>(&layer.content)) {
                fonts |= images_->hasText(*file) ? allText : noFonts;
            } else if (const auto* symbol = std::get_if<Symbol>(&layer.content)) {
                // A colour glyph is drawn from its picture kept, holding no font, and so side by side with others.
                fonts |= symbol->kind == Symbol::Kind::Emoji ? noFonts : iconFont;
            } else if (std::holds_alternative<TextBlock>(layer.content)) {
                fonts |= textFonts;
            }
        }
    };
    add(drawing.picture);
    for (const auto& stencil : drawing.stencils) {
        add(*stencil.picture);
    }
    return static_cast<FontUse>(fonts);
}

Painter::Crew* Painter::crew() {
    // Painting is some of the cores' work, beside the client's own and the system's.
    constexpr std::size_t mostThreads = 3;
    const std::size_t threads =
        threads_.value_or(std::min<std::size_t>(mostThreads, std::thread::hardware_concurrency() / 2));
    if (!crew_ && threads > 0) {
        crew_ = std::make_unique<Crew>(threads, *tools_);
    }
    return crew_.get();
}

bool Painter::paintAnew(Tools& tools, const Drawing& drawing, const Raster& raster, std::span<std::uint32_t> pixels,
                        int pitch, bool cleared) {
    const auto acrossEnd = endPixels(drawing, raster, Axis::Across);
    const auto downEnd = endPixels(drawing, raster, Axis::Down);
    if (!acrossEnd && !downEnd) {
        return paintWhole(tools, drawing, raster, pixels, pitch, cleared);
    }
    // A panel or a shadow: painted short and then widened, as the same pixels at a fraction of the cost.
    Raster short_ = raster;
    Size size = drawing.size;
    if (acrossEnd) {
        short_.width = 2 * *acrossEnd + repeatedPixels;
        size.width -= static_cast<float>(raster.width - short_.width) / raster.scale.x;
    }
    if (downEnd) {
        short_.height = 2 * *downEnd + repeatedPixels;
        size.height -= static_cast<float>(raster.height - short_.height) / raster.scale.y;
    }
    auto& piece = tools.piece;
    piece.resize(static_cast<std::size_t>(short_.width) * static_cast<std::size_t>(short_.height));
    const bool opaque = paintWhole(tools, {drawing.picture, size, drawing.options}, short_, piece, short_.width, false);
    widen(piece, short_, pixels, raster, acrossEnd, downEnd, pitch);
    return opaque;
}

bool Painter::paintWhole(Tools& tools, const Drawing& drawing, const Raster& raster, std::span<std::uint32_t> pixels,
                         int pitch, bool cleared, std::optional<Rows> rows) {
    const auto mine = rows ? rowsIn(pixels, pitch, rows->first, rows->count) : pixels;
    if (!cleared) {
        std::memset(mine.data(), 0, mine.size_bytes());
    }
    const CairoSurface surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, raster.width, raster.height, pitch * 4));
    const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    if (rows) {
        cairo_rectangle(cr, 0, rows->first, raster.width, rows->count);
        cairo_clip(cr);
    }
    cairo_translate(cr, -raster.offset.x, -raster.offset.y);
    cairo_rotate(cr, raster.degrees / 360 * fullTurn);
    cairo_scale(cr, raster.scale.x, raster.scale.y);

    tools.paintFlipped(cr, drawing);
    if (std::abs(drawing.options.sweep) < 1) {
        cutSector(cr, drawing.size, drawing.options.sweep);
    }
    for (const auto& stencil : drawing.stencils) {
        tools.cut(cr, stencil, drawing.size);
    }
    cairo_surface_finish(surface.get());

    // Only the picture's own pixels of each row: what lies beyond it in a longer row does not make it translucent.
    bool opaque = true;
    const auto width = static_cast<std::size_t>(raster.width);
    for (std::size_t row = 0; row * static_cast<std::size_t>(pitch) < mine.size(); ++row) {
        const auto start = row * static_cast<std::size_t>(pitch);
        const auto pixelsOfRow = mine.subspan(start, std::min(width, mine.size() - start));
        if (drawing.options.grey) {
            turnGrey(pixelsOfRow);
        }
        opaque = unpremultiply(pixelsOfRow) && opaque;
    }
    return opaque;
}

} // namespace zandrel
