#include "engine/backend/ColourGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <pango/pangofc-font.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <span>

namespace zandrel {
namespace {

/// Hands the glyphs that Pango would draw to a list, with the positions that its Cairo renderer would give them.
struct GlyphCollector {
    PangoRenderer parent;
    ColourGlyphs::Layout* layout;
    bool drawable;
};

struct GlyphCollectorClass {
    PangoRendererClass parent;
};

// NOLINTBEGIN: GLib's macros for a class of its own.
G_DEFINE_TYPE(GlyphCollector, glyph_collector, PANGO_TYPE_RENDERER)
// NOLINTEND

GlyphCollector* collectorOf(PangoRenderer* renderer) {
    return reinterpret_cast<GlyphCollector*>(renderer);
}

/// None if the font is not one of a file.
std::optional<std::size_t> fontIndex(ColourGlyphs::Layout& layout, PangoFont* font, cairo_scaled_font_t* scaled) {
    for (std::size_t index = 0; index < layout.fonts.size(); ++index) {
        if (layout.fonts[index].scaled.get() == scaled) {
            return index;
        }
    }
    FcChar8* file = nullptr;
    int face = 0;
    FcPattern* pattern = PANGO_IS_FC_FONT(font) ? pango_fc_font_get_pattern(PANGO_FC_FONT(font)) : nullptr;
    hb_font_t* shaper = pango_font_get_hb_font(font);
    if (!pattern || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetInteger(pattern, FC_INDEX, 0, &face) != FcResultMatch || !shaper) {
        return std::nullopt;
    }
    layout.fonts.push_back(
        {.scaled = Owned<cairo_scaled_font_t, cairo_scaled_font_destroy>(cairo_scaled_font_reference(scaled)),
         .file = reinterpret_cast<const char*>(file),
         .face = face,
         .bytes = Owned<hb_blob_t, hb_blob_destroy>(hb_face_reference_blob(hb_font_get_face(shaper)))});
    return layout.fonts.size() - 1;
}

void collectGlyphs(PangoRenderer* renderer, PangoFont* font, PangoGlyphString* glyphs, int x, int y) {
    auto& collector = *collectorOf(renderer);
    cairo_scaled_font_t* scaled =
        PANGO_IS_CAIRO_FONT(font) ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
    if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS ||
        cairo_scaled_font_get_type(scaled) != CAIRO_FONT_TYPE_FT) {
        collector.drawable = false;
        return;
    }
    auto& layout = *collector.layout;
    const auto used = fontIndex(layout, font, scaled);
    if (!used) {
        collector.drawable = false;
        return;
    }
    // As Pango's Cairo renderer reckons them, from a context with no current point.
    const double baseX = 0.0 + static_cast<double>(x) / PANGO_SCALE;
    const double baseY = 0.0 + static_cast<double>(y) / PANGO_SCALE;
    int position = 0;
    for (const auto& glyph : std::span(glyphs->glyphs, static_cast<std::size_t>(glyphs->num_glyphs))) {
        if (glyph.glyph != PANGO_GLYPH_EMPTY) {
            if ((glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
                // A box of the character's code, but none for a space.
                collector.drawable = collector.drawable && glyph.glyph == (0x20 | PANGO_GLYPH_UNKNOWN_FLAG);
            } else {
                const double cx = baseX + static_cast<double>(position + glyph.geometry.x_offset) / PANGO_SCALE;
                const double cy = glyph.geometry.y_offset == 0
                                      ? baseY
                                      : baseY + static_cast<double>(glyph.geometry.y_offset) / PANGO_SCALE;
                layout.glyphs.push_back({.index = glyph.glyph, .x = cx, .y = cy, .font = *used});
            }
        }
        position += glyph.geometry.width;
    }
}

/// Lines, boxes and shapes are drawn the usual way.
void refuse(PangoRenderer* renderer) {
    collectorOf(renderer)->drawable = false;
}

void glyph_collector_class_init(GlyphCollectorClass* type) {
    auto* renderer = PANGO_RENDERER_CLASS(type);
    renderer->draw_glyphs = collectGlyphs;
    renderer->draw_rectangle = [](PangoRenderer* each, PangoRenderPart, int, int, int, int) { refuse(each); };
    renderer->draw_error_underline = [](PangoRenderer* each, int, int, int, int) { refuse(each); };
    renderer->draw_shape = [](PangoRenderer* each, PangoAttrShape*, int, int) { refuse(each); };
    renderer->draw_trapezoid = [](PangoRenderer* each, PangoRenderPart, double, double, double, double, double,
                                  double) { refuse(each); };
    renderer->draw_glyph = [](PangoRenderer* each, PangoFont*, PangoGlyph, double, double) { refuse(each); };
}

void glyph_collector_init(GlyphCollector* /*collector*/) {}

bool isIdentity(const cairo_matrix_t& m) {
    return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
}

bool isTranslation(const cairo_matrix_t& m) {
    return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1;
}

/// Cairo rounds a half towards positive infinity.
int rounded(double value) {
    return static_cast<int>(std::floor(value + .5));
}

/// Where Cairo puts a glyph's origin on the surface.
std::pair<double, double> onSurface(const ColourGlyphs::Glyph& glyph, const cairo_matrix_t& fontMatrix,
                                    const cairo_matrix_t& ctm, const cairo_matrix_t& device) {
    if (isIdentity(ctm) && isIdentity(device) && fontMatrix.x0 == 0 && fontMatrix.y0 == 0) {
        return {glyph.x, glyph.y};
    }
    if (isTranslation(ctm) && isTranslation(device)) {
        const double tx = fontMatrix.x0 + ctm.x0 + device.x0;
        const double ty = fontMatrix.y0 + ctm.y0 + device.y0;
        return {glyph.x + tx, glyph.y + ty};
    }
    cairo_matrix_t aggregate;
    cairo_matrix_init_translate(&aggregate, fontMatrix.x0, fontMatrix.y0);
    cairo_matrix_multiply(&aggregate, &aggregate, &ctm);
    cairo_matrix_multiply(&aggregate, &aggregate, &device);
    double x = glyph.x;
    double y = glyph.y;
    cairo_matrix_transform_point(&aggregate, &x, &y);
    return {x, y};
}

/// How Cairo turns and scales a glyph's picture for a font drawn with `scale` (from the glyph's space to the
/// surface's): the scale's shape once the picture's own size is taken out of it. None if Cairo would draw no glyph.
std::optional<cairo_matrix_t> shapeOf(const cairo_matrix_t& scale, double strikeX, double strikeY) {
    const double determinant = scale.xx * scale.yy - scale.yx * scale.xy;
    if (!std::isfinite(determinant) || determinant == 0) {
        return std::nullopt;
    }
    // Cairo would look for the set of pictures nearest in size, but a font with one set has only that.
    cairo_matrix_t normalized = scale;
    cairo_matrix_scale(&normalized, 1.0 / strikeX, 1.0 / strikeY);
    return cairo_matrix_t{normalized.xx, normalized.yx, normalized.xy, normalized.yy, 0.0, 0.0};
}

/// Whether FreeType would be told of any shape at all, in its fixed point.
bool hasShape(const cairo_matrix_t& shape) {
    const auto fixed = [](double value) { return static_cast<long>(value * 65536.0); };
    return fixed(shape.xx) != 0x10000 || -fixed(shape.yx) != 0 || -fixed(shape.xy) != 0 || fixed(shape.yy) != 0x10000;
}

/// A glyph's picture in the pose it is drawn in, and where its origin lies in it.
struct Posed {
    CairoSurface surface;
    int originX = 0;
    int originY = 0;
};

/// As Cairo transforms a glyph's bitmap into the surface's space.
std::optional<Posed> transformed(cairo_surface_t* picture, int width, int height, double originX, double originY,
                                 const cairo_matrix_t& shape) {
    cairo_matrix_t toTransformed = shape;
    cairo_matrix_translate(&toTransformed, -originX, -originY);
    std::array<double, 4> xs{0, static_cast<double>(width), static_cast<double>(width), 0};
    std::array<double, 4> ys{0, 0, static_cast<double>(height), static_cast<double>(height)};
    for (std::size_t corner = 0; corner < xs.size(); ++corner) {
        cairo_matrix_transform_point(&toTransformed, &xs[corner], &ys[corner]);
    }
    // Cairo's own bounds, which compare each corner with the least so far or else with the greatest.
    auto xMin = static_cast<int>(std::floor(xs[0]));
    auto yMin = static_cast<int>(std::floor(ys[0]));
    auto xMax = static_cast<int>(std::ceil(xs[0]));
    auto yMax = static_cast<int>(std::ceil(ys[0]));
    for (std::size_t corner = 1; corner < xs.size(); ++corner) {
        if (xs[corner] < xMin) {
            xMin = static_cast<int>(std::floor(xs[corner]));
        } else if (xs[corner] > xMax) {
            xMax = static_cast<int>(std::ceil(xs[corner]));
        }
        if (ys[corner] < yMin) {
            yMin = static_cast<int>(std::floor(ys[corner]));
        } else if (ys[corner] > yMax) {
            yMax = static_cast<int>(std::ceil(ys[corner]));
        }
    }
    toTransformed.x0 -= xMin;
    toTransformed.y0 -= yMin;
    cairo_matrix_t toOriginal = toTransformed;
    if (cairo_matrix_invert(&toOriginal) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    Posed posed{CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, xMax - xMin, yMax - yMin))};
    if (cairo_surface_status(posed.surface.get()) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    {
        const Owned<cairo_t, cairo_destroy> context(cairo_create(posed.surface.get()));
        const Owned<cairo_pattern_t, cairo_pattern_destroy> pattern(cairo_pattern_create_for_surface(picture));
        cairo_pattern_set_matrix(pattern.get(), &toOriginal);
        cairo_set_source(context.get(), pattern.get());
        cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(context.get());
    }
    cairo_matrix_transform_point(&toTransformed, &originX, &originY);
    posed.originX = rounded(originX);
    posed.originY = rounded(originY);
    return posed;
}

/// Cairo draws nothing with a source so nearly clear, and this leaves it to Cairo.
bool inks(cairo_pattern_t* source) {
    constexpr double leastAlpha = 2.0 / 255;
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
    return cairo_pattern_get_type(source) == CAIRO_PATTERN_TYPE_SOLID &&
           cairo_pattern_get_rgba(source, &red, &green, &blue, &alpha) == CAIRO_STATUS_SUCCESS && alpha >= leastAlpha;
}

} // namespace

std::size_t ColourGlyphs::KeyHash::operator()(const Key& key) const {
    constexpr std::size_t mix = 0x9e3779b97f4a7c15ULL;
    return std::hash<std::string>()(key.file) ^ (std::hash<unsigned long>()(key.index) * mix) ^
           std::hash<int>()(key.face);
}

/// Faces of font files, opened at their first glyph and kept, each used by one thread at a time.
class ColourGlyphs::Faces {
public:
    Faces() {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
        }
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;
    ~Faces() {
        for (const auto& [key, face] : faces_) {
            if (face.face) {
                FT_Done_Face(face.face);
            }
        }
        if (library_) {
            FT_Done_FreeType(library_);
        }
    }

