#pragma once

#include "engine/backend/Painter.h"
#include "engine/scene/Hash.h"

#include <cstddef>
#include <vector>

namespace zandrel {

/// What is kept of each drawing in each pose, by its drawing's key and the pose, in one flat array probed in line: a
/// lookup reads one or two cache lines, where a table of nodes reads its bucket, then a node for each entry it passes.
/// Of several entries of one drawing in one pose, the last added comes first.
template <typename T>
class PoseIndex {
public:
    /// Nothing where none is kept.
    [[nodiscard]] T* find(std::size_t key, const Pose& pose) const {
        if (count_ == 0) {
            return nullptr;
        }
        for (std::size_t at = home(key, pose);; at = next(at)) {
            const Slot& slot = slots_[at];
            if (!slot.value) {
                return nullptr;
            }
            if (slot.key == key && slot.pose == pose) {
                return slot.value;
            }
        }
    }

    void insert(std::size_t key, const Pose& pose, T* value) {
        if ((count_ + 1) * 2 > slots_.size()) {
            grow();
        }
        place({key, pose, value}, true);
        ++count_;
    }

    /// Takes that entry away, if it is there.
    void erase(std::size_t key, const Pose& pose, const T* value) {
        if (count_ == 0) {
            return;
        }
        std::size_t hole = home(key, pose);
        for (; slots_[hole].value != value; hole = next(hole)) {
            if (!slots_[hole].value) {
                return;
            }
        }
        // Those after it in its run move back into the hole where their probe passes it, in their order, so that
        // every entry stays where a probe from its home reaches it before any gap.
        for (std::size_t at = next(hole); slots_[at].value; at = next(at)) {
            const std::size_t wanted = home(slots_[at].key, slots_[at].pose);
            const bool passesHole = hole <= at ? (wanted <= hole || wanted > at) : (wanted <= hole && wanted > at);
            if (passesHole) {
                slots_[hole] = slots_[at];
                hole = at;
            }
        }
        slots_[hole] = {};
        --count_;
    }

    void clear() {
        slots_.clear();
        count_ = 0;
    }

    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] std::size_t capacity() const { return slots_.size(); }

private:
    struct Slot {
        std::size_t key = 0;
        Pose pose;
        T* value = nullptr;
    };

    [[nodiscard]] std::size_t home(std::size_t key, const Pose& pose) const {
        return Hash()(key, pose.scale.x, pose.scale.y, pose.degrees).value() & (slots_.size() - 1);
    }
    [[nodiscard]] std::size_t next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }

    /// Where `newest`, an entry added comes before those of its drawing and pose: each of them moves one place on.
    void place(Slot entry, bool newest) {
        for (std::size_t at = home(entry.key, entry.pose);; at = next(at)) {
            Slot& slot = slots_[at];
            if (!slot.value) {
                slot = entry;
                return;
            }
            if (newest && slot.key == entry.key && slot.pose == entry.pose) {
                std::swap(slot, entry);
            }
        }
    }

    void grow() {
        constexpr std::size_t leastSlots = 16;
        std::vector<Slot> old(std::max(leastSlots, slots_.size() * 2));
        old.swap(slots_);
        if (old.empty()) {
            return;
        }
        // From a gap on, each run is met whole and in its order, so that entries of one drawing and pose keep theirs.
        std::size_t start = 0;
        while (old[start].value) {
            ++start;
        }
        for (std::size_t step = 0; step < old.size(); ++step) {
            if (const Slot& slot = old[(start + step) & (old.size() - 1)]; slot.value) {
                place(slot, false);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace zandrel
