/*
 * Measures one sample each of a capital, a Chinese character, a small letter and a digit at the
 * given size.
 */
#include "presentation/TextMeasure.h"

#include "engine/scene/Label.h"

namespace zandrel {

WidthConfig getConfig(float fontsize) {
    const auto widthOf = [fontsize](std::string_view text) { return measureText(text, {.size = fontsize}).width; };
    return {widthOf("A"), widthOf("网"), widthOf("a"), widthOf("2")};
}

} // namespace zandrel