    /// As Cairo decodes a glyph's picture in colour, for a font drawn unhinted at the size of its one set of
    /// pictures; none if the glyph is not such a picture.
    std::shared_ptr<const Decoded> decode(const Font& font, unsigned long glyph) {
        const std::scoped_lock lock(mutex_);
        FT_Face face = opened(font);
        if (!face || !FT_HAS_COLOR(face) || FT_IS_SCALABLE(face) || face->num_fixed_sizes != 1 ||
            FT_Load_Glyph(face, static_cast<FT_UInt>(glyph),
                          FT_LOAD_COLOR | FT_LOAD_NO_HINTING | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 || face->glyph->format != FT_GLYPH_FORMAT_BITMAP ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
            return nullptr;
        }
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        auto decoded = std::make_shared<Decoded>();
        decoded->width = static_cast<int>(bitmap.width);
        decoded->height = static_cast<int>(bitmap.rows);
        decoded->left = face->glyph->bitmap_left;
        decoded->top = face->glyph->bitmap_top;
        decoded->strikeX = static_cast<double>(face->available_sizes[0].x_ppem) / 64.;
        decoded->strikeY = static_cast<double>(face->available_sizes[0].y_ppem) / 64.;
        decoded->pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            std::memcpy(decoded->pixels.data() + static_cast<std::size_t>(row) * bitmap.width,
                        bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                        static_cast<std::size_t>(bitmap.width) * 4);
        }
        return decoded;
    }

private:
    FT_Face opened(const Font& font) {
        const auto key = std::pair(font.file, font.face);
        if (const auto known = faces_.find(key); known != faces_.end()) {
            return known->second.face;
        }
        // Read from the bytes that the layout's fonts have mapped already.
        unsigned length = 0;
        const char* bytes = font.bytes ? hb_blob_get_data(font.bytes.get(), &length) : nullptr;
        FT_Face face = nullptr;
        if (!library_ || length == 0 ||
            FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes), static_cast<FT_Long>(length),
                               font.face, &face) != 0) {
            face = nullptr;
        } else if (face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) != 0) {
            FT_Done_Face(face);
            face = nullptr;
        }
        auto& opened = faces_[key];
        opened.face = face;
        opened.bytes.reset(hb_blob_reference(font.bytes.get()));
        return face;
    }

    struct Opened {
        FT_Face face = nullptr;
        Owned<hb_blob_t, hb_blob_destroy> bytes;
    };

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::map<std::pair<std::string, int>, Opened> faces_;
};

