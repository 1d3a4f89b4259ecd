/*
 * Checks the raw text of a content table and reports the first fault with its table, line and
 * column. CheckCsvHeader compares the first line with the table's entry in kHeaders, while
 * CheckCsvFormat walks through the text once and uses that entry only to know how many columns a
 * line may have. Both build their errors through At and return an empty result when they find no
 * fault, and neither changes or stores the text.
 */
#include "game/tables/CsvFormat.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace game {

namespace {

// CheckCsvFormat counts the commas of these headers, so a table that gains a column needs its
// entry extended here, or lines that fill the new column are refused.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kHeaders{{
    {"LocalizationText", "Id,zh-Hant,en"},
    {"Account", "Id,NameTID,ProfileTID,AccountType,ImageName,FollowerCount"},
    {"Post", "Id,AccountID,TimeStamp,LikeCount,Day,ImageName"},
    {"PostContext", "Id,RefPostID,Order,AccountID,PostContentTID,Tag1,Tag2,Tag3"},
    {"Message", "Id,AccountID,MessageFileName"},
    {"Trigger", "Id,TargetID,TargetType,TriggerID,TriggerType,Condition1,Condition2"},
    {"Ending",
     "Id,Key,-,-,Calendar,CT1,CT2,CT3,Door,JC,Rainbow,Cate,Newbie,Room,Toy,Giraffe,Dessert,"
     "Trophy,RT1,RT2,RT3,Lobby,LT1,LT2,LT3,Gate,Train,Bag,Ticket,Cap,TrainDessert,Hotdog,TT1,TT2,TT3"},
    {"Achievement", "Id,Key,Name,Description"},
    {"Emoji", "Id,Emoji,EmojiImageName"},
}};

engine::Failure<TableError> At(std::string_view table, int line, int column, const std::string& message) {
    TableError error;
    error.Table = std::string(table);
    error.Line = line;
    error.Column = column;
    error.Message = "CSV " + error.Table + " line " + std::to_string(line) + " column " +
                    std::to_string(column) + ": " + message;
    return engine::Fail(std::move(error));
}

// The length of the UTF-8 sequence at text[i], or 0 when the bytes there are no UTF-8.
size_t Utf8Length(std::string_view text, size_t i) {
    const engine::Utf8Sequence sequence = engine::ReadUtf8(text, i);
    return sequence.Valid ? sequence.Length : 0;
}

std::string Hex(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

} // namespace

std::optional<std::string_view> CsvHeaderOf(std::string_view table) {
    for (const auto& [name, header] : kHeaders)
        if (name == table)
            return header;
    return std::nullopt;
}

TableResult<> CheckCsvHeader(std::string_view text, std::string_view table) {
    const std::optional<std::string_view> header = CsvHeaderOf(table);
    // A name without an entry has nothing to be compared with, so it passes.
    if (!header)
        return {};
    // Without a CR LF, find gives npos and min turns that into the length of the whole text.
    const std::string_view got = text.substr(0, std::min(text.find("\r\n"), text.size()));
    if (got == *header)
        return {};
    // Name the first cell that differs.
    size_t a = 0, b = 0;
    int column = 1;
    while (true) {
        const size_t endA = std::min(got.find(',', a), got.size());
        const size_t endB = std::min(header->find(',', b), header->size());
        // The loop also stops where either header runs out. For the Emoji table, a first line of
        // "Id,Emoji" matches in cells 1 and 2 and then ends, so the error names column 2, the last
        // cell it has.
        if (got.substr(a, endA - a) != header->substr(b, endB - b) || endA == got.size() ||
            endB == header->size())
            break;
        a = endA + 1, b = endB + 1, ++column;
    }
    return At(table, 1, column,
              "the header is \"" + std::string(got) + "\", expected \"" + std::string(*header) + "\"");
}

