/*
 * Converts the cells of one grid line into typed values for the row loaders. The functions in cell
 * turn a single text into a value or nothing; the CellReader methods fetch a cell, convert it and
 * store the result. A cell that cannot be converted goes through Fail into m_Error, and from then
 * on the reads return false without touching their output, so a loader needs to look only at
 * Status when it is done.
 */
#include "game/tables/CellReader.h"

#include "engine/core/ParseInteger.h"

#include <cstdio>

namespace game {

namespace cell {

namespace {
bool IsWhiteSpace(char c) {
    // The range from '\t' to '\r' is codes 9 to 13, which takes in the line feed, vertical tab and
    // form feed between them.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// word must be given in lower case, since only the letters of text are folded.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// The value of the digits text[at, at + count), or -1 if any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
} // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return engine::ParseInteger<std::int32_t>(Trim(text));
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

std::optional<PostTime> ParseDate(std::string_view text) {
    // The two accepted lengths, 10 and 16, make every fixed index below valid. No trimming happens
    // here, so a surrounding space is refused.
    if (text.size() != 10 && text.size() != 16)
        return std::nullopt;
    if (text[4] != '/' || text[7] != '/')
        return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    // Digits gives -1 for a non-digit. The year test refuses that and year 0 together, while a
    // month or day of 0 is left to ymd.ok(), which also refuses dates such as 2023/02/29.
    if (year < 1 || month < 0 || day < 0)
        return std::nullopt;
    const date::year_month_day ymd{date::year(year), date::month(unsigned(month)), date::day(unsigned(day))};
    if (!ymd.ok())
        return std::nullopt;
    int hours = 0, minutes = 0;
    if (text.size() == 16) {
        if (text[10] != ' ' || text[13] != ':')
            return std::nullopt;
        hours = Digits(text, 11, 2);
        minutes = Digits(text, 14, 2);
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
            return std::nullopt;
    }
    return PostTime(date::local_days(ymd)) + std::chrono::hours(hours) + std::chrono::minutes(minutes);
}

std::string FormatDate(PostTime time) {
    // floor rounds towards the earlier day, so minutes stays within 0 to 1439 even for dates
    // before 1970. A time of 13:05 is 785 minutes, printed as 785 / 60 = 13 and 785 % 60 = 5.
    const auto day = date::floor<date::days>(time);
    const date::year_month_day ymd(day);
    const auto minutes = (time - day).count();
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(minutes / 60), int(minutes % 60));
    return text;
}

} // namespace cell

bool CellReader::Fail(int column, std::optional<std::string_view> text, std::string expected,
                      std::string problem) {
    // A later fault never replaces the first one, so Status names the cell where reading stopped.
    if (!m_Error) {
        CellError error;
        error.Column = column;
        if (text)
            error.Text = std::string(*text);
        error.Expected = std::move(expected);
        error.Problem = std::move(problem);
        m_Error = std::move(error);
    }
    return false;
}

bool CellReader::Int(int column, std::int32_t& out) {
    if (Failed())
        return false;
    auto text = m_Grid.Cell(column, m_Line);
    if (text) {
        if (auto value = cell::ParseInt32(*text)) {
            out = *value;
            return true;
        }
    }
    return Fail(column, text, "a 32-bit integer");
}

bool CellReader::OptionalInt(int column, std::int32_t& out) {
    if (Failed())
        return false;
    auto text = m_Grid.Cell(column, m_Line);
    if (!text || text->empty())
        return true;
    // A cell holding only spaces is not empty, so it is converted here instead of being skipped.
    return Int(column, out);
}

bool CellReader::Bool(int column, bool& out) {
    if (Failed())
        return false;
    auto text = m_Grid.Cell(column, m_Line);
    if (text) {
        if (auto value = cell::ParseBool(*text)) {
            out = *value;
            return true;
        }
    }
    return Fail(column, text, "True or False");
}

bool CellReader::Date(int column, PostTime& out) {
    if (Failed())
        return false;
    auto text = m_Grid.Cell(column, m_Line);
    if (text) {
        if (auto value = cell::ParseDate(*text)) {
            out = *value;
            return true;
        }
    }
    return Fail(column, text, "a date");
}

bool CellReader::Text(int column, std::optional<std::string>& out) {
    if (Failed())
        return false;
    // An absent cell clears out, while an empty cell stores an empty string; neither is a fault.
    if (auto text = m_Grid.Cell(column, m_Line))
        out = std::string(*text);
    else
        out.reset();
    return true;
}

// Values are appended to out without clearing it, and those kept before a failing cell stay there.
bool CellReader::IdList(int firstColumn, IdListRule rule, std::vector<std::int32_t>& out) {
    for (int column = firstColumn; column < firstColumn + 3; ++column) {
        if (Failed())
            return false;
        auto text = m_Grid.Cell(column, m_Line);
        // Under AllCellsPositiveKept an absent cell is not skipped, so Int records it as a fault.
        if (rule != IdListRule::AllCellsPositiveKept && (!text || text->empty()))
            continue;
        std::int32_t value = 0;
        if (!Int(column, value))
            return false;
        // Cells 5, 0 and -2 give 5 under AllCellsPositiveKept, 5 and -2 under SkipEmptyDropZero,
        // and all three under SkipEmptyKeepAll.
        const bool keep = rule == IdListRule::AllCellsPositiveKept ? value >= 1
                          : rule == IdListRule::SkipEmptyDropZero  ? value != 0
                                                                   : true;
        if (keep)
            out.push_back(value);
    }
    return true;
}

} // namespace game
