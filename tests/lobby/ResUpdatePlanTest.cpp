/*
 * Covers the two halves of a resource update: deciding what to fetch and delete, and putting the
 * fetched files in place. planListedGroup compares an old listing with a new one and returns
 * downloads and removals, or nothing if it refuses the group; planPlainGroup vets downloads that
 * come without a listing. applyGroup then moves the staged files into the group's folder and
 * stores the new list, or leaves everything as it was. Files are written to the test's writable
 * folder.
 */
#include "engine/io/Disk.h"
#include "engine/io/Files.h"
#include "lobby/ResUpdateScene.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using ResUpdatePlanTest = EngineTest;

// The planner takes the bare array, so the object around it is taken off here.
Json listOf(std::string_view text) {
    return Json::parse(text).value()["listdata"];
}

TEST_F(ResUpdatePlanTest, OnlyChangedAndNewFilesAreFetchedAndDroppedOnesRemoved) {
    const auto old = listOf(R"({"listdata": [{"path": "", "name": "same.png", "md5": "a"},
        {"path": "alert/", "name": "changed.png", "md5": "b"}, {"path": "", "name": "dropped.png", "md5": "c"}]})");
    // The hashes "b" and "B" count as different, so changed.png is fetched again. The last entry
    // has no path at all, unlike those with an empty one, and is skipped, which leaves two
    // downloads.
    const auto fresh = listOf(R"({"listdata": [{"path": "", "name": "same.png", "md5": "a"},
        {"path": "alert/", "name": "changed.png", "md5": "B"}, {"path": "", "name": "new.png", "md5": "d"},
        {"name": "unlisted.png", "md5": "e"}]})");
    const auto plan = planListedGroup(old, fresh, "/ads/", "http://host/ads/");
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->downloads.size(), 2U);
    EXPECT_EQ(plan->downloads[0].folder, "/ads/alert/");
    EXPECT_EQ(plan->downloads[0].url, "http://host/ads/alert/changed.png");
    EXPECT_EQ(plan->downloads[0].md5, "B");
    EXPECT_EQ(plan->downloads[1].name, "new.png");
    EXPECT_EQ(plan->removals, std::vector<std::string>{"/ads/dropped.png"});

    // A list compared with itself gives a plan with nothing to do, which is distinct from the
    // empty result of a refusal.
    const auto unchanged = planListedGroup(old, old, "/ads/", "http://host/ads/");
    ASSERT_TRUE(unchanged);
    EXPECT_TRUE(unchanged->downloads.empty());
    EXPECT_TRUE(unchanged->removals.empty());
}

TEST_F(ResUpdatePlanTest, AListedSizeBoundsItsFileEvenAtNoBytesAndOneThatNoFileHasBoundsNothing) {
    // Zero is a real bound, while -1 or no size at all gives none. A size written as text counts
    // like the number, so "14" gives 14.
    const auto fresh = listOf(R"({"listdata": [{"path": "", "name": "a", "size": 14}, {"path": "", "name": "b",
        "size": 0}, {"path": "", "name": "c", "size": -1}, {"path": "", "name": "d"}, {"path": "", "name": "e",
        "size": "14"}]})");
    const auto plan = planListedGroup(Json::array(), fresh, "/ads/", "http://host/ads/");
    ASSERT_TRUE(plan);
    std::vector<std::optional<std::int64_t>> sizes;
    std::ranges::transform(plan->downloads, std::back_inserter(sizes), &GroupPlan::Download::size);
    EXPECT_EQ(sizes, (std::vector<std::optional<std::int64_t>>{14, 0, std::nullopt, std::nullopt, 14}));
}

TEST_F(ResUpdatePlanTest, AListedNameThatLeavesTheFolderRefusesTheGroup) {
    for (const auto* entry : {R"({"path": "../", "name": "x.png"})", R"({"path": "/etc/", "name": "x.png"})",
                              R"({"path": "", "name": "../x.png"})", R"({"path": "a", "name": "x.png"})",
                              R"({"path": "", "name": "/x.png"})"}) {
        const auto list = Json::parse(fmt::format(R"([{}])", entry)).value();
        EXPECT_FALSE(planListedGroup(Json::array(), list, "/ads/", "http://host/")) << entry;
    }
    // An old entry of that kind is left alone rather than deleted.
    const auto hostileOld = Json::parse(R"([{"path": "../", "name": "x.png"}])").value();
    const auto plan = planListedGroup(hostileOld, Json::array(), "/ads/", "http://host/");
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->removals.empty());
}

