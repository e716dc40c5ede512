#pragma once

#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"

#include <cstdint>
#include <optional>

namespace zandrel {

namespace yl::csbName {
inline constexpr const char* componentShare = "share/ComponentShareLayer.csb";
} // namespace yl::csbName

/// Holds back a share pressed in the same or the next whole second of the wall clock as the last one carried out.
class ShareThrottle {
public:
    /// True, and the press is recorded, when it may go on.
    bool accept(std::int64_t nowSeconds);

private:
    std::optional<std::int64_t> last_;
};

/// The partner's share centre: each button hands its choice to the partner channel. Its texts are fixed.
class ComponentShareLayer final : public PopupLayer {
public:
    using PopupLayer::PopupLayer;

    /// 0 closes; 1 to 4 share by that kind; 5 opens the partner's refer-and-earn page.
    void handleBtnClick(int code);

private:
    void ctor() override;

    ShareThrottle throttle_;
};

} // namespace zandrel