ColourGlyphs::ColourGlyphs(std::size_t mostBytes) : mostBytes_(mostBytes), faces_(std::make_unique<Faces>()) {}
ColourGlyphs::~ColourGlyphs() = default;

std::optional<ColourGlyphs::Layout> ColourGlyphs::gather(PangoLayout* layout) {
    Layout gathered;
    const Owned<GlyphCollector, g_object_unref> collector(
        static_cast<GlyphCollector*>(g_object_new(glyph_collector_get_type(), nullptr)));
    collector->layout = &gathered;
    collector->drawable = true;
    pango_renderer_draw_layout(&collector->parent, layout, 0, 0);
    if (!collector->drawable) {
        return std::nullopt;
    }
    return gathered;
}

std::shared_ptr<const ColourGlyphs::Decoded> ColourGlyphs::decoded(const Font& font, unsigned long index) {
    Key key{font.file, font.face, index};
    {
        const std::scoped_lock lock(mutex_);
        if (const auto known = kept_.find(key); known != kept_.end()) {
            uses_.splice(uses_.begin(), uses_, known->second.use);
            return known->second.decoded;
        }
    }
    // Decoded without the lock, so that other threads draw meanwhile; two that meet the same glyph both decode it.
    auto decoded = faces_->decode(font, index);
    const std::size_t bytes = sizeof(Decoded) + (decoded ? decoded->pixels.size() * sizeof(std::uint32_t) : 0);
    const std::scoped_lock lock(mutex_);
    if (kept_.contains(key) || bytes > mostBytes_) {
        return decoded;
    }
    while (bytes_ + bytes > mostBytes_) {
        const auto oldest = kept_.find(uses_.back());
        const auto& gone = oldest->second.decoded;
        bytes_ -= sizeof(Decoded) + (gone ? gone->pixels.size() * sizeof(std::uint32_t) : 0);
        kept_.erase(oldest);
        uses_.pop_back();
    }
    uses_.push_front(key);
    kept_.emplace(std::move(key), Entry{.decoded = decoded, .use = uses_.begin()});
    bytes_ += bytes;
    return decoded;
}

