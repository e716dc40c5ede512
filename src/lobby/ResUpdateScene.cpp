/*
 * Brings the update groups in one by one: each group is planned, fetched file by file into a
 * staging folder, and swapped into place as a whole before the next begins. processGroup makes the
 * plan at once for a plain group, or after the remote list has come for a listed one. From there
 * download and onDownload call each other, stepping fileIndex_ through plan_, until finishGroup
 * applies it. Errors end in fail, which drops the plan but keeps groupIndex_, so that a retry
 * resumes at the group that failed.
 */
#include "lobby/ResUpdateScene.h"

#include "engine/core/Runtime.h"
#include "engine/io/Disk.h"
#include "engine/io/Files.h"
#include "engine/scene/Label.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Bars.h"
#include "foundation/Definitions.h"
#include "foundation/Language.h"
#include "foundation/WebRequest.h"
#include "platform/NativeFunctions.h"
#include "presentation/Layouts.h"
#include "presentation/Modules.h"
#include "ui/QueryDialog.h"
#include "update/MoveRecord.h"
#include "update/Version.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "plaza/ResUpdateScene.csb";
constexpr const char* updatedBackground = "baseupdate/base/res/background.png";
constexpr int retryBudget = 3;
/// The downloader's code for a transfer that stopped short, the one worth trying again.
constexpr int partialTransfer = 28;
constexpr double percentScale = 100;

// An empty path means the base folder itself. Anything else must end with a slash, because names
// are appended to it directly: "a/b/" with "c.png" gives "a/b/c.png", while "a/b" would give
// "a/bc.png" and is refused.
bool isSafeFolderPath(const std::string& path) {
    return path.empty() || (path.ends_with('/') && isSafeRelativePath(path.substr(0, path.size() - 1)));
}

// Path and name must both match, and the first of two equal entries wins. The result points into
// `list`, so it is good only while that list lives.
const Json* findEntry(const Json& list, const std::string& path, const std::string& name) {
    for (const Json& entry : list.items()) {
        if (entry["path"].text() == path && entry["name"].text() == name) {
            return &entry;
        }
    }
    return nullptr;
}

/// Whether `folder` lies inside the writable folder.
bool isWritable(const std::string& folder) {
    // What follows the root goes through the same check as a listed path, so a path that begins
    // with the root and then climbs out with ".." does not pass on its prefix alone. The root
    // itself leaves an empty rest and passes.
    const std::string root = files().writablePath();
    return folder.starts_with(root) && isSafeFolderPath(folder.substr(root.size()));
}

