/*
 * Sends text commands to a Driver that shows a scene built in code, and checks that each one
 * passes or throws a message naming the cause. The fixture opens the driver and puts in an empty
 * scene before a test body runs; the test then adds widgets directly and acts on them by name,
 * title or index. Failures come back as text, with an empty string for success, and button
 * handlers append to a shared list, so a test can tell a tap that landed from one that was
 * refused.
 */
#include "tools/drive/Driver.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"

namespace zandrel::drive {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Driving : public testing::Test {
protected:
    Driving() {
        driver.open();
        driver.stage().replaceScene(create<Scene>());
        driver.frame();
        driver.setPatience(2);
    }

    Node& scene() { return *driver.stage().runningScene(); }

    Button& addButton(Node& parent, const std::string& name, const std::string& title, Vec2 position = {500, 500}) {
        auto* button = parent.add<Button>();
        button->setName(name);
        button->setTitle(title);
        button->setSize({300, 100});
        button->setPosition(position);
        // The title is captured by value because the handler runs long after the parameter's
        // reference has ended.
        button->onClick([this, title] { clicks.push_back(title); });
        return *button;
    }

    /// Why the command fails; empty when it does not.
    std::string failureOf(std::string_view command) {
        try {
            driver.run(command);
            return {};
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    // Declared before the driver, so it is destroyed after it: the button handlers write here
    // through the fixture.
    std::vector<std::string> clicks;
    Driver driver;
};

TEST_F(Driving, ATapNeedsAButtonThatAPlayerCouldTap) {
    auto& button = addButton(scene(), "pay", "Pay ₹100");
    auto* cover = scene().add<Node>();
    cover->setName("mask");
    // A default listener and no size are expected to be enough for the mask to block the tap.
    cover->setTouchListener({});
    EXPECT_THAT(failureOf("tap pay"), HasSubstr("covered by"));
    EXPECT_THAT(failureOf("tap \"Pay*\""), HasSubstr("mask"));
    // Each obstacle is lifted before the next is set up, so every expected message has a single
    // possible cause.
    cover->setVisible(false);
    button.setEnabled(false);
    EXPECT_THAT(failureOf("tap pay"), HasSubstr("disabled"));
    button.setEnabled(true);
    button.setPositionX(-900);
    EXPECT_THAT(failureOf("tap pay"), HasSubstr("not on the screen"));
    EXPECT_THAT(clicks, testing::IsEmpty());

    // The button is still off the screen when the tap is sent. The move comes after 1, inside the
    // patience of 2, so the tap passes only if the command keeps trying while time runs.
    scene().after(1, [&] { button.setPositionX(500); });
    driver.run("tap pay/\"Pay ₹100\"");
    EXPECT_THAT(clicks, ElementsAre("Pay ₹100"));
}

TEST_F(Driving, ChecksFailWhenTheyShould) {
    addButton(scene(), "pay", "₹1000");
    addButton(scene(), "hidden", "Hidden").setVisible(false);
    // An invisible node counts as absent, and "₹1*" matches "₹1000" through its wildcard.
    for (const auto* command : {"see pay", "see \"₹1*\"", "absent hidden", "count 1 pay", "not see \"Hidden\""}) {
        EXPECT_EQ(failureOf(command), "") << command;
    }
    // Without a wildcard the whole title must match, so "₹10" does not find "₹1000". An unknown
    // command after "not" must fail too, rather than have its failure turned into a pass.
    for (const auto* command : {"see \"₹10\"", "see hidden", "see hidden/\"₹1000\"", "absent pay", "see pay[2]", "see",
                                "not see pay", "not dance", "see pay extra", "sent action=nothing", "type hello",
                                "set noSuchSetting 1", "stored nothing *", "called openBrowser", "ended"}) {
        EXPECT_NE(failureOf(command), "") << command;
    }
}

TEST_F(Driving, ListsScrollAndInputsTakeText) {
    auto* list = scene().add<ListView>();
    list->setSize({400, 300});
    list->setPosition(1200, 500);
    for (int row = 1; row <= 12; ++row) {
        // All rows share one name, so only the index tells them apart. Titles run from 1 to 12, so
        // a click on "11" shows that row[11] counts from one.
        addButton(list->content(), "row", std::to_string(row));
    }
    auto* input = scene().add<TextInput>();
    input->setName("phone");
    input->setSize({300, 80});
    input->setPosition(400, 400);
    // Row 11 is absent at first, so its tap has to bring it into view. The input must be tapped
    // before typing, and backspace then leaves 9876 of 98765.
    for (const auto* command : {"absent row[11]", "tap row[11]", "tap phone", "type 98765", "key backspace"}) {
        driver.run(command);
    }
    EXPECT_THAT(clicks, ElementsAre("11"));
    EXPECT_EQ(input->text(), "9876");

    const float before = list->offset();
    // The drag begins on a button, yet it must move the list without adding a second click.
    driver.run("drag row[11] phone");
    EXPECT_NE(list->offset(), before);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Driving, WhatWasTypedIntoAMaskedInputMustStayOutOfTheLog) {
    auto* phone = scene().add<TextInput>();
    phone->setName("phone");
    phone->setSize({300, 80});
    phone->setPosition(400, 400);
    auto* password = scene().add<TextInput>();
    password->setName("password");
    password->setSize({300, 80});
    password->setPosition(400, 200);
    password->setMasked(true);
    // The password is typed in two pieces, 2468 and 10, but is looked for in the log as one text,
    // 246810.
    for (const auto* command : {"tap phone", "type 9876543210", "tap password", "type 2468", "type 10"}) {
        driver.run(command);
    }
    log::info("typed {}", phone->text());
    // Must come before the password is logged. The phone number in the log is no failure until it
    // is named as an argument.
    EXPECT_EQ(failureOf("secrets-kept"), "");
    EXPECT_THAT(failureOf("secrets-kept 9876543210"), HasSubstr("the log holds \"9876543210\""));

    log::info("typed {}", password->text());
    EXPECT_THAT(failureOf("secrets-kept"), HasSubstr("the log holds \"246810\""));
}

TEST_F(Driving, AReportedErrorOrAFlagFailsTheLineThatMetIt) {
    scene().after(1, [] { throw std::runtime_error("boom"); });
    const TemporaryFolder folder;
    writeFile(folder.path() / "outer.journey", "# A comment\n\ninclude inner.steps\n");
    writeFile(folder.path() / "inner.steps", "wait 0.5\nwait 1\n");
    EXPECT_THAT(failureOf("include " + (folder.path() / "outer.journey").string()),
                testing::AllOf(HasSubstr("outer.journey:3"), HasSubstr("inner.steps:2: wait 1"), HasSubstr("boom")));

    // The wait would succeed by itself; the flag raised beforehand makes it fail.
    driver.sandbox().journal().flag("out of turn");
    EXPECT_THAT(failureOf("wait 0.1"), HasSubstr("out of turn"));
}

TEST_F(Driving, ATableOfCasesRunsEachRowThenTheSharedStepsAndNamesTheRowThatFails) {
    addButton(scene(), "pay", "Pay");
    const TemporaryFolder folder;
    writeFile(folder.path() / "each.steps", "tap pay\n");
    writeFile(folder.path() / "good.cases", "# name | commands | checks\nonce | tap pay | see pay\ntwice | tap pay ; "
                                            "tap pay |\n");
    writeFile(folder.path() / "bad.cases", "fine | tap pay | see pay\nbroken | tap pay | see nothing_here\n");
    writeFile(folder.path() / "shapeless.cases", "a name alone\n");
    const auto table = [&](const char* name) { return (folder.path() / name).string(); };
    const auto each = (folder.path() / "each.steps").string();

    EXPECT_EQ(failureOf("cases " + table("good.cases") + " " + each), "");
    // The first row gives one tap plus the shared one, the second two plus one: 2 + 3 = 5.
    EXPECT_EQ(clicks.size(), 5u) << "each row's taps and one shared tap after each";
    EXPECT_THAT(failureOf("cases " + table("bad.cases")),
                testing::AllOf(HasSubstr("bad.cases:2: the case 'broken' failed"), HasSubstr("nothing_here")));
    EXPECT_THAT(failureOf("cases " + table("shapeless.cases")), HasSubstr("a row is NAME | COMMANDS | CHECKS"));
}

TEST_F(Driving, ANewPackageDropsWhatAnEarlierOneUnpacked) {
    // Order matters: the first stop keeps both the setting and the file, while after the digest
    // changes only the setting survives.
    for (const auto* command :
         {"store sound off", "write client/res/a old", "stop", "stored sound off", "file client/res/a old",
          "store packageDigest earlier", "stop", "stored sound off", "not file client/res/a"}) {
        EXPECT_EQ(failureOf(command), "") << command;
    }
}

} // namespace
} // namespace zandrel::drive
