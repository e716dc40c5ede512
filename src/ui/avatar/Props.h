#pragma once

#include <cstdint>
#include <string>

namespace zandrel {

/// Implemented by the game session, which the player pop-up finds in `m_tabGameFrame`.
class PropSender {
public:
    virtual ~PropSender() = default;
    virtual bool SendUseProp(std::uint32_t targetUserId, int propId, int count) = 0;
};

/// What the player pop-up offers.
struct PropInfo {
    bool isProp = false;
    std::string imgPath{}; ///< A background for the panel.
};

namespace yl {

/// The ids of the props that players send each other count from 1.
inline constexpr int PROP_COUNT = 12;

inline std::string popupImageName(int propId) {
    return "props/prop_" + std::to_string(propId) + ".png";
}

} // namespace yl
} // namespace zandrel
