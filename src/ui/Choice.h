#pragma once

#include "engine/widgets/Widget.h"

namespace zandrel {

/// For one of several alternatives: the chosen one looks selected and cannot be chosen again.
inline void markChosen(Widget& choice, bool chosen) {
    choice.setSelected(chosen);
    choice.setTouchEnabled(!chosen);
}

} // namespace zandrel