std::size_t ColourGlyphs::keptBytes() const {
    const std::scoped_lock lock(mutex_);
    return bytes_;
}

bool ColourGlyphs::draw(cairo_t* cr, const Layout& layout) {
    // Cairo's show_glyphs with OVER puts each colour glyph's posed picture down as a paint of it; anything else is
    // left to Cairo. So is a group: its surface starts out as one that nothing has been drawn on, and Cairo, which
    // does not tell the surface that its glyphs have drawn on it until the last, puts each glyph on it as though
    // nothing lay beneath.
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (target != cairo_get_target(cr)) {
        return false;
    }
    double scaleX = 0;
    double scaleY = 0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 || scaleX != 1 || scaleY != 1 ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER || cairo_has_current_point(cr) || !inks(cairo_get_source(cr))) {
        return false;
    }
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_matrix_t device;
    cairo_matrix_init_identity(&device);
    cairo_surface_get_device_offset(target, &device.x0, &device.y0);
    cairo_matrix_t fontCtm;
    cairo_matrix_multiply(&fontCtm, &ctm, &device);
    fontCtm.x0 = 0;
    fontCtm.y0 = 0;

    struct Placed {
        std::shared_ptr<const Decoded> decoded;
        cairo_matrix_t shape;
        double x;
        double y;
    };
    std::vector<Placed> placed;
    placed.reserve(layout.glyphs.size());
    for (const auto& glyph : layout.glyphs) {
        const Font& font = layout.fonts[glyph.font];
        auto decoded = this->decoded(font, glyph.index);
        if (!decoded) {
            return false;
        }
        cairo_matrix_t fontMatrix;
        cairo_scaled_font_get_font_matrix(font.scaled.get(), &fontMatrix);
        cairo_matrix_t scale;
        cairo_matrix_multiply(&scale, &fontMatrix, &fontCtm);
        // Cairo draws the glyphs of a font so large as paths.
        constexpr double largestScale = 10240;
        if (std::max(std::abs(scale.xx) + std::abs(scale.xy), std::abs(scale.yx) + std::abs(scale.yy)) > largestScale) {
            return false;
        }
        const auto shape = shapeOf(scale, decoded->strikeX, decoded->strikeY);
        if (!shape) {
            return false;
        }
        const auto [x, y] = onSurface(glyph, fontMatrix, ctm, device);
        placed.push_back({std::move(decoded), *shape, x, y});
    }

    const CairoScope scope(cr);
    cairo_identity_matrix(cr);
    for (const auto& [decoded, shape, x, y] : placed) {
        if (decoded->width == 0 || decoded->height == 0) {
            continue;
        }
        // Cairo never writes to a glyph's picture once made.
        const CairoSurface picture(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(decoded->pixels.data())), CAIRO_FORMAT_ARGB32,
            decoded->width, decoded->height, decoded->width * 4));
        Posed posed{.surface = CairoSurface(cairo_surface_reference(picture.get())),
                    .originX = -decoded->left,
                    .originY = decoded->top};
        if (hasShape(shape)) {
            auto turned =
                transformed(picture.get(), decoded->width, decoded->height, -decoded->left, decoded->top, shape);
            if (!turned) {
                continue;
            }
            posed = std::move(*turned);
        }
        if (cairo_image_surface_get_width(posed.surface.get()) == 0 ||
            cairo_image_surface_get_height(posed.surface.get()) == 0) {
            continue;
        }
        const int left = rounded(x - posed.originX);
        const int top = rounded(y - posed.originY);
        const Owned<cairo_pattern_t, cairo_pattern_destroy> pattern(
            cairo_pattern_create_for_surface(posed.surface.get()));
        cairo_matrix_t place;
        cairo_matrix_init_translate(&place, device.x0 - left, device.y0 - top);
        cairo_pattern_set_matrix(pattern.get(), &place);
        cairo_set_source(cr, pattern.get());
        cairo_paint(cr);
    }
    return true;
}

} // namespace zandrel
