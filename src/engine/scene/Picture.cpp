/*
 * Works out a picture's key and bleed once, in the constructor. Each layer's content goes to the
 * keyOf overload of its type, and the results are hashed in layer order, together with the areas,
 * into one key. The reachOf overloads tell how far each layer draws past its area.
 */
#include "engine/scene/Picture.h"

#include "engine/scene/Hash.h"

namespace zandrel {
namespace {

std::size_t keyOf(const BoxStyle& box) {
    return Hash()(box.fill, box.corner, box.edge, box.shadow).value();
}

// The stamp gives a replaced file another key under the same path.
std::size_t keyOf(const ImageFile& file) {
    const auto& slice = file.slice;
    return Hash()(file.path, file.stamp, file.region, file.color, slice.left, slice.top, slice.right, slice.bottom)
        .value();
}

std::size_t keyOf(const Symbol& symbol) {
    return Hash()(symbol.kind, symbol.text, symbol.fill).value();
}

// A blur of 4 with an offset of (3, -6) reaches 4 + 6 = 10; a fully transparent shadow reaches
// nowhere.
float reachOf(const Shadow& shadow) {
    return shadow.color.a == 0 ? 0 : shadow.blur + std::max(std::abs(shadow.offset.x), std::abs(shadow.offset.y));
}

float reachOf(const Picture::Layer& layer) {
    // Devanagari vowel signs rise above and hang below the line.
    constexpr float accentShare = 0.25;
    if (const auto* box = std::get_if<BoxStyle>(&layer.content)) {
        return reachOf(box->shadow);
    }
    if (const auto* text = std::get_if<TextBlock>(&layer.content)) {
        return text->style.size * accentShare + text->style.outline.width + reachOf(text->style.shadow);
    }
    return 0;
}

} // namespace

std::size_t keyOf(const TextBlock& text) {
    const auto& style = text.style;
    Hash hash;
    hash(style.size, style.bold, style.fill, style.outline, style.shadow, style.lineHeight);
    hash(text.align, text.width, text.maxLines);
    for (const auto& span : text.spans) {
        hash(span.text, span.color, span.size, span.bold, span.underline);
    }
    return hash.value();
}

Picture::Picture(Size size, std::vector<Layer> layers) : size_(size), layers_(std::move(layers)) {
    Hash hash;
    hash(size_);
    for (const auto& layer : layers_) {
        hash(layer.area, layer.content.index(),
             std::visit([](const auto& each) { return keyOf(each); }, layer.content));
        const Rect reach = layer.area.grown(reachOf(layer));
        // Starting from 0, this never goes negative: a layer well inside the picture adds nothing,
        // while one that fills it and reaches 10 gives 10.
        bleed_ = std::max({bleed_, -reach.x, -reach.y, reach.right() - size_.width, reach.top() - size_.height});
    }
    key_ = hash.value();
}

PicturePtr makePicture(Size size, decltype(Picture::Layer::content) content) {
    return std::make_shared<Picture>(size, std::vector<Picture::Layer>{{Rect({}, size), std::move(content)}});
}

} // namespace zandrel