// The error_code overload keeps a failed removal from throwing; what could not be deleted is
// simply left behind.
void removeFolder(const Path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

// Compares the two lists with each other and never looks at the disk: a file whose digest is the
// same in both is not fetched, even if it has gone missing. One unsafe entry in the new list
// refuses the whole group, while an unsafe old entry is merely passed over.
std::optional<GroupPlan> planListedGroup(const Json& oldList, const Json& newList, const std::string& downpath,
                                         const std::string& downurl) {
    GroupPlan plan;
    for (const Json& entry : newList.items()) {
        const auto path = entry["path"].text();
        if (!path) {
            continue;
        }
        const auto name = entry["name"].text().value_or("");
        if (!isSafeFolderPath(*path) || !isSafeRelativePath(name)) {
            return std::nullopt;
        }
        // A missing digest counts as empty here but not in the old entry, where it equals no
        // string. A file listed without a digest both times is therefore fetched again on every
        // update.
        const auto md5 = entry["md5"].text().value_or("");
        const Json* known = findEntry(oldList, *path, name);
        if (!known || (*known)["md5"].text() != md5) {
            auto size = entry["size"].integer();
            if (size && *size < 0) {
                size.reset(); // No file has it, so it bounds nothing; the digest still decides.
            }
            // Plain concatenation, so `downpath` and `downurl` must end with a slash themselves.
            // With path "res/" and name "a.png" the file goes to `downpath` + "res/" and comes
            // from `downurl` + "res/a.png".
            plan.downloads.push_back({downpath + *path, name, downurl + *path + name, md5, size});
        }
    }
    for (const Json& entry : oldList.items()) {
        const auto path = entry["path"].text();
        const auto name = entry["name"].text().value_or("");
        // An old entry that would leave the folder is never acted on.
        if (path && isSafeFolderPath(*path) && isSafeRelativePath(name) && !findEntry(newList, *path, name)) {
            plan.removals.push_back(downpath + *path + name);
        }
    }
    return plan;
}

// Here savepath is a full path, not one relative to a download folder, and a missing final slash
// is added before the check. Nothing is compared with an earlier state, so every file is fetched
// each time.
std::optional<GroupPlan> planPlainGroup(const std::vector<UpdateGroup::File>& files) {
    GroupPlan plan;
    for (const UpdateGroup::File& file : files) {
        const auto folder = file.savepath.ends_with('/') ? file.savepath : file.savepath + "/";
        if (!isWritable(folder) || !isSafeRelativePath(file.name)) {
            return std::nullopt;
        }
        plan.downloads.push_back({folder, file.name, file.downloadurl, {}, std::nullopt});
    }
    return plan;
}

namespace {

/// The first folder above `file`, up to `root`, that stands as a file, so that the file cannot be placed.
std::optional<Path> fileInTheWay(const Path& file) {
    // The climb stops at the nearest folder that exists, since nothing above a real directory can
    // be a file. For "w/a/b/c.png" with "w/a" a file, "w/a/b" is neither, so the climb goes on and
    // returns "w/a". has_relative_path ends it at the root, which is its own parent.
    for (Path folder = file.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (isFile(folder)) {
            return folder;
        }
        if (isDirectory(folder)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

// The list is written to staging before any move is made, so a failure there leaves nothing to
// take back.
bool applyGroup(const GroupPlan& plan, const Path& staging) {
    constexpr const char* listName = "list.json";
    if (!plan.listFile.empty() && !writeFile(staging / listName, plan.listText)) {
        return false;
    }
    MoveRecord moves(staging, files().writablePath());
    const auto applied = [&] {
        // Removals go first, so that a dropped file "a" is out of the way when the new list has
        // "a/b".
        for (const auto& removed : plan.removals) {
            if (!moves.setAside(removed)) {
                return false;
            }
        }
        for (std::size_t index = 0; index < plan.downloads.size(); ++index) {
            const auto& file = plan.downloads[index];
            const Path target = Path(file.folder) / file.name;
            // The numbered folder must match the one that download() chose for the same index. It
            // keeps apart two files that share a name but belong in different folders.
            const Path fetched = staging / std::to_string(index) / file.name;
            if (!isFile(fetched)) {
                log::warn("the update has no fetched copy of {}", target.string());
                return false;
            }
            const auto blocking = fileInTheWay(target);
            // The order matters: the file blocking a parent folder goes first, then the old copy
            // of the target, and only then can the new one be placed. The first failure skips the
            // rest.
            if ((blocking && !moves.setAside(*blocking)) || !moves.setAside(target) || !moves.place(fetched, target)) {
                return false;
            }
        }
        // The list moves last, so that it comes to describe the new files only once they are all
        // in place.
        return plan.listFile.empty() ||
               (moves.setAside(plan.listFile) && moves.place(staging / listName, plan.listFile));
    }();
    // A failure of finish() counts like a failed move: everything is taken back and the caller
    // sees the group as not applied.
    if (!applied || !moves.finish()) {
        moves.undo();
        return false;
    }
    return true;
}

void ResUpdateScene::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    // An earlier update may have fetched a background of its own, which then replaces the one from
    // the layout.
    if (isFile(files().writablePath() + updatedBackground)) {
        root->require<Sprite>("background")->setPicture(updatedBackground);
    }
    panel_ = root->require("progress");
    bar_ = root->require<LoadingBar>("bar");
    trail_ = bar_->add<Particles>("base/res/Barstar.plist");
    tips_ = root->require<Label>("tips");
    tips_->setText({});
    panel_->setVisible(false);
    setPercent(0);
}

void ResUpdateScene::onEnterTransitionFinish() {
    groupIndex_ = 0;
    start();
}

void ResUpdateScene::start() {
    panel_->setVisible(true);
    processGroup();
}

// The trail is a child of the bar, so its position is in the bar's own coordinates: at 25 percent
// of a bar 400 wide it stands at 100, halfway up.
void ResUpdateScene::setPercent(int percent) {
    bar_->setPercent(static_cast<float>(percent));
    bar_->require<Label>("text_tip")->setText(fmt::format("{}%", percent));
    trail_->setPosition(bar_->width() * static_cast<float>(percent) / static_cast<float>(percentScale),
                        bar_->height() / 2);
}

// download() appends the index to this string directly, while applyGroup joins it as a path. Both
// name the same folder only if groupUpdateAside ends with a slash.
std::string ResUpdateScene::stagingFolder() const {
    return files().writablePath() + std::string(groupUpdateAside);
}

void ResUpdateScene::processGroup() {
    auto& groups = app()._updateGroup;
    // An empty group list also ends here as a failure, since index 0 is already past its end.
    if (!groupIndex_ || *groupIndex_ >= groups.size()) {
        fail(tr("download_tip3"));
        return;
    }
    UpdateGroup& group = groups[*groupIndex_];
    if (group.ismd5) {
        compareLists(group);
        return;
    }
    plan_ = planPlainGroup(group.list);
    if (!plan_) {
        fail(tr("download_tip2"));
        return;
    }
    retries_ = retryBudget;
    fileIndex_ = 0;
    download();
}

void ResUpdateScene::compareLists(UpdateGroup& group) {
    if (group.remoteconfig.empty() || group.downurl.empty()) {
        fail(tr("download_tip2"));
        return;
    }
    if (!createDirectories(group.downpath)) {
        fail(tr("download_tip1"));
        return;
    }
    const auto local = readFile(group.localconfig);
    // A local list that is absent or unreadable acts as an empty one: every listed file is then
    // fetched and nothing is removed.
    const Json oldList = (local ? Json::parse(*local) : std::nullopt).value_or(Json())["listdata"];
    run_.renew();
    // The reply comes later, so it finds the group again by index instead of holding a reference
    // across the wait.
    const std::size_t index = *groupIndex_;
    appdf::onHttpJsionTable(group.remoteconfig, "GET", "",
                            whileAlive(run_, [this, index, oldList](const std::optional<Json>& reply,
                                                                    const std::optional<std::string>& text) {
                                UpdateGroup& fetched = app()._updateGroup.at(index);
                                // The text is kept as it came, for finishGroup to store as the
                                // next local list.
                                fetched.config = text.value_or("");
                                const std::string prefix = native::isDebug() ? fetched.downurl + " " : "";
                                if (!reply || !(*reply)["listdata"].isArray()) {
                                    fail(prefix + tr("download_tip2"));
                                    return;
                                }
                                plan_ =
                                    planListedGroup(oldList, (*reply)["listdata"], fetched.downpath, fetched.downurl);
                                if (!plan_) {
                                    fail(prefix + tr("download_tip2"));
                                    return;
                                }
                                retries_ = retryBudget;
                                fileIndex_ = 0;
                                download();
                            }));
}

void ResUpdateScene::download() {
    if (!plan_) {
        fail(tr("download_tip3"));
        return;
    }
    // A plan without downloads arrives here at once. The group is still finished, so that its
    // removals, list and version take effect.
    if (fileIndex_ == plan_->downloads.size()) {
        finishGroup();
        return;
    }
    const auto& file = plan_->downloads[fileIndex_];
    // Aside, in a folder of its own for each place, until the whole group has come.
    const auto aside = stagingFolder() + std::to_string(fileIndex_);
    native::downFileAsync(file.url, file.name, aside,
                          whileAlive(run_, [this](appdf::DownloadCode main, int sub) { onDownload(main, sub); }),
                          file.md5, {.maxBytes = file.size});
}

void ResUpdateScene::onDownload(int main, int sub) {
    if (main == appdf::DOWN_PRO_INFO) {
        // Progress counts files, not bytes, and the extra one keeps the bar short of full: three
        // files show 25, 50 and 75 percent. Each group starts the count anew.
        const auto count = static_cast<double>(plan_->downloads.size() + 1);
        setPercent(static_cast<int>(static_cast<double>(fileIndex_ + 1) / count * percentScale));
        return;
    }
    if (main == appdf::DOWN_COMPELETED) {
        // The budget belongs to a single file: each may be tried four times, the first attempt and
        // three retries.
        retries_ = retryBudget;
        ++fileIndex_;
        download();
        return;
    }
    if (sub == partialTransfer && retries_ > 0) {
        --retries_;
        download();
        return;
    }
    // `file` refers into plan_, which fail() resets, so the message has to be complete before that
    // call.
    const auto& file = plan_->downloads[fileIndex_];
    const auto text = fmt::format("{},main:{} ## sub:{}", tr("download_tip4"), main, sub);
    fail(native::isDebug() ? fmt::format("[{}] {}", file.name, text) : text);
}

void ResUpdateScene::finishGroup() {
    UpdateGroup& group = app()._updateGroup.at(*groupIndex_);
    if (!group.localconfig.empty()) {
        plan_->listFile = group.localconfig;
        plan_->listText = group.config;
    }
    if (!applyGroup(*plan_, stagingFolder())) {
        fail(tr("download_tip1"));
        return;
    }
    removeFolder(stagingFolder());
    // The version is recorded only after the files are in place; a failed group keeps its old
    // version and is not taken for updated.
    if (group.updateversion && group.remoteversion) {
        app().getVersionMgr().setResVersion(*group.remoteversion, group.updatekindid);
    }
    // Files read before the swap may still be cached under the same names.
    files().purgeCache();
    plan_.reset();
    ++*groupIndex_;
    if (*groupIndex_ >= app()._updateGroup.size()) {
        succeed();
    } else {
        processGroup();
    }
}

void ResUpdateScene::succeed() {
    tips_->setText("OK");
    app().enterSceneEx(scenes::ClientScene.name);
}

void ResUpdateScene::fail(const std::string& text) {
    // Renewed before the plan goes, so that a late callback of this run does not reach a plan that
    // is no longer there.
    run_.renew();
    plan_.reset();
    // A change that could not be taken back whole keeps its record, for the next start to try again.
    if (settleMoves(stagingFolder(), files().writablePath())) {
        removeFolder(stagingFolder());
    }
    panel_->setVisible(false);
    setPercent(0);
    tips_->setText({});
    // Confirming fetches the failed group again from its first file; groups finished before it are
    // not repeated. Refusing quits the application.
    auto dialog = add<QueryDialog>(text + "\n" + tr("download_retry"), [this](bool confirmed) {
        if (confirmed) {
            start();
        } else {
            runtime().quit();
        }
    });
    // The scene goes no further without an answer, so a touch beside the dialog must not close it.
    dialog->setCanTouchOutside(false);
}

} // namespace zandrel