TableResult<> CheckCsvFormat(std::string_view text, std::string_view table) {
    // A byte order mark is itself valid UTF-8, so the scan below would take it as part of the
    // first cell.
    if (text.starts_with("\xEF\xBB\xBF"))
        return At(table, 1, 1, "the file starts with a byte order mark; save it as UTF-8 without one");
    const std::optional<std::string_view> header = CsvHeaderOf(table);
    int headerCells = 0;
    if (header)
        for (const char c : *header)
            headerCells += c == ',';
    // Cells are one more than commas: the Account header has 5 commas and so 6 cells. For an
    // unknown table the count is not used.
    ++headerCells;

    // One pass over the text by the reader's own rules: lines end at CR LF; a double quote at
    // the start of a cell opens a quoted cell, in which commas, lone line feeds and pairs of
    // quotes are text, and which a single quote closes.
    int line = 1;
    int cell = 1;
    size_t lineStart = 0;
    size_t i = 0;
    const size_t n = text.size();
    auto lineEnd = [&](size_t at) { return at + 1 < n && text[at] == '\r' && text[at + 1] == '\n'; };
    while (i <= n) {
        const bool atLineEnd = i == n || lineEnd(i);
        if (atLineEnd) {
            if (i == n)
                break;
            ++line;
            cell = 1;
            i += 2;
            // lineStart moves together with line and cell, so the byte positions in messages count
            // from 1 within the current line.
            lineStart = i;
            continue;
        }
        const char c = text[i];
        // CR LF pairs were handled above, so either character found here stands alone. Inside a
        // quoted cell they do not reach this test, because the inner loop steps over them.
        if (c == '\r' || c == '\n')
            return At(table, line, cell,
                      std::string(c == '\n' ? "a line feed without a carriage return"
                                            : "a carriage return without a line feed") +
                          " (at byte " + std::to_string(i - lineStart + 1) +
                          " of the line); every line must end with CR LF, and a line break inside a "
                          "text needs the cell in double quotes");
        if (c == ',') {
            ++cell;
            // Only extra cells are refused; a shorter line passes. In an Account line the fifth
            // comma starts cell 6, which is allowed, and a sixth would start cell 7.
            if (header && cell > headerCells)
                return At(table, line, cell,
                          "one cell more than the " + std::to_string(headerCells) + " columns of the table");
            ++i;
            continue;
        }
        // A double quote further inside a bare cell opens nothing and is passed over as ordinary
        // text.
        if (c == '"' && (i == lineStart || text[i - 1] == ',')) {
            // A quoted cell: to its closing quote, which a comma or the line's end must follow.
            size_t k = i + 1;
            bool closed = false;
            // CR LF ends the line even between quotes, so the scan stops there and the cell counts
            // as unclosed.
            while (k < n && !lineEnd(k)) {
                if (text[k] == '"') {
                    // A pair must be tested before a single quote is taken as the closing one. In
                    // "a""b" the quotes at offsets 2 and 3 are skipped together and the one at
                    // offset 5 closes the cell.
                    if (k + 1 < n && text[k + 1] == '"') {
                        k += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                const size_t length = Utf8Length(text, k);
                if (length == 0)
                    return At(table, line, cell,
                              "byte " + Hex(static_cast<unsigned char>(text[k])) + " is not UTF-8 (at byte " +
                                  std::to_string(k - lineStart + 1) + " of the line)");
                k += length;
            }
            if (!closed)
                return At(table, line, cell,
                          "the double quote that opens this cell is never closed on its line");
            if (k + 1 < n && text[k + 1] != ',' && !lineEnd(k + 1))
                return At(table, line, cell, "text after the closing double quote; a comma must follow it");
            // This lands on the comma, the line's end or the end of the text, and the outer loop
            // then does the counting.
            i = k + 1;
            continue;
        }
        const size_t length = Utf8Length(text, i);
        if (length == 0)
            return At(table, line, cell,
                      "byte " + Hex(static_cast<unsigned char>(c)) + " is not UTF-8 (at byte " +
                          std::to_string(i - lineStart + 1) + " of the line)");
        // Stepping by whole sequences keeps i on the first byte of a character.
        i += length;
    }
    return {};
}

} // namespace game
