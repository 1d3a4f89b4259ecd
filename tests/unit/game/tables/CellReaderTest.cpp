#include "game/tables/CellReader.h"

#include "game/tables/CSVReader.h"

#include <gtest/gtest.h>

using namespace game;
using namespace std::chrono_literals;

namespace {

TEST(CellReader, IntegersTakeASignAndSurroundingWhiteSpaceWithin32Bits) {
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int,
    // so its negation would have a wider type.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-15", -15},
        {" \t12 ", 12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"\xef\xbc\x91", std::nullopt}, // a full-width digit one
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(cell::ParseInt32(text), expected) << '"' << text << '"';
}

TEST(CellReader, TrueFalseWordsInAnyCaseOnly) {
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true},     {"TRUE", true},          {"true", true},      {" True ", true},
        {"false", false},   {"FaLsE", false},        {"1", std::nullopt}, {"yes", std::nullopt},
        {"", std::nullopt}, {"Truee", std::nullopt}, {"T", std::nullopt}, {"0", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(cell::ParseBool(text), expected) << '"' << text << '"';
}

TEST(CellReader, DatesAcceptExactlyTheTwoFixedForms) {
    // A local date carries no time zone, so midnight plus 9h and 5min is 09:05 on whatever machine
    // runs the test.
    const PostTime morning = PostTime(date::local_days(date::year(2026) / 3 / 14)) + 9h + 5min;
    EXPECT_EQ(cell::ParseDate("2026/03/14 09:05"), morning);
    EXPECT_EQ(cell::ParseDate("2026/03/14"), PostTime(date::local_days(date::year(2026) / 3 / 14)));
    EXPECT_EQ(cell::ParseDate("2024/02/29 23:59"),
              PostTime(date::local_days(date::year(2024) / 2 / 29)) + 23h + 59min);
    EXPECT_EQ(cell::FormatDate(morning), "2026/03/14 09:05");
    // Unlike integers and booleans, dates are not trimmed, and both digits of month, day and hour
    // are required: 2026/3/14 fails where 2026/03/14 passes.
    for (const char* bad : {"2026/13/01", "2026/02/30", "2025/02/29", "2026/3/14", "2026-03-14", "14/03/2026",
                            "2026/03/14 9:05", "2026/03/14 24:00", "2026/03/14 09:60", "2026/03/14 09:05:00",
                            "2026/03/14T09:05", " 2026/03/14", "0000/01/01", "", "2026/03/14 0a:00"})
        EXPECT_FALSE(cell::ParseDate(bad)) << '"' << bad << '"';
}

TEST(CellReader, EnumerationsByExactNameOrMemberValue) {
    const CsvGrid grid = CSVReaderBase::SplitCsvGrid("Friend,2,friend,6,-1, Friend,,FanPage");
    auto read = [&](int column) -> std::optional<AccountType> {
        // Each read gets a reader of its own because a reader keeps its first fault: with a shared
        // one, the failure at column 2 would make column 7 fail too.
        CellReader cells(grid, 0);
        AccountType type = AccountType::Main;
        if (!cells.Enum(column, type))
            return std::nullopt;
        return type;
    };
    EXPECT_EQ(read(0), AccountType::Friend);
    EXPECT_EQ(read(1), AccountType::Friend);
    EXPECT_EQ(read(2), std::nullopt) << "letter case is significant";
    EXPECT_EQ(read(3), std::nullopt) << "no member has value 6";
    EXPECT_EQ(read(4), std::nullopt);
    EXPECT_EQ(read(5), std::nullopt) << "names are not trimmed";
    EXPECT_EQ(read(6), std::nullopt);
    EXPECT_EQ(read(7), AccountType::FanPage);
    EXPECT_EQ(read(8), std::nullopt) << "absent cell";
}

TEST(CellReader, FirstFaultIsKeptAndLaterReadsDoNothing) {
    const CsvGrid grid = CSVReaderBase::SplitCsvGrid("1,x,y,4");
    CellReader cells(grid, 0);
    std::int32_t a = 0, b = -1, c = -1, d = -1;
    EXPECT_TRUE(cells.Int(0, a));
    EXPECT_FALSE(cells.Int(1, b));
    // Column 3 holds a valid 4, so it is the fault kept from column 1 that makes this read fail.
    EXPECT_FALSE(cells.Int(3, d)) << "a valid cell after the fault is not read";
    EXPECT_FALSE(cells.Int(2, c));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(d, -1);
    ASSERT_FALSE(cells.Status().Ok());
    EXPECT_EQ(cells.Status().Error().Column, 1);
    EXPECT_EQ(cells.Status().Error().Text, "x");
}

TEST(CellReader, ErrorLinesNameTableLineColumnAndCell) {
    CellError present{2, "2026/13/01", "a date", {}};
    EXPECT_EQ(TableError::AtCell("Post", 11, present).Message,
              "CSV Post line 12 column 3: \"2026/13/01\" is not a date");
    // No text at all means an absent cell and selects the other wording; an empty text would be
    // quoted as "".
    CellError absent{5, std::nullopt, "True or False", {}};
    EXPECT_EQ(TableError::AtCell("Ending", 1, absent).Message,
              "CSV Ending line 2 column 6: missing cell, expected True or False");
    CellError multiLine{0, "a\r\nb", "a 32-bit integer", {}};
    EXPECT_EQ(TableError::AtCell("Post", 1, multiLine).Message,
              "CSV Post line 2 column 1: \"a\\r\\nb\" is not a 32-bit integer")
        << "the message stays on one line";
}

} // namespace
