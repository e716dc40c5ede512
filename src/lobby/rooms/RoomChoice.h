#pragma once

#include "foundation/MoneyType.h"

#include <functional>
#include <string>

namespace zandrel {

class PlazaHost;

/// Makes the game current, whatever has changed that since its rooms were listed, and logs on to a room of that level.
void enterChosenRoom(PlazaHost& host, int kindId, int serverLevel);

/// Opens add cash with the whole rupees that cover `amount`.
void DealLackGold(PlazaHost& host, Money amount);

/// Says what a room needs and offers to add cash.
void askToAddCash(PlazaHost& host, Money enterScore, std::function<void()> onConfirm);

/// What a login session says when it fails.
void toastSessionFailure(const std::string& text);

} // namespace zandrel
