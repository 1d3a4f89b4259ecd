/*
 * Chooses a label's localized text and best-fit size limits for the current language. Configure
 * loads the text id and the size list from the template; ReEnable then passes the game's language
 * to Apply, which only works out what should change, and writes the values that were set to the
 * label. Sizes are keyed by language option, so the system language code is translated before the
 * lookup.
 */
#include "game/text/TextAdjustment.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace game {

// The returned reference is to DataDic itself, which the next call clears and refills.
const std::map<int, ParamTank>& ParamSave::GetData() {
    DataDic.clear();
    for (const ParamTank& tank : DataList)
        DataDic[tank.LanguageID] = tank;
    return DataDic;
}

void ParamSave::SaveData(const std::map<int, ParamTank>& source) {
    DataList.clear();
    // The walk covers keys 0 to size - 1, so the keys must run from 0 without gaps for every entry
    // to be copied.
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
    // Code 22 passes 6, 10 and 40 and stops at Japanese.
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
    // Rebuilt on each call, so entries added to DataList since the last one take effect.
    data = m_saver.GetData();
    const int option = static_cast<int>(TranslateSystemToCustom(CurrentLanguage));
    // A text id of 0 means the label has no localized text, and Text stays unset.
    if (m_saver.TextID != 0 && lookup)
        result.Text = lookup(m_saver.TextID);
    // The key is the option's number, not the system code: code 10 translates to English and looks
    // up entry 1.
    const auto entry = data.find(option);
    if (!usesBestFit || entry == data.end())
        return result;
    // The two limits are independent: an entry with MinSize 0 and MaxSize 40 changes only the
    // maximum.
    if (entry->second.MinSize > 0)
        result.MinSize = entry->second.MinSize;
    if (entry->second.MaxSize > 0)
        result.MaxSize = entry->second.MaxSize;
    return result;
}

void TextAdjustment::ReEnable() {
    engine::Text* label = GetObject().GetComponent<engine::Text>();
    const PlayerController* story = PlayerController::Active();
    if (!label || !story)
        return;
    const TableController& tables = story->Tables();
    // Apply uses the lookup only during the call and does not keep it, so capturing the tables by
    // reference is enough.
    const TextAdjustmentResult result = Apply(story->gameData.Language, label->BestFit(),
                                              [&tables](int id) { return tables.GetLocaliztionText(id); });
    if (result.Text)
        label->SetText(*result.Text);
    if (result.MinSize)
        label->SetBestFitMinSize(*result.MinSize);
    if (result.MaxSize)
        label->SetBestFitMaxSize(*result.MaxSize);
}

void TextAdjustment::Configure(engine::TemplateProperties& properties) {
    int language = static_cast<int>(Language);
    if (properties.Read("Language", language))
        Language = static_cast<LanguageOptionType>(language);
    properties.Read("TextID", m_saver.TextID);
    if (const nlohmann::json* list = properties.Raw("DataList")) {
        for (const nlohmann::json& entry : *list) {
            if (!entry.is_array() || entry.size() != 3 || !entry[0].is_number_integer() ||
                !entry[1].is_number_integer() || !entry[2].is_number_integer()) {
                // One malformed entry ends the reading; the entries before it have already been
                // added and stay.
                properties.Fail("DataList", "expected [[LanguageID, MinSize, MaxSize], ...]");
                return;
            }
            // Entries are appended without clearing the list, so configuring twice keeps both
            // sets, and GetData lets the later entry win for a language listed twice.
            m_saver.DataList.push_back({entry[0].get<int>(), entry[1].get<int>(), entry[2].get<int>()});
        }
    }
}

} // namespace game
