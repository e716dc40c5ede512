#pragma once

#include "features/club/ClubScreen.h"

namespace zandrel {

namespace club {

/// The line that says what creating a club costs, by the kind of cost and its amount.
std::string creationCostLine(int takeKind, std::int64_t amount);

} // namespace club

/// What clubs are, and what creating one costs.
class ClubHelpLayer final : public ClubPopup {
public:
    ClubHelpLayer(Node* scene, int level);

private:
    void ctor() override;
};

} // namespace zandrel
