#pragma once

#include "account/AccountInfo.h"
#include "features/cash/CashPopup.h"

namespace zandrel {

class PageView;
struct VipGiftNotice;

/// The table of VIP levels, a page each, with the daily, weekly and monthly gifts of the player's own.
class VIPGiftLayer : public CashPopup {
public:
    using CashPopup::CashPopup;

    /// The pop-up chain ends here.
    void animationRemove() override { removeAtOnce(); }

private:
    void ctor() override;
    void onTransitionOutFinish() override;
    void updateVipList();
    void fillPage(Node& page, std::size_t row);
    void setVipLevel(int level);
    void setVipInfo();
    void updateVipInfo(const VipGiftNotice& notice);
    void addCash();
    /// That of the nearest level in the table.
    [[nodiscard]] std::size_t rowOf(int level) const;

    std::vector<VipLevel> levels_;
    int playerLevel_ = 0;
    int shownLevel_ = 1;
    PageView* pages_ = nullptr;
};

} // namespace zandrel
