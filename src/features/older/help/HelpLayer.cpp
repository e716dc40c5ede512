/*
 * Fetches the questions and answers over the web API and lists them in a scrolling view. The
 * request waits for the end of the opening transition, by which time ctor has stored the list view
 * that showRows fills. The reply is parsed, sorted and kept in entries_, and the rows are built
 * from there. The waiting sign raised with the request is taken down at the end of
 * onQuestionsReply.
 */
#include "features/older/help/HelpLayer.h"

#include "account/RequestSigner.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr double toastSeconds = 3;

} // namespace

std::vector<FaqEntry> faqEntriesOf(const Json& list) {
    std::vector<FaqEntry> entries;
    if (!list.isArray()) {
        return entries;
    }
    // An entry with a missing field is kept: its text becomes empty, its order 0, which places it
    // before the positive ones.
    for (const Json& item : list.items()) {
        entries.push_back({item["QuestionTitle"].text().value_or(""), item["Answer"].text().value_or(""),
                           item["SortID"].number().value_or(0), item["UpdateAt"].text().value_or("")});
    }
    // The sort is stable, so entries with the same SortID stay in the order of the reply.
    std::ranges::stable_sort(entries, std::less{}, &FaqEntry::order);
    return entries;
}

void HelpLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB(yl::csbName::HelpLayer, *this);
    auto* panel = root->require("sp_bg");
    list_ = panel->require<ListView>("content");
    bindButtons(*root, {{"panel_mask", &HelpLayer::close}});
    bindButtons(*panel, {{"btn_close", &HelpLayer::close}});
    setPanel(panel);
    scaleShakeTransitionIn(panel);
}

void HelpLayer::onTransitionInFinish() {
    showPopWait();
    // The shared request, which adds the clock and gives up after 30 seconds. A reply that comes after the screen has
    // closed is dropped.
    appdf::onHttpJsionTable(
        yl::servers().HTTP_URL + yl::WEB_API_PATH, "GET",
        "action=getquestionandanswerlist&" + RequestSigner::urlUnLoginSignParam(),
        whileAlive(*this, [this](const std::optional<Json>& reply, const auto&) { onQuestionsReply(reply); }));
}

void HelpLayer::onQuestionsReply(const std::optional<Json>& reply) {
    if (reply && reply->isObject()) {
        const Json& data = *reply;
        const Json& body = data["data"];
        // The field must be present, but any value other than a plain false lets the list through.
        // A "list" that is no array then clears the rows.
        if (body.isObject() && body.has("valid") && body["valid"] != Json(false)) {
            entries_ = faqEntriesOf(body["list"]);
            showRows();
        }
        // The message is independent of "valid", so it can appear beside a filled list as well as
        // after a refusal.
        if (const auto text = data["msg"].text(); text && !text->empty()) {
            showToast(*text, toastSeconds);
        }
    }
    // Reached by a null reply too, or the waiting sign would stay up after a time-out.
    dismissPopWait();
}

void HelpLayer::showRows() {
    list_->removeAllItems();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Widget& row = *list_->addItem();
        // The numbers run down while the order runs up: of three entries, the first row is 3 and
        // the last is 1.
        row.require<Label>("txt_num")->setText(std::to_string(entries_.size() - i));
        row.require<Label>("txt_question")->setText(entries_[i].question);
        row.require<Label>("txt_answer")->setText(entries_[i].answer);
    }
    list_->scrollToStart();
}

} // namespace zandrel
