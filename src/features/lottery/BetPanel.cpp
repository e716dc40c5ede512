/*
 * Runs a betting form with one row per ticket area, each holding a note count and one field per
 * digit. Edits, the count buttons and the guess button all end in refresh, which derives the
 * lights and enabled buttons from the field texts, so the fields are the sole store of a bet in
 * progress. Finished bets leave through the onBets_ callback, either singly or as the list that
 * permutation makes.
 */
#include "features/lottery/BetPanel.h"

#include "engine/widgets/TextInput.h"
#include "engine/widgets/Texts.h"
#include "features/lottery/BetSlip.h"
#include "foundation/Language.h"
#include "presentation/Buttons.h"
#include "ui/InputLabel.h"

#include <fmt/format.h>

#include <charconv>

namespace zandrel::lottery {
namespace {

constexpr const char* firstCount = "3";
constexpr double blinkSeconds = 0.8;

InputLabel* makeField(Node& parent, std::string_view path) {
    return ExternalFun::replaceInputLabel(*parent.require<TextInput>(path), {.alignCenter = true});
}

bool isEmpty(const InputLabel* field) {
    return field->getText().empty();
}

/// 0 when it is empty.
int valueOf(const InputLabel& field) {
    const std::string& text = field.getText();
    int value = 0;
    // Parsing stops at the first character that is not a digit; text with no leading number, or
    // one too large for an int, leaves the value at 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void enableWithLight(Widget* button, bool enabled) {
    if (button) {
        button->setEnabled(enabled);
        button->require("light")->setVisible(enabled);
    }
}

} // namespace

int BetPanel::Row::count() const {
    // An empty or zero count reads as 1, so a bet has at least one note.
    return std::clamp(valueOf(*countField), 1, mostNotes);
}

bool BetPanel::Row::isFilled() const {
    return std::ranges::none_of(digitFields, isEmpty);
}

// An empty digit field would read as 0 here; refresh keeps the buttons that place bets disabled
// until the row is filled.
Bet BetPanel::Row::bet() const {
    Bet made{area, count()};
    for (const InputLabel* field : digitFields) {
        made.digit.push_back(valueOf(*field));
    }
    return made;
}

BetPanel::BetPanel(Node& node, const std::vector<TICKET_AREA>& areas, OnBets onBets)
    : node_(node), onBets_(std::move(onBets)) {
    for (const TICKET_AREA area : areas) {
        rows_.push_back(makeRow(*node.require(fmt::format("item{}", rows_.size() + 1)), area));
    }
    // The handlers keep references to the rows, so binding waits until all rows exist, and rows_
    // must not be changed afterwards.
    for (const Row& row : rows_) {
        bind(row);
    }
    bindButtons(node, {{"guessBtn", [this] { handleGuess(); }}});
    // The blinking runs all the time and changes opacity; refresh switches the lights through
    // visibility, so neither disturbs the other.
    node.forEachNode([](Node& part) {
        if (part.name() == "light") {
            part.runAction(act::forever(act::sequence({act::fadeIn(blinkSeconds), act::fadeOut(blinkSeconds)})));
        }
    });
    refresh();
}

BetPanel::Row BetPanel::makeRow(Node& node, TICKET_AREA area) {
    Row row{area, &node, makeField(node, "TextField_4")};
    row.countField->setText(firstCount);
    // The size of the area's name sets the number of digits: a size of 3 takes input1 to input3.
    for (std::size_t number = 1; number <= getBetAreaName(area).size(); ++number) {
        row.digitFields.push_back(makeField(node, fmt::format("input{}/TextField_1", number)));
    }
    return row;
}

void BetPanel::bind(const Row& row) {
    bindButtons(*row.node, {{"subBtn", [this, &row] { changeCount(row, -1); }},
                            {"addBtn", [this, &row] { changeCount(row, 1); }},
                            {"addBtn1", [this, &row] { onBets_({row.bet()}); }}});
    // The box button is optional in the layout, hence find here and the null check in
    // enableWithLight.
    if (auto* box = row.node->find<Widget>("boxBtn")) {
        bindButton(*box, [this, &row] { onBets_(permutation(row.bet())); });
    }
    // A step of 0 only normalises what was typed: an empty field or "0" becomes "1".
    row.countField->setInputEndedCallback([this, &row](InputLabel&) { changeCount(row, 0); });
    for (std::size_t field = 0; field < row.digitFields.size(); ++field) {
        row.digitFields[field]->setInputEndedCallback([this, &row, field](InputLabel&) { onDigitEntered(row, field); });
    }
}

void BetPanel::showTariff(Money price, Money award) {
    // Amounts come in hundredths of a rupee, so 1500 is shown as ₹15.
    setText(*node_.require("winNum"), fmt::format("₹{}", award / hundredthsPerRupee));
    setTextSource(*node_.require("Text_66"),
                  [price] { return fmt::format("{} ₹{}", tr("lottery_per_note"), price / hundredthsPerRupee); });
}

void BetPanel::onDigitEntered(const Row& row, std::size_t field) {
    refresh();
    const auto& fields = row.digitFields;
    if (isEmpty(fields[field])) {
        return;
    }
    // Looks for the next empty field, wrapping round: with three fields and index 1 just filled,
    // it tries 2, then 0. When none is empty, the focus stays put.
    for (std::size_t step = 1; step < fields.size(); ++step) {
        if (InputLabel* next = fields[(field + step) % fields.size()]; isEmpty(next)) {
            next->onClicked();
            return;
        }
    }
}

void BetPanel::changeCount(const Row& row, int step) {
    row.countField->setText(std::to_string(std::clamp(row.count() + step, 1, mostNotes)));
    refresh();
}

void BetPanel::handleGuess() {
    for (const Row& row : rows_) {
        for (InputLabel* field : row.digitFields) {
            // Digits already entered are overwritten too, in every row; the note counts are kept.
            field->setText(std::to_string(rng().between(0, DIGIT_MAX)));
        }
    }
    refresh();
}

void BetPanel::refresh() {
    for (const Row& row : rows_) {
        for (const InputLabel* field : row.digitFields) {
            field->parent()->require("light")->setVisible(isEmpty(field));
        }
        enableWithLight(row.node->find<Widget>("addBtn1"), row.isFilled());
        enableWithLight(row.node->find<Widget>("boxBtn"), row.isFilled());
        row.node->require<Widget>("addBtn")->setEnabled(row.count() < mostNotes);
        row.node->require<Widget>("subBtn")->setEnabled(row.count() > 1);
    }
    // The guess light stays on while at least one row still lacks a digit.
    node_.require("guessBtn/light")->setVisible(!std::ranges::all_of(rows_, &Row::isFilled));
}

} // namespace zandrel::lottery
