/*
 * Checks the rules behind two cash pop-ups as plain functions, without a scene or a server. The
 * chooser's rows depend on the links of an order, on which of them can be followed and on which
 * apps are installed; both questions are passed in as functions.
 */
#include "features/cash/PaymentTypeLayer.h"
#include "features/cash/SurpriseLayer.h"
#include "foundation/PopupIds.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

std::vector<std::string_view> keysOf(const std::vector<PaymentChoice>& rows) {
    std::vector<std::string_view> keys;
    for (const auto& row : rows) {
        keys.push_back(row.app->linkKey);
    }
    return keys;
}

TEST(PaymentChooser, InstalledAppsComeFirstAndTheRestKeepTheirOrder) {
    // The map is sorted by key, but the rows below are not, so their order is the chooser's own.
    // The unknown key x gets no row.
    const std::map<std::string, std::string> links{{"h5", "https://pay/1"},
                                                   {"upi", "upi://pay"},
                                                   {"gpay", "gpay://pay"},
                                                   {"paytmmp", "paytmmp://pay"},
                                                   {"x", "?"}};
    const auto anything = [](const PaymentApp&, const std::string&) { return true; };
    using Keys = std::vector<std::string_view>;

    const auto none = chooserRows(links, anything, [](std::string_view) { return false; });
    EXPECT_EQ(keysOf(none), (Keys{"h5", "paytmmp", "gpay", "upi"}));
    // The web page needs no app and counts as installed even when nothing is.
    EXPECT_TRUE(none[0].installed);
    EXPECT_FALSE(none[3].installed);

    const auto upiOnly =
        chooserRows(links, anything, [](std::string_view package) { return package == "in.org.npci.upiapp"; });
    // The one installed app moves to the top, even above the web page, and the others keep their
    // order.
    EXPECT_EQ(keysOf(upiOnly), (Keys{"upi", "h5", "paytmmp", "gpay"}));

    // A desktop follows only web addresses.
    const auto web = chooserRows(
        links, [](const PaymentApp&, const std::string& link) { return link.starts_with("https://"); },
        [](std::string_view) { return true; });
    EXPECT_EQ(keysOf(web), Keys{"h5"});
}

TEST(PaymentChooser, ButtonsAreSpacedEvenlyAboutTheCentre) {
    const std::array expected{169.25F, 389.75F, 610.25F, 830.75F};
    // Buttons are numbered from one. Four of them stand 220.5 apart, half on each side of 500.
    for (std::size_t number = 1; number <= expected.size(); ++number) {
        EXPECT_FLOAT_EQ(chooserButtonX(number, expected.size(), 500), expected[number - 1]);
    }
    EXPECT_FLOAT_EQ(chooserButtonX(2, 3, 500), 500);
}

TEST(SurpriseOffer, ItsCloseButtonCarriesOnTheGuideThatOpenedIt) {
    using enum yl::Guid_Type;
    using yl::POP_LAYER;
    EXPECT_EQ(surpriseFollowUp(Bankruptcy, true, false)->popLayer, POP_LAYER::GUIDE_TO_WATCH);
    // A follow-up without a pop-up differs from none at all: only a missing guide type, as in the
    // last check, gives an empty result.
    EXPECT_EQ(surpriseFollowUp(Bankruptcy, false, true)->popLayer, std::nullopt);
    EXPECT_EQ(surpriseFollowUp(ExitToLobby, true, true)->popLayer, POP_LAYER::GUIDE_TO_TASK);
    EXPECT_EQ(surpriseFollowUp(ExitToLobby, true, false)->popLayer, std::nullopt);
    EXPECT_EQ(surpriseFollowUp(Logon, false, false)->popLayer, POP_LAYER::ACIVITY);
    EXPECT_FALSE(surpriseFollowUp(std::nullopt, true, true));
}

} // namespace
} // namespace zandrel
