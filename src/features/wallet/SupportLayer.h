#pragma once

// Nothing in this build opens the support questions: the balance pop-up's service button opens customer service.
// What would is a control that calls the main layer's popSupportLayer, which nothing calls.

#include "ui/TransitionLayer.h"

#include <string_view>

namespace zandrel {

/// The answer to support question `id`, 1 to 7: the question, an empty line and the answer, in English whatever the
/// language. Empty for any other id.
std::string_view supportAnswer(int id);

/// Seven common questions, each sliding its answer in, and a button to customer service.
class SupportLayer : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

    bool onKeyBack() override { return true; }

    /// Shows answer `id`; any other id leaves the answer as it is.
    void showAnswerText(int id);
    void movetoAnswerPanel();
    void movetoQuestionPanel();
    [[nodiscard]] bool inQuestionMode() const { return m_bQestionMode; }

private:
    void ctor() override;
    void onTransitionOutFinish() override { finishRemoval(); }
    /// The exit button: back to the questions from an answer, else closed.
    void exitPressed();
    /// Moves each panel to its place, stopping what moves it now.
    void slide(float questionX, float answerX);

    Node* panel_ = nullptr;
    Node* slides_ = nullptr;
    Node* question_ = nullptr;
    Node* answer_ = nullptr;
    bool m_bQestionMode = true;
};

} // namespace zandrel