TEST_F(ResUpdatePlanTest, APlainGroupStaysInTheWritableFolder) {
    const auto inside = files().writablePath() + "client/res/ads/";
    EXPECT_TRUE(planPlainGroup({{"http://host/a.png", inside, "a.png"}}));
    EXPECT_FALSE(planPlainGroup({{"http://host/a.png", "/tmp/", "a.png"}}));
    // Two steps up from client/res/ads/ is still inside the writable folder, yet this is refused,
    // as is the name below: a step upwards is not accepted wherever it leads.
    EXPECT_FALSE(planPlainGroup({{"http://host/a.png", inside + "../../", "a.png"}}));
    EXPECT_FALSE(planPlainGroup({{"http://host/a.png", inside, "../a.png"}}));
}

/// A folder of the group's files and the staging folder of its downloads, in the test's writable folder.
class ApplyGroupTest : public ResUpdatePlanTest {
protected:
    // The index is the download's position in the plan, as each download has a numbered staging
    // folder of its own.
    void stage(std::size_t index, const std::string& name, std::string_view content) {
        ASSERT_TRUE(writeFile(staging / std::to_string(index) / name, content));
    }
    // The folder is relative to ads, and an empty one means ads itself. Neither hash nor size is
    // given.
    GroupPlan::Download download(const std::string& folder, const std::string& name) {
        return {(ads / folder).string() + "/", name, "http://host/" + name, {}, std::nullopt};
    }
    // Pairs each path with its content, so one comparison notices files that were added, lost or
    // altered.
    std::vector<std::string> contents() const {
        std::vector<std::string> found;
        for (const auto& file : listFiles(ads)) {
            found.push_back(file + "=" + readFile(ads / file).value_or("?"));
        }
        return found;
    }

    Path ads = Path(files().writablePath()) / "client/res/ads";
    Path staging = Path(files().writablePath()) / "download/groups";
    // Lies inside the staging folder and must be gone after applyGroup, whether it succeeded or
    // not.
    Path backup = staging / "replaced";
    Path list = Path(files().writablePath()) / "client/res/ads.json";
};

TEST_F(ApplyGroupTest, AFileMayTakeThePlaceOfAFolderAndTheOtherWayRound) {
    ASSERT_TRUE(writeFile(ads / "alert/popup.txt", "old popup"));
    ASSERT_TRUE(writeFile(ads / "banner.txt", "old banner"));
    ASSERT_TRUE(writeFile(ads / "kept.txt", "kept"));
    stage(0, "alert", "alert as a file");
    stage(1, "inner.txt", "banner as a folder");
    // Each new path is blocked by an old one: "alert" cannot be a file while popup.txt keeps the
    // folder, and inner.txt needs a folder where banner.txt is a file. The removals therefore have
    // to take effect before the files are placed.
    GroupPlan plan{{download("", "alert"), download("banner.txt", "inner.txt")},
                   {(ads / "alert/popup.txt").string(), (ads / "banner.txt").string()},
                   list.string(),
                   "new list"};

    ASSERT_TRUE(applyGroup(plan, staging));
    EXPECT_EQ(readFile(list), "new list");
    EXPECT_EQ(contents(), (std::vector<std::string>{"alert=alert as a file", "banner.txt/inner.txt=banner as a folder",
                                                    "kept.txt=kept"}));
    EXPECT_FALSE(isDirectory(backup));
}

TEST_F(ApplyGroupTest, AGroupThatCannotBePlacedWholeLeavesTheFolderAsItWas) {
    ASSERT_TRUE(writeFile(ads / "alert/popup.txt", "old popup"));
    ASSERT_TRUE(writeFile(ads / "banner.txt", "old banner"));
    ASSERT_TRUE(writeFile(ads / "dropped.txt", "dropped"));
    ASSERT_TRUE(writeFile(list, "old list"));
    const auto before = contents();
    stage(0, "banner.txt", "new banner");
    stage(1, "alert", "alert as a file");
    // The third download never arrived.
    GroupPlan plan{{download("", "banner.txt"), download("", "alert"), download("", "late.txt")},
                   {(ads / "alert/popup.txt").string(), (ads / "dropped.txt").string()},
                   list.string(),
                   "new list"};

    EXPECT_FALSE(applyGroup(plan, staging));
    EXPECT_EQ(contents(), before);
    // The list lies beside the ads folder, so contents() does not cover it. If it changed here,
    // the next update would compare against files that were never placed.
    EXPECT_EQ(readFile(list), "old list");
    EXPECT_FALSE(isDirectory(backup));
}

} // namespace
} // namespace zandrel
