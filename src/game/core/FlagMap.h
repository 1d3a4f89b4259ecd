// The flags of a play-through: a map from flag id to bool that keeps insertion order (the save
// writes its entries in that order) and finds a flag in constant time (every trigger condition
// asks for one).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

class FlagMap {
public:
    using Entry = std::pair<int32_t, bool>;
    using const_iterator = std::vector<Entry>::const_iterator;

    const bool* Find(int32_t id) const {
        const auto found = m_Index.find(id);
        return found == m_Index.end() ? nullptr : &m_Entries[found->second].second;
    }
    bool Contains(int32_t id) const { return m_Index.contains(id); }
    // False when the key is already there (the map is left unchanged).
    bool Add(int32_t id, bool value) {
        const auto [slot, added] = m_Index.try_emplace(id, m_Entries.size());
        if (added)
            m_Entries.emplace_back(id, value);
        return added;
    }
    std::size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    void Clear() {
        m_Entries.clear();
        m_Index.clear();
    }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }

    bool operator==(const FlagMap& other) const { return m_Entries == other.m_Entries; }

private:
    std::vector<Entry> m_Entries;
    std::unordered_map<int32_t, std::size_t> m_Index;
};

} // namespace game
