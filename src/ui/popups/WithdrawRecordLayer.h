#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

enum class RecordType { Withdrawals = 1, Deposits };

namespace popups {

/// Brought by features/wallet.
inline constexpr PopupModule<RecordType> WithdrawRecordLayer{"WithdrawRecordLayer"};

} // namespace popups
} // namespace zandrel
