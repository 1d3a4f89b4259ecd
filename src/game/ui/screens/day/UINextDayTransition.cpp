#include "game/ui/screens/day/UINextDayTransition.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "game/core/PlayerController.h"
#include "game/ui/framework/UIController.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

constexpr const char* kHalves[] = {"_night", "_day"};

// Props that follow one condition in both halves.
std::vector<std::pair<std::string, bool>> BothHalves(const std::string& name, bool shown) {
    return {{name + "_night", shown}, {name + "_day", shown}};
}

void Append(std::vector<std::pair<std::string, bool>>& to, std::vector<std::pair<std::string, bool>> more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Calendar page for a shown date: 1 for dates up to 4, 2 to 10, 3 to 15, 4 beyond.
int CalendarPage(int date) {
    if (date <= 4)
        return 1;
    if (date <= 10)
        return 2;
    if (date <= 15)
        return 3;
    return 4;
}

} // namespace

bool IsRedDate(int date) {
    static constexpr int kRed[] = {4, 5, 6, 12, 18, 19};
    return std::find(std::begin(kRed), std::end(kRed), date) != std::end(kRed);
}

bool DatePageShown(int k, int d, bool night) {
    return k == (night ? d - 2 : d - 1);
}

std::vector<std::pair<std::string, bool>> NextDayElementRules(int d, const std::function<bool(int)>& flag) {
    std::vector<std::pair<std::string, bool>> rules;
    Append(rules, BothHalves("postcard", flag(70301)));
    Append(rules, BothHalves("polaroid", flag(70302)));
    Append(rules, BothHalves("spring_couplets", flag(70303)));
    Append(rules, BothHalves("chili01", flag(70306) && !flag(70307)));
    Append(rules, BothHalves("chili02", flag(70305) && !flag(70306)));
    Append(rules, BothHalves("chili03", flag(70304) && !flag(70305)));
    Append(rules, BothHalves("notes", flag(70308)));
    Append(rules, BothHalves("sticker01", flag(70309)));
    Append(rules, BothHalves("sticker02", flag(70310)));
    // The night half shows the date that ended, the day half the new one; both take the
    // month from the new day.
    for (const bool night : {true, false}) {
        const std::string half = kHalves[night ? 0 : 1];
        const int date = night ? d - 1 : d;
        for (int page = 1; page <= 4; ++page)
            rules.emplace_back("calendar0" + std::to_string(page) + half, CalendarPage(date) == page);
        const bool december = d <= 4;
        const bool red = IsRedDate(date);
        rules.emplace_back("month_12" + half, december && !red);
        rules.emplace_back("month_12_R" + half, december && red);
        rules.emplace_back("month_1" + half, !december && !red);
        rules.emplace_back("month_1_R" + half, !december && red);
    }
    rules.emplace_back("cat_night", (d - 1) % 3 == 0);
    rules.emplace_back("cat_day", d % 2 == 1);
    Append(rules, BothHalves("cup", (d - 1) % 3 != 0));
    Append(rules, BothHalves("laptop", (d - 1) % 3 != 1));
    Append(rules, BothHalves("chair", (d - 1) % 5 != 2));
    return rules;
}

const std::vector<std::string>& UINextDayTransition::ElementNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, shown] : NextDayElementRules(1, [](int) { return false; }))
            out.push_back(name);
        return out;
    }();
    return names;
}

namespace {
const engine::FieldTable<UINextDayTransition> kUINextDayTransitionFields = {
    {"DayImage", &UINextDayTransition::DayImage},
    {"NightImage", &UINextDayTransition::NightImage},
    {"date_night", &UINextDayTransition::date_night},
    {"date_day", &UINextDayTransition::date_day},
};
} // namespace

void UINextDayTransition::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    for (const std::string& name : ElementNames())
        properties.Field(name, Elements[name]);
    kUINextDayTransitionFields.Bind(properties, *this);
}

void UINextDayTransition::ShowAfterDay(FlagMap endedDayFlags) {
    m_EndedDayFlags = std::move(endedDayFlags);
    Show();
}

void UINextDayTransition::Show() {
    AnimationTimer = 0;
    const PlayerController* story = PlayerController::Active();
    const int d = story ? story->gameData.StroyDay : 1;
    const std::optional<FlagMap> ended = std::exchange(m_EndedDayFlags, std::nullopt);
    const auto flag = [story, &ended](int id) {
        if (ended) {
            const bool* value = ended->Find(id);
            return value && *value;
        }
        return story && story->GetFlag(id);
    };
    for (const auto& [name, shown] : NextDayElementRules(d, flag))
        if (auto found = Elements.find(name); found != Elements.end())
            if (engine::Object* element = found->second.Get())
                element->SetActive(shown);
    for (const bool night : {true, false})
        if (engine::Object* dates = (night ? date_night : date_day).Get()) {
            for (std::size_t k = 0; k < dates->ChildCount(); ++k)
                dates->Child(k)->SetActive(DatePageShown(int(k), d, night));
        }
    UIControllerBasic::Show();
}

void UINextDayTransition::OnUpdate(float deltaTime) {
    AnimationTimer += deltaTime;
    GetObject().SetAsLastSibling();
}

void UINextDayTransition::OnClick() {
    if (AnimationTimer > kTapDelay)
        Close();
}

void UINextDayTransition::Close() {
    UIControllerBasic::Close();
    if (UIControllerBasic* newsfeed = Controller().GetController(UITAG::Newsfeed))
        newsfeed->Show();
}

} // namespace game
