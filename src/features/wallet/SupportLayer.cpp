/*
 * Slides a panel of questions and a panel for the answer sideways inside one container. A tap on a
 * question starts the slide, writes the answer's text and then leaves question mode; the exit
 * button reads that mode to choose between sliding back and closing the layer. The two move
 * methods do not touch the mode, so whoever calls them has to set it as well.
 */
#include "features/wallet/SupportLayer.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/LobbyHost.h"

#include <array>
#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "wallet/SupportLayer.csb";
constexpr double slideSeconds = 0.15;
constexpr int questionCount = 7;

// The entry at index `id - 1` belongs to the button `btn_question<id>`, so the order here must
// follow the layout. An entry too many does not compile, but one too few leaves an empty text at
// the end, which `showAnswerText` ignores.
constexpr std::array<std::string_view, questionCount> answers{
    "How do I play rummy?\r\n\r\n"
    "Arrange your 13 cards into valid sequences and sets. You need at least two sequences, and one of them must "
    "be pure, with no joker. Sets and further sequences may use jokers. The first player to arrange a whole hand "
    "and declare wins the round.",

    "How do I withdraw?\r\n\r\n"
    "Your withdrawable amount must be above 100. Tap Withdraw and you are led to our customer service on WhatsApp. "
    "Move the coins to the agent with the Bank function under My Balance in the menu, and the agent pays the money "
    "out to you.",

    "How do I refer friends?\r\n\r\n"
    "Share your referral link and earn whenever your friends play. Here is how to spread it:\r\n"
    "1. Post it in your WhatsApp groups.\r\n"
    "2. Post it on your own Facebook page.\r\n"
    "3. Record a short video of the game and put the link in its comments.\r\n"
    "4. Share it in any other app your friends use.\r\n"
    "5. Your friend must register on a new phone, or the referral does not count.",

    "How do I add cash?\r\n\r\n"
    "Tap ADD CASH in the wallet and pay from your Paytm or bank account. If the money has not arrived, first check "
    "the game bank; if it is not there either, ask our customer service.",

    "I did not get an OTP.\r\n\r\n"
    "1. Wait a few minutes and ask for the code again.\r\n"
    "2. Check that the phone number you typed is right.",

    "Why did I get no reward?\r\n\r\n"
    "The rewards are for new players on a new phone. If your first account did not get its reward, our customer "
    "service will make it up to you.",

    "Can I play cash games from my state?\r\n\r\n"
    "Not from Andhra Pradesh, Assam, Kerala, Nagaland, Odisha, Sikkim, Tamil Nadu or Telangana: the gaming acts of "
    "those states do not allow their residents to play rummy for cash.",
};

} // namespace

std::string_view supportAnswer(int id) {
    // Checked ahead of the cast below, where an id of 0 would turn into a huge index and make `at`
    // throw.
    if (id < 1 || id > questionCount) {
        return {};
    }
    return answers.at(static_cast<std::size_t>(id - 1));
}

void SupportLayer::ctor() {
    setName("SupportLayer");
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("panel_major");
    slides_ = panel_->require("slides");
    question_ = slides_->require("panel_question");
    answer_ = slides_->require("panel_answer");
    bindButtons(*panel_, {{"btn_exit", [this] { exitPressed(); }}, {"btn_service", [this] {
                                                                        // The lobby is looked up at the tap. In a scene that
                                                                        // is not a lobby the button does nothing.
                                                                        if (auto* lobby = sceneAs<LobbyHost>()) {
                                                                            lobby->ConnectShopAssist();
                                                                        }
                                                                    }}});
    for (int id = 1; id <= questionCount; ++id) {
        // `id` is captured by value: the loop variable is gone by the time of a tap, and each
        // button needs its own number.
        bindButtons(*question_, {{fmt::format("btn_question{}", id), [this, id] {
                                      movetoAnswerPanel();
                                      showAnswerText(id);
                                      m_bQestionMode = false;
                                  }}});
    }
    // The layout is settled before the width of `slides_` is read for the answer's starting place.
    root->layoutNow();
    // The answer waits right of the questions.
    answer_->setPosition(slides_->width() * 1.5F, answer_->position().y);
    moveTransitionIn(panel_);
}

void SupportLayer::showAnswerText(int id) {
    const std::string_view text = supportAnswer(id);
    if (!text.empty()) {
        answer_->require<Label>("text_answer")->setText(std::string(text));
    }
}

void SupportLayer::exitPressed() {
    // From the questions the layer closes, and `onTransitionOutFinish` removes it once the
    // transition has ended.
    if (m_bQestionMode) {
        moveTransitionOut(panel_);
        return;
    }
    movetoQuestionPanel();
    m_bQestionMode = true;
}

void SupportLayer::movetoAnswerPanel() {
    // With a width of 1000 the questions go to x = -500 and the answer to 500. The way back puts
    // them at 500 and 1500, so the two stay one full width apart.
    slide(-slides_->width() / 2, slides_->width() / 2);
}

void SupportLayer::movetoQuestionPanel() {
    slide(slides_->width() / 2, slides_->width() * 1.5F);
}

void SupportLayer::slide(float questionX, float answerX) {
    for (auto [panel, x] : {std::pair{question_, questionX}, std::pair{answer_, answerX}}) {
        // Without the stop, a second tap within the 0.15 seconds would leave two moves pulling the
        // same panel to different places.
        panel->stopAllActions();
        panel->runAction(act::moveTo(slideSeconds, Vec2{x, panel->position().y}));
    }
}

} // namespace zandrel
