#pragma once

#include "foundation/MoneyType.h"

#include <functional>
#include <string>
#include <string_view>

// How the offers write amounts and times.
namespace zandrel {

class Node;

namespace cash {

double inRupees(Money amount);
/// The shortest decimal form, never abbreviated: "550", "27.5".
std::string plainNumber(double number);
/// The rupee sign and the plain number.
std::string price(double rupees);
std::int64_t secondsToMidnight();

/// Sets the text of the label or button at `path` below `root`.
void write(const Node& root, std::string_view path, std::string text);
void show(const Node& root, std::string_view path, bool visible);

/// Shows the seconds left on `label`, counting by itself and not by the clock. A second after 0 it empties the label
/// and calls `onEnd`. It replaces the label's earlier countdown.
void startCountdown(Node& label, std::int64_t seconds, std::function<void()> onEnd = {});
/// Empties the label, and calls nothing.
void stopCountdown(Node& label);

/// Scales `node` to `first` and to `second` in turn, until its actions are stopped.
void pulse(Node& node, float first, float second, double stepSeconds = 0.5);
void stopPulse(Node& node);

} // namespace cash
} // namespace zandrel
