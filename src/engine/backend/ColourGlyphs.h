#pragma once

#include "engine/backend/Cairo.h"

#include <hb.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zandrel {

/// Draws the glyphs of a colour font (emoji), which the font holds as compressed pictures at one size, with the same
/// pixels as Cairo's own drawing of them, to the bit. Cairo decodes a glyph's picture for every size and turn that
/// it is drawn at, twice (in colour, and again as a mask that a colour glyph never uses), and scales both, holding
/// the font file's face throughout, so that no other thread may draw a glyph of that file meanwhile. Here a glyph's
/// picture is decoded once and kept, and each new size or turn only scales the kept picture, holding nothing.
///
/// Safe to use from several threads at once.
class ColourGlyphs {
public:
    /// A glyph of a layout, as Pango would hand it to Cairo.
    struct Glyph {
        unsigned long index = 0;
        double x = 0; ///< Where Pango puts the glyph's origin, in the layout's units.
        double y = 0;
        std::size_t font = 0; ///< Of `Layout::fonts`.
    };
    struct Font {
        Owned<cairo_scaled_font_t, cairo_scaled_font_destroy> scaled;
        std::string file;
        int face = 0; ///< Of the file's faces.
        /// The file's bytes as the layout's fonts read them, so that decoding its glyphs maps it no more.
        Owned<hb_blob_t, hb_blob_destroy> bytes;
    };
    /// What drawing a layout's glyphs needs, gathered while the layout's fonts are held.
    struct Layout {
        std::vector<Font> fonts;
        std::vector<Glyph> glyphs;
    };

    /// `mostBytes` bounds the decoded pictures kept.
    explicit ColourGlyphs(std::size_t mostBytes);
    ~ColourGlyphs();
    ColourGlyphs(const ColourGlyphs&) = delete;
    ColourGlyphs& operator=(const ColourGlyphs&) = delete;

    /// The glyphs of `layout`, laid out at the origin, if they are all of fonts that hold their glyphs as colour
    /// pictures. To be called with the layout's fonts held.
    static std::optional<Layout> gather(PangoLayout* layout);

    /// Draws the glyphs as `pango_cairo_show_layout` at the origin would, and answers true; or, where some glyph or
    /// the state of `cr` is not one that this draws exactly as Cairo would, draws nothing and answers false.
    bool draw(cairo_t* cr, const Layout& layout);

    [[nodiscard]] std::size_t keptBytes() const;

private:
    /// A glyph's picture as the font decodes it: premultiplied ARGB, rows of `width` pixels.
    struct Decoded {
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
        /// From the glyph's origin to the picture's top left corner, upwards for `top`.
        int left = 0;
        int top = 0;
        /// The sizes of the font's only set of pictures, in pixels of an em.
        double strikeX = 0;
        double strikeY = 0;
    };
    struct Key {
        std::string file;
        int face = 0;
        unsigned long index = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::shared_ptr<const Decoded> decoded;
        std::list<Key>::iterator use;
    };
    class Faces;

    /// None if the glyph is not a colour picture of a font with one set of them.
    std::shared_ptr<const Decoded> decoded(const Font& font, unsigned long index);

    const std::size_t mostBytes_;
    /// The font files' faces that glyphs are decoded with. Cairo's are its own: the face that it lends out may be
    /// used by its own drawing meanwhile.
    std::unique_ptr<Faces> faces_;
    mutable std::mutex mutex_;
    std::unordered_map<Key, Entry, KeyHash> kept_;
    /// The most recently used first.
    std::list<Key> uses_;
    std::size_t bytes_ = 0;
};

} // namespace zandrel
