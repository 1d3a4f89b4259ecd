#include "game/text/TextAdjustment.h"

#include <array>
#include <utility>

namespace game {

const std::map<int, ParamTank>& ParamSave::GetData() {
    DataDic.clear();
    for (const ParamTank& tank : DataList)
        DataDic[tank.LanguageID] = tank;
    return DataDic;
}

void ParamSave::SaveData(const std::map<int, ParamTank>& source) {
    DataList.clear();
    for (int key = 0; key < static_cast<int>(source.size()); ++key) {
        const auto found = source.find(key);
        DataList.push_back(found != source.end() ? found->second : ParamTank{});
    }
}

LanguageOptionType TextAdjustment::TranslateSystemToCustom(int code) {
    // System language codes of the options, in the order the walk visits them.
    static constexpr std::array<std::pair<int, LanguageOptionType>, 9> kCodes{{
        {6, LanguageOptionType::Chinese},
        {10, LanguageOptionType::English},
        {40, LanguageOptionType::ChineseSimplified},
        {22, LanguageOptionType::Japanese},
        {23, LanguageOptionType::Korean},
        {15, LanguageOptionType::German},
        {14, LanguageOptionType::French},
        {30, LanguageOptionType::Russian},
        {34, LanguageOptionType::Spanish},
    }};
    // The walk keeps the last candidate when nothing matches, so an unknown code (traditional
    // Chinese, 41, among them) ends on Spanish.
    LanguageOptionType candidate = LanguageOptionType::Chinese;
    for (const auto& [systemCode, option] : kCodes) {
        candidate = option;
        if (systemCode == code)
            break;
    }
    return candidate;
}

TextAdjustmentResult TextAdjustment::Apply(int languageCode, bool usesBestFit,
                                           const std::function<std::string(int)>& lookup) {
    TextAdjustmentResult result;
    CurrentLanguage = languageCode;
    data = m_saver.GetData();
    const int option = static_cast<int>(TranslateSystemToCustom(CurrentLanguage));
    if (m_saver.TextID != 0 && lookup)
        result.Text = lookup(m_saver.TextID);
    const auto entry = data.find(option);
    if (!usesBestFit || entry == data.end())
        return result;
    if (entry->second.MinSize > 0)
        result.MinSize = entry->second.MinSize;
    if (entry->second.MaxSize > 0)
        result.MaxSize = entry->second.MaxSize;
    return result;
}

} // namespace game
