#pragma once

#include "games/rummy/rules/GroupBlock.h"

#include <optional>
#include <string>

namespace zandrel {
class GameModel;
}

namespace zandrel::rummy {

/// What the table screen asks of the rummy controller, beyond what every game's `GameModel` offers.
class TableController {
public:
    virtual GameModel& model() = 0;

    /// `noCard` outside a hand.
    [[nodiscard]] virtual CardByte magicCard() const = 0;
    /// The card that the server last put on the open pile.
    [[nodiscard]] virtual CardByte currentCard() const = 0;
    /// What a drop costs now, in hundredths.
    [[nodiscard]] virtual std::int64_t giveUpScore() const = 0;
    [[nodiscard]] virtual const std::optional<ServerGrouping>& serverGrouping() const = 0;
    [[nodiscard]] virtual bool isCurrentUser() const = 0;
    [[nodiscard]] virtual int onGetSitUserNum() const = 0;

    virtual void UpdataControl() = 0;
    virtual void SendDealCard() = 0;
    virtual void SendGetCard() = 0;
    virtual void SendDiscard(CardByte card, bool finish) = 0;
    virtual void SendFinish() = 0;
    virtual void SendDeclare(bool automatic) = 0;
    virtual void SendSort() = 0;
    virtual void onGiveUp() = 0;

protected:
    ~TableController() = default;
};

} // namespace zandrel::rummy
