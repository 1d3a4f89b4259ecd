// Per-language text sizing: a label's localized text by TID and its best-fit size range for
// the current language. The size lists come with the screen templates; the text comes from the
// table registry. The component sits on the label and applies both whenever the label is enabled.
#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class LanguageOptionType : int {
    Chinese = 0,
    English = 1,
    ChineseSimplified = 2,
    Japanese = 3,
    Korean = 4,
    German = 5,
    French = 6,
    Russian = 7,
    Spanish = 8,
};

// One language's best-fit range; 0 or less leaves the label's own value.
struct ParamTank {
    int LanguageID = 0;
    int MinSize = 0;
    int MaxSize = 0;
};

struct ParamSave {
    std::vector<ParamTank> DataList;
    int TextID = 0;
    std::map<int, ParamTank> DataDic;

    // Rebuilds DataDic from DataList; a later entry for the same language replaces an earlier one.
    const std::map<int, ParamTank>& GetData();
    // Refills DataList with copies of data's entries for the keys 0, 1, ... count - 1.
    void SaveData(const std::map<int, ParamTank>& data);
};

// What applying the component does to its label.
struct TextAdjustmentResult {
    std::optional<std::string> Text; // set when the label has a TID
    std::optional<int> MinSize;      // best-fit minimum to set
    std::optional<int> MaxSize;      // best-fit maximum to set
};

class TextAdjustment : public engine::Component {
public:
    // Stored with the template; no run-time rule reads it.
    LanguageOptionType Language = LanguageOptionType::Chinese;
    ParamSave m_saver;
    std::map<int, ParamTank> data;
    int CurrentLanguage = 0;

    // The language option whose system code matches; the walk ends on Spanish when none does.
    static LanguageOptionType TranslateSystemToCustom(int code);

    // The steps run when the label is enabled and on ReEnable: languageCode is the game state's
    // language, usesBestFit whether the label sizes itself, lookup the localized text of a TID.
    TextAdjustmentResult Apply(int languageCode, bool usesBestFit,
                               const std::function<std::string(int)>& lookup);

    // Applies again to the label (the settings screen calls it after a language switch).
    void ReEnable();
    // "Language", "TextID" and "DataList": [[LanguageID, MinSize, MaxSize], ...].
    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnEnable() override { ReEnable(); }
};

} // namespace game
