/*
 * Checks the CSV reader from the bottom up: splitting one line into fields, laying a text out as a
 * grid, printing that grid, and turning it into a table of records. One list of line cases drives
 * both the splitter and the grid, so the two are held to the same quoting rules. The grid tests
 * compare whole lines as optional strings, which keeps an empty cell apart from an absent one. The
 * table tests use MessageTableData rows and cover the header, repeated ids, empty lines and the
 * error for a bad cell.
 */
#include "game/tables/CSVReader.h"

#include "engine/core/Log.h"
#include "game/tables/MessageTableData.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace game;

namespace {

using Cells = std::vector<std::optional<std::string>>;

// The cells of one grid line, from column 0 to the last column of the grid.
Cells LineCells(const CsvGrid& grid, int line) {
    // An absent cell becomes nullopt, a present but empty one an empty string. Cell() takes the
    // column first, then the line.
    Cells cells;
    for (int column = 0; column < grid.Width(); ++column) {
        auto cell = grid.Cell(column, line);
        cells.push_back(cell ? std::optional<std::string>(std::string(*cell)) : std::nullopt);
    }
    return cells;
}

// The two expectations differ only in doubled quotes: the splitter leaves a pair as it stands, the
// grid stores it as one quote.
struct LineCase {
    const char* Name;
    std::string Line;
    std::vector<std::string> Fields; // as SplitCsvLine returns them, pairs still doubled
    std::vector<std::string> Stored; // the grid cells, pairs collapsed
};

// Keeps the case's name, not its bytes, in test listings.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.Name;
}

class SplitLine : public testing::TestWithParam<LineCase> {};

TEST_P(SplitLine, YieldsTheFieldsAndStoredCells) {
    const LineCase& c = GetParam();
    EXPECT_EQ(CSVReaderBase::SplitCsvLine(c.Line), c.Fields);

    // The same line as the only line of a text: one present cell per field, then absent.
    const CsvGrid grid = CSVReaderBase::SplitCsvGrid(c.Line);
    // A grid has one line and one column more than its text fills: "a,b,c" gives a width of 4 and
    // a height of 2, the extra cells absent.
    ASSERT_EQ(grid.Height(), 2);
    ASSERT_EQ(grid.Width(), int(c.Stored.size()) + 1);
    Cells expected(c.Stored.begin(), c.Stored.end());
    expected.push_back(std::nullopt);
    EXPECT_EQ(LineCells(grid, 0), expected);
}

