#pragma once

// Nothing in this build opens the questions and answers. What would is the help button of the login screen's contact
// pop-up (logon::ServiceLayer), once a control opens that pop-up.

#include "engine/io/Json.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"

namespace zandrel {

class ListView;

namespace yl::csbName {
inline constexpr const char* HelpLayer = "service/HelpLayer.csb";
} // namespace yl::csbName

/// A question and its answer.
struct FaqEntry {
    std::string question;
    std::string answer;
    double order = 0;
    std::string time;
};

/// The entries of a reply's "list", by ascending order; none when it is no array.
std::vector<FaqEntry> faqEntriesOf(const Json& list);

/// The questions and answers of the web API, numbered from the most at the top. Its texts are fixed.
class HelpLayer final : public PopupLayer {
public:
    using PopupLayer::PopupLayer;

private:
    void ctor() override;
    void onTransitionInFinish() override;
    /// Null after a time-out, a failure or a reply that is no JSON.
    void onQuestionsReply(const std::optional<Json>& reply);
    void showRows();

    std::vector<FaqEntry> entries_;
    ListView* list_ = nullptr;
};

} // namespace zandrel
