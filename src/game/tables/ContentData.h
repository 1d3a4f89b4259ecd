// A row of the localization table ("LocalizationText"): one text id with its text in
// traditional Chinese and in English.
#pragma once

#include "game/base/Enums.h"
#include "game/tables/BaseTable.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A row's texts by system language, in the order they were added. Small and flat: a loaded row
// has exactly two entries, a row with an absent first cell none.
class LanguageTexts {
public:
    using Entry = std::pair<SystemLanguage, std::optional<std::string>>;

    void Add(SystemLanguage language, std::optional<std::string> text) {
        m_Entries.emplace_back(language, std::move(text));
    }
    // The entry's text (absent when its cell was), or nullptr when the row has no entry for
    // the language.
    const std::optional<std::string>* Find(SystemLanguage language) const {
        for (const Entry& entry : m_Entries)
            if (entry.first == language)
                return &entry.second;
        return nullptr;
    }
    std::size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
};

class ContentData : public BaseTable {
public:
    LoadStatus LoadTable(const CsvGrid& grid, int row) override;

    // Column 1 under ChineseTraditional (41), then column 2 under English (10).
    LanguageTexts textDic;
};

} // namespace game
