#pragma once

#include <string>
#include <vector>

namespace zandrel::bench {

struct PopupOpening {
    std::string kind;
    double milliseconds = 0;
};

/// Opens every pop-up that the gallery shows, in English, each in a fresh client, and times the first opening of each
/// kind: from the input, frame or call that makes it to the end of drawing the first frame that shows it. All frames
/// are drawn, as the window would draw them.
std::vector<PopupOpening> measurePopups();

} // namespace zandrel::bench
