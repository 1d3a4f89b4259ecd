// Reads typed values from the cells of one grid line for a row loader: integers, true/false
// words, enumeration names, post dates, texts and id lists. The first cell that fails its
// conversion is remembered and every later read does nothing, so a loader simply reads its
// columns in order and returns Status().
#pragma once

#include "game/base/Enums.h"
#include "game/tables/CsvGrid.h"
#include "game/tables/TableError.h"

#include <chrono>
#include <cstdint>
#include <date/date.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A post's time stamp: a calendar date and time of day to the minute, with no time zone.
using PostTime = date::local_time<std::chrono::minutes>;

// The pure conversions, one cell text each.
namespace cell {
// A 32-bit signed decimal integer: optional sign, surrounding white space (space, tab, line
// feed, vertical tab, form feed, carriage return); nothing else.
std::optional<std::int32_t> ParseInt32(std::string_view text);
// True or False in any letter case, surrounding white space allowed.
std::optional<bool> ParseBool(std::string_view text);
// Exactly "yyyy/MM/dd HH:mm" or "yyyy/MM/dd" (midnight), a real calendar date from year 1 to
// 9999. Independent of the device's language and region.
std::optional<PostTime> ParseDate(std::string_view text);
// "yyyy/MM/dd HH:mm", the form ParseDate reads.
std::string FormatDate(PostTime time);
} // namespace cell

// How the three cells of an id list are read.
enum class IdListRule {
    // Every cell must be an integer; values of 1 or more are kept.
    AllCellsPositiveKept,
    // Absent or empty cells are left out; the others must be integers and are kept unless 0.
    SkipEmptyDropZero,
    // Absent or empty cells are left out; the others must be integers and are all kept.
    SkipEmptyKeepAll,
};

class CellReader {
public:
    CellReader(const CsvGrid& grid, int line) : m_Grid(grid), m_Line(line) {}

    bool IsAbsent(int column) const { return m_Grid.IsAbsent(column, m_Line); }

    bool Int(int column, std::int32_t& out);
    // An integer cell where an absent or empty cell leaves out unchanged.
    bool OptionalInt(int column, std::int32_t& out);
    bool Bool(int column, bool& out);
    bool Date(int column, PostTime& out);
    bool Text(int column, std::optional<std::string>& out);
    bool IdList(int firstColumn, IdListRule rule, std::vector<std::int32_t>& out);

    // A member name (letter case significant) or the member's value as an integer cell.
    template <class E> bool Enum(int column, E& out) {
        if (Failed())
            return false;
        auto text = m_Grid.Cell(column, m_Line);
        if (text) {
            if (auto named = EnumFromName<E>(*text)) {
                out = *named;
                return true;
            }
            if (auto number = cell::ParseInt32(*text)) {
                if (auto valued = EnumFromValue<E>(*number)) {
                    out = *valued;
                    return true;
                }
            }
        }
        return Fail(column, text, "a member of " + std::string(EnumNames<E>::TypeName));
    }

    bool Failed() const { return m_Error.has_value(); }
    // Records a fault of the cell in column; always false.
    bool Fail(int column, std::optional<std::string_view> text, std::string expected,
              std::string problem = {});
    // The first fault, or nothing when every read succeeded.
    LoadStatus Status() const { return m_Error ? LoadStatus(engine::Fail(*m_Error)) : LoadStatus(); }

private:
    const CsvGrid& m_Grid;
    int m_Line;
    std::optional<CellError> m_Error;
};

} // namespace game
