#pragma once

/// The promotions after a login. Each step requests its pop-up if there is something to show, and leaves the next
/// step in the user record's chain table for that pop-up to run when it closes. The steps hold no state, so they may
/// outlive the lobby's main layer and remove their own entry.
namespace zandrel::LoginChain {

/// Sign-in, VIP gift, first charge, mail, bonus wallet.
void checkHaveSigin();
/// The special offer, and then the above.
void checkHaveSpecialOffer();
/// All that a new account gets after its coins: the sign-in.
void showAddJinbiEnd();

} // namespace zandrel::LoginChain