// Rules the cases pin down: text after a closing quote starts a new field, so "ab"cd gives ab and
// cd. A quote that is never closed is ordinary text, and commas after it split again. Two quotes
// alone are not an empty quoted field but a bare pair, stored as one quote; four are a quoted pair
// and store the same. A lone line feed or carriage return outside quotes ends the field and adds
// an empty one, while inside quotes it is kept.
const LineCase kLineCases[] = {
    {"Plain", "a,b,c", {"a", "b", "c"}, {"a", "b", "c"}},
    {"TrailingComma", "a,b,", {"a", "b", ""}, {"a", "b", ""}},
    {"EmptyBetween", "a,,b", {"a", "", "b"}, {"a", "", "b"}},
    {"LeadingComma", ",a", {"", "a"}, {"", "a"}},
    {"CommaAlone", ",", {"", ""}, {"", ""}},
    {"QuotedComma", "\"x,y\",z", {"x,y", "z"}, {"x,y", "z"}},
    {"QuotedPair", "\"say \"\"hi\"\"\",z", {"say \"\"hi\"\"", "z"}, {"say \"hi\"", "z"}},
    {"BarePair", "a\"\"b,c", {"a\"\"b", "c"}, {"a\"b", "c"}},
    {"TwoQuotesAreBare", "\"\",x", {"\"\"", "x"}, {"\"", "x"}},
    {"FourQuotesInBareField", "a\"\"\"\"b", {"a\"\"\"\"b"}, {"a\"\"b"}},
    {"FourQuotesAreQuotedPair", "\"\"\"\"", {"\"\""}, {"\""}},
    {"UnclosedQuoteIsBare", "\"abc,d", {"\"abc", "d"}, {"\"abc", "d"}},
    {"UnclosedEndsAtLastPair", "\"a\"\"", {"a", "\""}, {"a", "\""}},
    {"UnclosedPairFirstIsBare", "\"\"\"abc,d", {"\"\"\"abc", "d"}, {"\"\"abc", "d"}},
    {"TextAfterClosingQuote", "\"ab\"cd", {"ab", "cd"}, {"ab", "cd"}},
    {"QuotedSpansLoneLineFeed", "\"a\nb\",c", {"a\nb", "c"}, {"a\nb", "c"}},
    {"SpacesKept", " a , b ", {" a ", " b "}, {" a ", " b "}},
    {"LoneLineFeed", "a\nb", {"a", "", "b"}, {"a", "", "b"}},
    {"LoneCarriageReturn", "a\rb", {"a", "", "b"}, {"a", "", "b"}},
    {"LoneCarriageReturnAtEnd", "a\r", {"a", ""}, {"a", ""}},
    {"QuoteAfterComma", "a,\"", {"a", "\""}, {"a", "\""}},
    {"EmptyQuotedThenComma", "\"\",", {"\"\"", ""}, {"\"", ""}},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(CSVReader, SplitLine, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(CSVReader, EmptyLineHasNoFields) {
    EXPECT_TRUE(CSVReaderBase::SplitCsvLine("").empty());
    const CsvGrid grid = CSVReaderBase::SplitCsvGrid("");
    EXPECT_EQ(grid.Width(), 1);
    EXPECT_EQ(grid.Height(), 2);
    // Absent rather than empty, since an empty line has no field at all, not one empty field.
    EXPECT_TRUE(grid.IsAbsent(0, 0));
}

TEST(CSVReader, GridIsSizedByTheWidestLineAndShortLinesLeaveCellsAbsent) {
    // Only "\r\n" ends a line; the final one leaves an empty last line. The lone line feed in
    // the third line ends a field and adds an empty one.
    const CsvGrid grid = CSVReaderBase::SplitCsvGrid("ID,Name,Note\r\n1,a\r\n2,,x\ny\r\n");
    const auto absent = std::nullopt;
    EXPECT_EQ(grid.Width(), 6);  // "2,,x\ny" has 5 fields
    EXPECT_EQ(grid.Height(), 5); // 4 lines, the last one empty
    EXPECT_EQ(LineCells(grid, 0), (Cells{"ID", "Name", "Note", absent, absent, absent}));
    EXPECT_EQ(LineCells(grid, 1), (Cells{"1", "a", absent, absent, absent, absent}));
    EXPECT_EQ(LineCells(grid, 2), (Cells{"2", "", "x", "", "y", absent}));
    EXPECT_EQ(LineCells(grid, 3), Cells(6, absent));
    EXPECT_EQ(LineCells(grid, 4), Cells(6, absent)) << "the extra last line is always absent";
    // Counts the present cells, the two empty ones included, but not the absent one that fills up
    // the width.
    EXPECT_EQ(grid.FieldCount(2), 5);
    // Positions beyond the grid or below zero may be asked for and read as absent.
    EXPECT_TRUE(grid.IsAbsent(9, 1));
    EXPECT_TRUE(grid.IsAbsent(0, 9));
    EXPECT_TRUE(grid.IsAbsent(-1, 0));
}

TEST(CSVReader, DebugOutputGridWritesOneEntryWithBarsAfterEveryCell) {
    const CsvGrid grid = CSVReaderBase::SplitCsvGrid("a,b\r\nc");
    engine::LogCapture log;
    CSVReaderBase::DebugOutputGrid(grid);
    // The grid is 3 by 3 here, but its extra column and line are not printed. The short second
    // line still gets a bar for its absent cell: "c||".
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{"a|b|\nc||\n"});
}

// Lists the records in table order, with a marker that tells an absent file name from an empty
// one.
std::vector<std::pair<int, std::string>> Records(const Table<MessageTableData>& table) {
    std::vector<std::pair<int, std::string>> records;
    for (const MessageTableData& row : table)
        records.emplace_back(row.Id, row.MessageFileName.value_or("<absent>"));
    return records;
}

TEST(CSVReader, HeaderIsSkippedRepeatedIdsReplaceInPlaceAndEmptyLinesLoadAsIdZero) {
    // The header is written as a valid record with id 7, so only skipping the first line keeps it
    // out. The closing line break leaves an empty seventh line, which loads as id 0 and takes the
    // place of "zero".
    auto table = CSVReader<MessageTableData>::CreateTable(
        "7,1,header\r\n1,1,a\r\n2,1,b\r\n0,1,zero\r\n1,1,again\r\n3,1,c\r\n", "Message");
    ASSERT_TRUE(table) << table.Error().Message;
    EXPECT_EQ(Records(table.Value()),
              (std::vector<std::pair<int, std::string>>{{1, "again"}, {2, "b"}, {0, "<absent>"}, {3, "c"}}));
    EXPECT_FALSE(table.Value().Contains(7)) << "the header line is never a record";
    // Lines count from 1 with the header included, and a replaced record carries the line of its
    // replacement.
    EXPECT_EQ(table.Value().Find(1)->SourceLine, 5);
    EXPECT_EQ(table.Value().Find(0)->AccountID, 0) << "the final empty line replaced record 0";
}

TEST(CSVReader, HeaderAloneGivesAnEmptyTable) {
    // Neither text ends in a line break, so no empty line follows that would load as a record with
    // id 0. An empty text counts as a header alone.
    for (const char* text : {"ID,AccountID,File", ""}) {
        auto table = CSVReader<MessageTableData>::CreateTable(text, "Message");
        ASSERT_TRUE(table);
        EXPECT_TRUE(table.Value().Empty()) << text;
    }
}

TEST(CSVReader, FirstBadCellStopsTheTableWithItsSpreadsheetPosition) {
    auto table =
        CSVReader<MessageTableData>::CreateTable("ID,Account,File\r\n1,2,a\r\n2,x2,b\r\n3,y,c", "Message");
    ASSERT_FALSE(table);
    EXPECT_EQ(table.Error().Message, "CSV Message line 3 column 2: \"x2\" is not a 32-bit integer");
    EXPECT_EQ(table.Error().Line, 3);
    EXPECT_EQ(table.Error().Column, 2);
}

} // namespace
