/*
 * Answers the signed web call "getquestionandanswerlist" with a fixed table of entries, turned
 * into JSON anew on each call.
 */
#include "sandbox/older/Faq.h"

#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

struct Entry {
    const char* question;
    const char* answer;
    int order;
};

// Rows are sent in the order they stand here, and only SortID tells a client the order to show: by
// it the second row comes first, then the third, the first and the fourth. Changing an order value
// therefore does not move a row in the reply.
constexpr std::array<Entry, 4> entries{{
    {"How long does a withdrawal take?",
     "Most withdrawals reach your UPI id within an hour. A bank transfer can take up to two working days.", 3},
    {"How do I add cash?", "Press Add Cash in the lobby, pick an amount and pay with a UPI app or on the payment page.",
     1},
    {"What is a drop?",
     "Leaving a hand before you have discarded costs 20 points; after your first discard it costs 40.", 2},
    {"Why is my account locked?",
     "An account locked to one device logs in only there. Unlock it on that device with the same password.", 4},
}};

} // namespace

Faq::Faq(Sandbox& sandbox) {
    serveSigned(sandbox, "getquestionandanswerlist", [](const WebCall&) {
        Json list = Json::array();
        for (const Entry& entry : entries) {
            list.push(Json::object({{"QuestionTitle", entry.question},
                                    {"Answer", entry.answer},
                                    {"SortID", entry.order},
                                    {"UpdateAt", "2025-03-01 10:00:00"}}));
        }
        return success(Json::object({{"valid", true}, {"list", list}}));
    });
}

} // namespace zandrel::sandbox
