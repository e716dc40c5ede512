#pragma once

#include <optional>
#include <string>

namespace zandrel {

/// A system notice, for the lobby's marquee and its notice list.
struct Notice {
    std::optional<int> id;
    std::string title; ///< A notice without one is never shown.
    std::string marqueetitle;
    bool showtitle = false;  ///< The marquee shows `title` in place of `marqueetitle`.
    bool autoremove = false; ///< It leaves the marquee after `showcount` passes.
    int showcount = 0;
};

} // namespace zandrel
