/*
 * Renders an order as one self-contained HTML page, from a fixed head, the price, and a part that
 * depends on the order's state. It changes nothing itself: PayService settles the order first and
 * then renders it, so a click on a button is answered with the new state.
 */
#include "sandbox/cash/PayPage.h"

namespace zandrel::sandbox {
namespace {

// Passed to fmt::format as an argument, not as the format string, so the braces of the style sheet
// need no doubling.
constexpr std::string_view head = R"(<!DOCTYPE html>
<html lang="en">
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Play money</title>
<style>
  body { margin: 0; min-height: 100vh; display: grid; place-items: center; text-align: center; color: #fff7e8;
         font: 18px "Noto Sans", sans-serif; background: radial-gradient(#3b1d6e, #0d0720); }
  main { max-width: 22em; margin: 1em; padding: 2em; border: 3px solid #f0a020; border-radius: 28px; background: #24144d; }
  h1 { margin: .3em; font-size: 64px; color: #ffd166; }
  mark { padding: .3em 1em; border-radius: 1em; font-weight: bold; background: #ffd166; }
  small { color: #c9bde8; }
  button { margin: .4em; padding: .7em 2em; border: 0; border-radius: 2em; font: inherit; font-weight: bold;
           color: #fff; background: #5a3aa6; cursor: pointer; }
  button[value=pay] { background: #12854a; }
</style>
)";

std::string_view nextStep(Order::State state) {
    switch (state) {
    case Order::State::Paid: return "<h2>Paid</h2><p>You can go back to the game.</p>";
    case Order::State::Cancelled: return "<h2>Cancelled</h2><p>Nothing was added.</p>";
    case Order::State::Open: break;
    }
    // The values "pay" and "cancel" are the words that servePage compares, and the style sheet
    // picks out the first by its value, so they change together.
    return R"(<form method="post"><button name="choice" value="pay">Pay</button>)"
           R"(<button name="choice" value="cancel">Cancel</button></form>)";
}

} // namespace

std::string payPage(const Order& order) {
    // Nothing is escaped for HTML, as the inserted values are fixed text, a number and an id of
    // "P" and hexadecimal digits.
    return fmt::format("{}<main><mark>PLAY MONEY</mark><h1>₹{}</h1><p>This is a sandbox. No real money moves.</p>{}"
                       "<p><small>Order {}</small></p></main></html>\n",
                       head, order.rupees, nextStep(order.state), order.id);
}

} // namespace zandrel::sandbox
