/*
 * Turns effect names, emote numbers and card types into animations under a node of the caller.
 * Skeleton effects pass through createSpine, which plays a detached node again or has build make
 * one. Each node built is listed in armatures_, which lookup, removal and clearing share; entries
 * whose node has ended are dropped before the list is used. Frame and sprite emotes stay out of
 * that list: they run on a sprite that removes itself.
 */
#include "ui/AnimationMgr.h"

#include "engine/io/Files.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Stage.h"
#include "foundation/Text.h"
#include "presentation/Sounds.h"

#include <array>

namespace zandrel {
namespace {

constexpr const char* usualAnimation = "anime_def";
constexpr int tagOffset = 4000;
constexpr float usualX = 667;

// Skeletal emotes go through createSpine; the other two run on a temporary sprite, with a series
// of frames or with one moving picture.
enum class EmoteKind { Skeletal, Frames, Sprite };

struct Emote {
    std::string_view name;
    EmoteKind kind = EmoteKind::Skeletal;
    bool fillsScreen = false;
};

// The place in the list is the emote's number less one, so 3 plays "boom"; inserting or reordering
// changes what callers' numbers mean. The name also forms the paths of the skeleton or sheet and
// of the sound.
constexpr std::array<Emote, 12> emotes{{
    {"paocha"},
    {"dagu"},
    {"boom", EmoteKind::Frames},
    {"shoe", EmoteKind::Sprite},
    {"water", EmoteKind::Frames},
    {"heshan"},
    {"shangxiang"},
    {"caisheng"},
    {"dajidali"},
    {"fudai"},
    {"qingcaisheng", EmoteKind::Skeletal, true},
    {"quifou", EmoteKind::Skeletal, true},
}};

// Frames are numbered from 1 up to the count. The table is searched by name, apart from the list
// of emotes, so it may hold names that have no emote number.
constexpr std::array<std::pair<std::string_view, int>, 9> emoteFrameCounts{{{"bianpao", 41},
                                                                            {"congratulate", 61},
                                                                            {"paocha", 41},
                                                                            {"dagu", 37},
                                                                            {"boom", 17},
                                                                            {"chiken", 19},
                                                                            {"rose", 20},
                                                                            {"tomato", 18},
                                                                            {"water", 18}}};

struct CardEffect {
    const char* bones;
    const char* animation;
};

// Returns nothing for a card type without an effect. Type 5 depends on its length: five cards play
// "shunzi", six or more "big_shunzi".
std::optional<CardEffect> cardEffect(const CardTypeInfo& info) {
    constexpr int longStraight = 6;
    constexpr int rocket = 2;
    switch (info.cardType) {
    case 5: return info.cardLen >= longStraight ? CardEffect{"big_shunzi", "chuan"} : CardEffect{"shunzi", "shunzi"};
    case 6:
    case 7: return CardEffect{"liandui", "liandui"};
    case 8:
    case 15: return CardEffect{"plain", "action"};
    case 9: return CardEffect{"3d1", "3d1"};
    case 10: return CardEffect{"3d2", "3d2"};
    case 11: return CardEffect{"4d1", "4d1"};
    case 12: return CardEffect{"4d2", "4d2"};
    case 13: return CardEffect{"4d3", "4d3"};
    case 14:
        if (info.cardLen == rocket) {
            return CardEffect{"boom", "huojian"};
        }
        // One skeleton serves each seat with its own animation: view 2 plays "bomb2", view 4
        // "bomb3" and the others "bomb1".
        return CardEffect{"boom", info.viewId == 2 ? "bomb2" : info.viewId == 4 ? "bomb3" : "bomb1"};
    case 16: return CardEffect{"fire", "action"};
    default: return std::nullopt;
    }
}

std::string sharedSkeletonFile(std::string_view name) {
    return fmt::format("public/anime/{}_ske.json", name);
}

std::vector<PicturePtr> framesOf(std::string_view sheet, std::string_view format, int first, int last) {
    const auto frame = [format](int number) {
        return pictures().frame(ExternalFun::replaceAll(std::string(format), "%d", std::to_string(number)));
    };
    // Frame 1 stands for the whole sheet, whatever `first` is: if it is known, the sheet is not
    // loaded again.
    if (!frame(1)) {
        pictures().loadSheet(sheet);
    }
    std::vector<PicturePtr> frames;
    for (int number = first; number <= last; ++number) {
        // A missing frame is skipped, so the result can be shorter than the range asked for, or
        // empty.
        if (auto picture = frame(number)) {
            frames.push_back(std::move(picture));
        }
    }
    return frames;
}

} // namespace

void AnimationMgr::createSpineAnime(const std::string& name, Node& parent, Repeat repeat, std::optional<Vec2> position,
                                    float scale) {
    createSpine({sharedSkeletonFile(name), usualAnimation, name, position, repeat, scale}, parent);
}

void AnimationMgr::createSpine(const SpineRequest& request, Node& parent) {
    dropRemoved();
    // Only a request without a repeat may reuse a node. Whether a node removes itself after a
    // round is settled once, in build, so an explicit repeat needs a new one.
    auto node = request.repeat ? nullptr : findDetached(request.name);
    if (!node) {
        node = build(request);
    }
    if (!node) {
        return;
    }
    node->play(request.animation, request.repeat.value_or(1));
    node->setPosition(request.position.value_or(Vec2{usualX, stage().visibleSize().height / 2}));
    if (request.tag) {
        node->setTag(*request.tag + tagOffset);
    }
    parent.addChild(node);
}

std::shared_ptr<Skeleton> AnimationMgr::findDetached(std::string_view name) const {
    // A node that still has a parent is in use and is passed over, which lets the same effect run
    // in two places at once.
    const auto found = std::ranges::find_if(
        armatures_, [name](const Armature& each) { return each.dataName == name && !each.node->parent(); });
    return found == armatures_.end() ? nullptr : found->node;
}

std::shared_ptr<Skeleton> AnimationMgr::build(const SpineRequest& request) {
    const auto node =
        files().exists(request.skeletonFile) ? create<Skeleton>(request.skeletonFile, request.scale) : nullptr;
    if (!node || !node->isLoaded()) {
        log::warn("no effect {}", request.skeletonFile);
        return nullptr;
    }
    // The scale becomes part of the name, so differently scaled nodes are told apart:
    // "magic_bones_quifou" at 0.3 is listed as "magic_bones_quifou3".
    const auto dataName = request.scale == 1 ? request.name : fmt::format("{}{:g}", request.name, request.scale * 10);
    node->setName(dataName);
    if (request.repeat.value_or(1) > 0) {
        // The handler holds a plain pointer because the node owns the connection; a shared pointer
        // in it would make the node keep itself alive.
        node->own(node->onEvent.connect([skeleton = node.get()](SkeletonEvent event, const std::string&) {
            if (event == SkeletonEvent::Complete) {
                skeleton->removeFromParent();
            }
        }));
    }
    armatures_.push_back({node, dataName});
    return node;
}

void AnimationMgr::dropRemoved() {
    // Tests the lifetime and not the parent: a node that is merely detached stays listed for
    // findDetached.
    std::erase_if(armatures_, [](const Armature& each) { return !each.node->lifetime().isAlive(); });
}

void AnimationMgr::removeSpineAnime(std::string_view dataName) {
    dropRemoved();
    if (const auto found = std::ranges::find(armatures_, dataName, &Armature::dataName); found != armatures_.end()) {
        // This copy keeps the node alive between leaving the list and leaving its parent.
        const auto node = found->node;
        armatures_.erase(found);
        node->removeFromParent();
    }
}

void AnimationMgr::clearMemory(bool all) {
    dropRemoved();
    // The list is emptied first and the survivors are pushed back, since pushing into the vector
    // being walked would invalidate the loop.
    for (auto& armature : std::exchange(armatures_, {})) {
        // Without `all`, an effect that is still playing survives unless its name starts with
        // "magic_", so "magic_bones_fudai" goes even in mid-play.
        if (all || !armature.node->isPlaying() || armature.dataName.starts_with("magic_")) {
            armature.node->removeFromParent();
        } else {
            armatures_.push_back(std::move(armature));
        }
    }
    if (all) {
        pictures().forgetAll();
    }
}

void AnimationMgr::createMagicSpine(int index, Node& parent, Repeat repeat) {
    constexpr float previewScale = 0.3F;
    // A number out of range plays neither animation nor sound.
    if (index < 1 || index > std::ssize(emotes)) {
        return;
    }
    const auto& emote = emotes[static_cast<std::size_t>(index - 1)];
    if (emote.kind == EmoteKind::Skeletal) {
        const auto name = fmt::format("magic_bones_{}", emote.name);
        // Emotes 11 and 12 are centred by the size of the screen when no repeat is given; looping
        // for ever they shrink to 0.3 and are centred in the parent. The others are centred in the
        // parent at full size.
        createSpine({.skeletonFile = fmt::format("spine/magic_bones/{}_ske.json", name),
                     .animation = usualAnimation,
                     .name = name,
                     .position = (emote.fillsScreen && !repeat ? stage().visibleSize() : parent.size()).center(),
                     .repeat = repeat,
                     .scale = emote.fillsScreen && repeat == Skeleton::forever ? previewScale : 1,
                     .tag = index},
                    parent);
    } else {
        runMagicAnime(index, parent);
    }
    ExternalFun::playSoundEffect(fmt::format("sound/magic/{}.mp3", emote.name));
}

void AnimationMgr::runMagicAnime(int index, Node& parent) {
    const auto& emote = emotes.at(static_cast<std::size_t>(index - 1));
    auto* sprite = parent.add<Sprite>();
    sprite->setName("magic_node");
    sprite->setPosition(parent.size().center());
    const auto action = emote.kind == EmoteKind::Frames ? createMagicAnime(emote.name) : runOnlySpriteAnime(*sprite);
    // The removal runs after the action, so the action must come to an end; a looping one would
    // leave the sprite there for good.
    sprite->runAction(act::sequence({action, act::removeSelf()}));
}

Action AnimationMgr::createMagicAnime(std::string_view name) {
    constexpr int mostSlowFrames = 20;
    const auto known = std::ranges::find(emoteFrameCounts, name, &std::pair<std::string_view, int>::first);
    if (known == emoteFrameCounts.end()) {
        // An unknown name gives an action that ends at once, so the sprite of runMagicAnime is
        // still removed.
        return act::delay(0);
    }
    const int count = known->second;
    return act::animate(
        framesOf(fmt::format("anime/magic/anime_{}.plist", name), fmt::format("anime_{}_%d.png", name), 1, count),
        count > mostSlowFrames ? 0.03 : 0.1);
}

Action AnimationMgr::runOnlySpriteAnime(Sprite& sprite) {
    sprite.setPicture("magic/magic_icon_4.png");
    sprite.setScale(0.4F);
    return act::moveBy(2, {0, -35});
}

Action AnimationMgr::createAnime(std::string_view sheet, std::string_view format, int first, int last,
                                 double secondsPerFrame) {
    return act::animate(framesOf(sheet, format, first, last), secondsPerFrame, true);
}

void AnimationMgr::createSpecialCardTypeSpine(const CardTypeInfo& info, Node& parent, std::optional<Vec2> position) {
    if (const auto effect = cardEffect(info)) {
        // The bones "3d1" lead to "public/anime/anime_bones_3d1_ske.json". No repeat is given, so
        // the effect goes after one round.
        const auto name = fmt::format("anime_bones_{}", effect->bones);
        createSpine({sharedSkeletonFile(name), effect->animation, name, position}, parent);
    }
}

} // namespace zandrel
