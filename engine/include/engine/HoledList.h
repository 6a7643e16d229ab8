// The bookkeeping the action runner and the scheduler share: a list whose
// removed entries stay in place as holes, so positions hold while a tick or
// a stop walks the list, with each target's live positions indexed. A
// removed entry is first retired (marked, unindexed, its references still
// held); its owner releases the references of the retired entries when no
// walk is under way, and sweeps the holes out once they make half the list,
// so removing entries one by one costs one pass in all. A target's index
// stays, empty, while it has no live entry: most targets run another action
// soon (a zombie's next step), and making its index afresh each time
// costs two allocations. The sweep forgets the empty ones, so the index
// never outgrows the list.
//
// Entry is a struct with a `const Node*`-convertible `target` and a bool
// `removed`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Node;

template <class Entry>
class HoledList {
public:
    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Appends a live entry; returns its position.
    std::size_t add(Entry entry)
    {
        const std::size_t index = entries_.size();
        byTarget_[entry.target].push_back(index);
        entries_.push_back(std::move(entry));
        return index;
    }

    // Marks the entry removed and unindexes it; its references stay held
    // until the owner takes it back with takeRetired.
    void retire(std::size_t index)
    {
        Entry& entry = entries_[index];
        entry.removed = true;
        auto found = byTarget_.find(entry.target);
        std::vector<std::size_t>& positions = found->second;
        positions.erase(std::find(positions.begin(), positions.end(), index));
        retired_.push_back(index);
        ++holes_;
    }

    // The retired entries' positions, in list order; the list forgets them.
    std::vector<std::size_t> takeRetired()
    {
        std::vector<std::size_t> positions;
        positions.swap(retired_);
        std::sort(positions.begin(), positions.end());
        return positions;
    }
    bool hasRetired() const { return !retired_.empty(); }

    // The positions of the target's live entries, in list order, or null.
    const std::vector<std::size_t>* positionsOf(const Node* target) const
    {
        auto found = byTarget_.find(target);
        return found == byTarget_.end() || found->second.empty() ? nullptr : &found->second;
    }

    std::size_t liveCount() const { return entries_.size() - holes_; }

    // Drops the holes once they make half the list; true when it did, and
    // positions changed. Only when nothing walks the list and no retired
    // entry waits for its release.
    bool sweepIfWorthIt()
    {
        if (!retired_.empty() || holes_ * 2 <= entries_.size()) return false;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        holes_ = 0;
        for (auto& [target, positions] : byTarget_) positions.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) byTarget_[entries_[i].target].push_back(i);
        std::erase_if(byTarget_, [](const auto& indexed) { return indexed.second.empty(); });
        return true;
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<const Node*, std::vector<std::size_t>> byTarget_;
    std::vector<std::size_t> retired_;
    std::size_t holes_ = 0;
};

} // namespace engine
