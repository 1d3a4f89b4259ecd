// A loaded content table: a dictionary from row id to row record that iterates in file order
// (the order in which each id was first stored). Rows never change after loading.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class Row> class Table {
public:
    using const_iterator = typename std::vector<Row>::const_iterator;

    // The row with this id, or nullptr.
    const Row* Find(std::int32_t id) const {
        auto found = m_Index.find(id);
        return found == m_Index.end() ? nullptr : &m_Rows[found->second];
    }
    bool Contains(std::int32_t id) const { return m_Index.contains(id); }
    std::size_t Size() const { return m_Rows.size(); }
    bool Empty() const { return m_Rows.empty(); }

    const_iterator begin() const { return m_Rows.begin(); }
    const_iterator end() const { return m_Rows.end(); }

    // Adds the row under its Id, or replaces the row already stored under that id in its place.
    void Store(Row row) {
        auto [slot, added] = m_Index.try_emplace(row.Id, m_Rows.size());
        if (added)
            m_Rows.push_back(std::move(row));
        else
            m_Rows[slot->second] = std::move(row);
    }
    void Reserve(std::size_t rows) {
        m_Rows.reserve(rows);
        m_Index.reserve(rows);
    }

private:
    std::vector<Row> m_Rows;
    std::unordered_map<std::int32_t, std::size_t> m_Index;
};

} // namespace game
