#pragma once

#include "sandbox/cash/PayService.h"

namespace zandrel::sandbox {

/// The order as a web page. While it is open, the page posts `choice`, "pay" or "cancel", back to its own address.
std::string payPage(const Order& order);

} // namespace zandrel::sandbox
