#pragma once

#include "account/UserDetails.h"
#include "foundation/MoneyType.h"
#include "ui/TransitionLayer.h"

#include <string_view>
#include <vector>

namespace zandrel {

struct ServerAccountInfo;

/// One reward that still waits, and the way to it.
struct TomorrowBonus {
    enum class Go { SignIn = 103, Binding, DailyTask, NoviceTask };

    std::string_view title; ///< A key of the language table.
    Money amount;
    std::string_view icon;
    Go go;
};

/// The rewards in the order shown: the sign-in, the daily tasks, the novice task and the phone binding, each when
/// it waits.
std::vector<TomorrowBonus> tomorrowBonuses(const ServerAccountInfo& userType, bool guideToWatch, bool bindingOpen,
                                           bool phoneBound);

/// A summary of the rewards still waiting, with a button to each. It claims nothing itself.
class TomorrowBonusLayer : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

    /// Claims every sign-in bonus that waits.
    void getReward() const;

private:
    void ctor() override;
    void onTransitionOutFinish() override { finishRemoval(); }
    void initView(Node& bg);
    void go(TomorrowBonus::Go where);

    Node* panel_ = nullptr;
};

} // namespace zandrel
