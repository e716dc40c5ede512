#include "engine/backend/Typesetter.h"

#include "engine/core/Utf8.h"

/// Read by the leak checker, which cannot follow the offsets that link Fontconfig's patterns.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so";
}

namespace zandrel {
namespace {

constexpr const char* textFamily = "Noto Sans,Noto Sans Devanagari,WenQuanYi Micro Hei";
constexpr const char* iconFamily = "Material Icons";
constexpr const char* emojiFamily = "Noto Color Emoji";
constexpr float layoutSize = 64;
constexpr std::size_t mostMeasurements = 4096;
/// Seven of the colour font's glyphs, each 136 x 128 pixels: more than the lobby's loops draw.
constexpr std::size_t keptColourGlyphBytes = std::size_t{512} << 10;

int toPango(float length) {
    constexpr float longest = 1e6;
    return static_cast<int>(std::clamp(length, 0.0F, longest) * PANGO_SCALE);
}

Rect fromPango(const PangoRectangle& rect) {
    constexpr float unit = PANGO_SCALE;
    return {rect.x / unit, rect.y / unit, rect.width / unit, rect.height / unit};
}

Rect logicalBox(PangoLayout* layout) {
    PangoRectangle box;
    pango_layout_get_extents(layout, nullptr, &box);
    return fromPango(box);
}

/// Design units for each unit of the layout.
float scaleOf(const TextStyle& style) {
    return std::max(1.0F, style.size) / layoutSize;
}

std::vector<PangoAttribute*> attributesOf(const TextSpan& span, const TextStyle& style) {
    constexpr int wide = 257; // Pango's channels have 16 bits.
    std::vector attributes{pango_attr_insert_hyphens_new(false)};
    if (span.size) {
        attributes.push_back(pango_attr_size_new_absolute(toPango(*span.size / scaleOf(style))));
    }
    if (span.bold) {
        attributes.push_back(pango_attr_weight_new(*span.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
    }
    if (const auto color = span.color) {
        attributes.push_back(pango_attr_foreground_new(color->r * wide, color->g * wide, color->b * wide));
        attributes.push_back(pango_attr_foreground_alpha_new(std::max(1, color->a * wide)));
    }
    if (span.underline) {
        attributes.push_back(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
    return attributes;
}

/// The lines of a layout, spaced by their font size alone. Pango would space them by their fonts, and a line would then
/// grow and its baseline jump as scripts are mixed.
struct Lines {
    std::vector<std::pair<PangoLayoutLine*, Vec2>> baselines;
    Rect box;
};

/// The largest font size among the bytes of `line`, in units of the layout.
float largestSize(const TextBlock& text, const PangoLayoutLine& line) {
    float largest = 0;
    int start = 0;
    for (const auto& span : text.spans) {
        const int end = start + static_cast<int>(utf8::sanitized(span.text).size());
        if (start < line.start_index + line.length && end > line.start_index) {
            largest = std::max(largest, span.size ? *span.size / scaleOf(text.style) : layoutSize);
        }
        start = end;
    }
    return largest > 0 ? largest : layoutSize;
}

Lines linesOf(PangoLayout* layout, const TextBlock& text) {
    // Half the height of a capital, which puts it in the middle of its line.
    constexpr float baselineBelowMiddle = 0.35F;
    const Rect logical = logicalBox(layout);
    Lines lines{.box = {logical.x, 0, logical.width, 0}};
    const Owned<PangoLayoutIter, pango_layout_iter_free> iterator(pango_layout_get_iter(layout));
    do {
        auto* line = pango_layout_iter_get_line_readonly(iterator.get());
        PangoRectangle extents;
        pango_layout_iter_get_line_extents(iterator.get(), nullptr, &extents);
        const float size = largestSize(text, *line);
        const float height = size * text.style.lineHeight;
        lines.baselines.emplace_back(
            line, Vec2(fromPango(extents).x, lines.box.height + height / 2 + size * baselineBelowMiddle));
        lines.box.height += height;
    } while (pango_layout_iter_next_line(iterator.get()));
    return lines;
}

void paintSilhouette(cairo_t* cr, const Lines& lines, Vec2 offset, float spread) {
    for (const auto& [line, origin] : lines.baselines) {
        cairo_move_to(cr, origin.x + offset.x, origin.y + offset.y);
        pango_cairo_layout_line_path(cr, line);
    }
    if (spread > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 2 * spread);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

/// Drawing a layout's lines reads no state of the fonts that laying it out has not settled: the glyphs are drawn by
/// Cairo, which takes care of being used from several threads, from the fonts' Cairo fonts, which measuring the
/// layout has made. But a line's decorations look the fonts' metrics up, filling a cache of theirs, and a character
/// that no font has is drawn as a box of its code, with a small font that the first such box loads into the font map.
bool drawsWithoutFonts(PangoLayout* layout, bool decorated) {
    if (decorated) {
        return false;
    }
    const Owned<PangoLayoutIter, pango_layout_iter_free> iterator(pango_layout_get_iter(layout));
    do {
        const auto* run = pango_layout_iter_get_run_readonly(iterator.get());
        if (run &&
            std::any_of(run->glyphs->glyphs, run->glyphs->glyphs + run->glyphs->num_glyphs,
                        [](const PangoGlyphInfo& glyph) { return (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0; })) {
            return false;
        }
    } while (pango_layout_iter_next_run(iterator.get()));
    return true;
}

/// Lets the fonts go for the rest of its scope.
class FontsLetGo {
public:
    explicit FontsLetGo(std::unique_lock<std::mutex>& fonts) : fonts_(fonts) { fonts_.unlock(); }
    FontsLetGo(const FontsLetGo&) = delete;
    FontsLetGo& operator=(const FontsLetGo&) = delete;
    ~FontsLetGo() { fonts_.lock(); }

private:
    std::unique_lock<std::mutex>& fonts_;
};

void centre(cairo_t* cr, const Rect& box, const Rect& area, float scale) {
    cairo_translate(cr, area.center().x, area.center().y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -box.center().x, -box.center().y);
}

/// A gradient spans the letters and not the spacing above and below them.
void setInk(cairo_t* cr, const Paint& fill, const Rect& box) {
    constexpr float spacing = layoutSize / 5;
    setSource(cr, fill, {box.x, box.y + spacing, box.width, box.height - 2 * spacing});
}

} // namespace

Typesetter::Typesetter()
    : colourGlyphs_(std::make_unique<ColourGlyphs>(keptColourGlyphBytes)),
      context_(pango_font_map_create_context(pango_cairo_font_map_get_default())),
      symbols_(pango_font_map_create_context(Owned<PangoFontMap, g_object_unref>(pango_cairo_font_map_new()).get())) {
    const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    for (auto* context : {context_.get(), symbols_.get()}) {
        pango_cairo_context_set_font_options(context, options.get());
        pango_context_set_round_glyph_positions(context, false);
        pango_context_set_language(context, pango_language_from_string("en"));
    }
}

std::mutex& Typesetter::symbolLock() {
    static std::mutex lock;
    return lock;
}

std::mutex& Typesetter::fontLock() {
    static std::mutex lock;
    return lock;
}

void Typesetter::shareFonts() const {
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(pango_context_get_font_map(context_.get())));
}

Typesetter::Layout Typesetter::layOut(PangoContext* context, const std::string& text, const char* family, bool bold) {
    const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family_static(font.get(), family);
    pango_font_description_set_absolute_size(font.get(), toPango(layoutSize));
    pango_font_description_set_weight(font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    Layout layout(pango_layout_new(context));
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_auto_dir(layout.get(), false);
    pango_layout_set_text(layout.get(), utf8::sanitized(text).c_str(), -1);
    return layout;
}

Typesetter::Layout Typesetter::layOut(const TextBlock& text) {
    std::string joined;
    const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    for (const auto& span : text.spans) {
        const auto start = static_cast<guint>(joined.size());
        joined += utf8::sanitized(span.text);
        for (auto* attribute : attributesOf(span, text.style)) {
            attribute->start_index = start;
            attribute->end_index = static_cast<guint>(joined.size());
            pango_attr_list_insert(attributes.get(), attribute);
        }
    }
    auto layout = layOut(context_.get(), joined, textFamily, text.style.bold);
    pango_layout_set_attributes(layout.get(), attributes.get());
    pango_layout_set_alignment(layout.get(), text.align == HAlign::Left     ? PANGO_ALIGN_LEFT
                                             : text.align == HAlign::Center ? PANGO_ALIGN_CENTER
                                                                            : PANGO_ALIGN_RIGHT);
    if (text.width > 0) {
        // A text given exactly its own width must not break for a rounding error.
        pango_layout_set_width(layout.get(), toPango((text.width + 0.05F) / scaleOf(text.style)));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        if (text.maxLines > 0) {
            pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
            pango_layout_set_height(layout.get(), -text.maxLines);
        }
    }
    return layout;
}

TextMetrics Typesetter::measure(const TextBlock& text) {
    const std::scoped_lock lock(fontLock());
    const auto key = keyOf(text);
    if (const auto known = measured_.find(key); known != measured_.end()) {
        return known->second;
    }
    if (measured_.size() >= mostMeasurements) {
        measured_.clear();
    }
    const auto layout = layOut(text);
    const Size size = linesOf(layout.get(), text).box.size() * scaleOf(text.style);
    return measured_[key] = {.size = {std::ceil(size.width), std::round(size.height)},
                             .lines = pango_layout_get_line_count(layout.get()),
                             .cut = pango_layout_is_ellipsized(layout.get()) != 0};
}

bool Typesetter::hasIcon(const std::string& name) {
    // With the symbols' fonts, which draw the icons, so that the text's fonts never open the icons' file too.
    const std::scoped_lock lock(symbolLock());
    // The font joins the letters of a name that it knows into one square glyph.
    return name.size() > 1 &&
           std::abs(logicalBox(layOut(symbols_.get(), name, iconFamily, false).get()).width - layoutSize) < 1;
}

void Typesetter::paint(cairo_t* cr, const TextBlock& text, const Rect& area, float scale) {
    std::unique_lock fonts(fontLock());
    const auto& style = text.style;
    const auto layout = layOut(text);
    const Lines lines = linesOf(layout.get(), text);
    // Drawing the glyphs is most of the work: other threads lay their text out meanwhile. The layout holds fonts,
    // which the last to let go of takes out of the font map, and so it is let go with the lock held again.
    std::optional<FontsLetGo> drawing;
    if (drawsWithoutFonts(layout.get(), std::ranges::any_of(text.spans, &TextSpan::underline))) {
        drawing.emplace(fonts);
    }
    const Rect& box = lines.box;
    const CairoScope scope(cr);
    centre(cr, box, area, scale * scaleOf(style));
    const float spread = style.outline.width / scaleOf(style);
    if (style.shadow.color.a > 0) {
        setSource(cr, style.shadow.color, box);
        paintSilhouette(cr, lines, Vec2(style.shadow.offset.x, -style.shadow.offset.y) / scaleOf(style), spread);
    }
    if (spread > 0) {
        setSource(cr, style.outline.paint, box);
        paintSilhouette(cr, lines, {}, spread);
    }
    setInk(cr, style.fill, box);
    for (const auto& [line, origin] : lines.baselines) {
        cairo_move_to(cr, origin.x, origin.y);
        pango_cairo_show_layout_line(cr, line);
    }
    cairo_new_path(cr);
}

void Typesetter::paint(cairo_t* cr, const Symbol& symbol, const Rect& area) {
    std::unique_lock fonts(symbolLock());
    const auto layout =
        layOut(symbols_.get(), symbol.text, symbol.kind == Symbol::Kind::Icon ? iconFamily : emojiFamily, false);
    const Rect box = logicalBox(layout.get());
    if (box.isEmpty()) {
        return;
    }
    const bool apart = drawsWithoutFonts(layout.get(), false);
    // A colour glyph is a picture that the font decodes and scales, a millisecond or more; drawn from its picture
    // kept, it only needs scaling.
    const auto colour = apart && symbol.kind == Symbol::Kind::Emoji ? ColourGlyphs::gather(layout.get()) : std::nullopt;
    std::optional<FontsLetGo> drawing;
    if (apart) {
        drawing.emplace(fonts);
    }
    const CairoScope scope(cr);
    centre(cr, box, area, std::min(area.width / box.width, area.height / box.height));
    setInk(cr, symbol.fill, box);
    if (!colour || !colourGlyphs_->draw(cr, *colour)) {
        pango_cairo_show_layout(cr, layout.get());
    }
}

} // namespace zandrel
