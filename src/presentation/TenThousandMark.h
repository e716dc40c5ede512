#pragma once

namespace zandrel {

class Label;

/// Shows the picture font's ten-thousand mark right of `label`, `gap` units from its end, in the label's parent and in
/// place of an earlier one; with `show` false it only takes the earlier one away. The rankings and their rewards write
/// large amounts as a number of ten thousands beside this mark.
void placeTenThousandMark(Label& label, bool show, float gap = 0);

} // namespace zandrel
