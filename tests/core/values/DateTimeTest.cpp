/*
 * Pins down the date and time values: which dates count as empty, how day, month, year and second
 * steps move a date, and which fixed English texts they turn into. The expected results are worked
 * out by hand and compared as whole values, so a wrong carry shows up in whichever field it hits.
 * One rule runs through the arithmetic, printing and parsing tests: 1 January 1900 is the empty
 * date, and an empty date carries no time of day.
 */
#include "core/values/DateTime.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

DateTime At(int day, int month, int year, int hour, int minute, int second) {
    return DateTime{{day, month, year}, hour, minute, second};
}

} // namespace

TEST(Date, NullDateIsTheFirstOfJanuary1900AndCountsAsEmpty) {
    EXPECT_EQ(Date::null(), (Date{1, 1, 1900}));
    EXPECT_EQ(Date(), Date::null());
    EXPECT_TRUE(Date::null().isEmpty());
    // A day, month or year out of range makes a date just as empty as the null date does.
    EXPECT_TRUE((Date{32, 1, 2024}.isEmpty()));
    EXPECT_TRUE((Date{1, 13, 2024}.isEmpty()));
    EXPECT_TRUE((Date{1, 1, 0}.isEmpty()));
    EXPECT_FALSE((Date{2, 1, 1900}.isEmpty()));
}

TEST(Date, DayOfWeekCountsFromSunday) {
    // Sunday is 0, so Thursday 1 January 1970 gives 4.
    EXPECT_EQ(qv::day_of_week({1, 1, 1970}), 4);
    EXPECT_EQ(qv::day_of_week({1, 1, 1900}), 1);
    EXPECT_EQ(qv::day_of_week({17, 5, 2024}), 5);
    // 2024 is a leap year: 31 days of January and 29 of February make 60. The sign follows the
    // order of the arguments.
    EXPECT_EQ(qv::days_to({1, 1, 2024}, {1, 3, 2024}), 60);
    EXPECT_EQ(qv::days_to({1, 3, 2024}, {1, 1, 2024}), -60);
}

struct MonthCase {
    Date from;
    int months;
    int years;
    Date expected;
};

class DateArithmetic : public testing::TestWithParam<MonthCase> {};

TEST_P(DateArithmetic, KeepsTheDayOrFallsToTheMonthEnd) {
    const MonthCase& c = GetParam();
    // A case with a year count ignores its month count; a case with 0 in both goes through
    // add_months with no move.
    const Date moved = c.years ? qv::add_years(c.from, c.years) : qv::add_months(c.from, c.months);
    EXPECT_EQ(moved, c.expected) << moved.toString();
}

// Day 0 stands for the end of its month, so 0/4/2024 moved by 0 months becomes 30 April.
INSTANTIATE_TEST_SUITE_P(Cases, DateArithmetic,
                         testing::Values(MonthCase{{31, 1, 2023}, 1, 0, {28, 2, 2023}},
                                         MonthCase{{31, 1, 2024}, 1, 0, {29, 2, 2024}},
                                         MonthCase{{15, 3, 2024}, -3, 0, {15, 12, 2023}},
                                         MonthCase{{0, 4, 2024}, 0, 0, {30, 4, 2024}},
                                         MonthCase{{29, 2, 2024}, 0, 1, {28, 2, 2025}},
                                         MonthCase{{29, 2, 2024}, 0, 4, {29, 2, 2028}}));

TEST(DateTime, AddSecsCarriesIntoTheDateBothWays) {
    const DateTime t = At(31, 12, 2023, 23, 59, 30);
    EXPECT_EQ(qv::add_secs(t, 45), At(1, 1, 2024, 0, 0, 15));
    EXPECT_EQ(qv::add_secs(t, -86400), At(30, 12, 2023, 23, 59, 30));
    EXPECT_EQ(qv::add_secs(At(1, 1, 2024, 0, 0, 5), -10), At(31, 12, 2023, 23, 59, 55));
    // Plain arithmetic would give 23:59:55 on 1 January 1900, but that is the null date, so the
    // time drops to midnight.
    EXPECT_EQ(qv::add_secs(At(2, 1, 1900, 0, 0, 5), -10), At(1, 1, 1900, 0, 0, 0));
    EXPECT_EQ(qv::add_days(t, 1), At(1, 1, 2024, 23, 59, 30));
}

TEST(Date, ValidityKnowsLeapYears) {
    EXPECT_FALSE(qv::is_date_valid({29, 2, 2023}));
    EXPECT_TRUE(qv::is_date_valid({29, 2, 2000}));
    // 1900 divides by 100 but not by 400, so it is no leap year, whereas 2000 is.
    EXPECT_FALSE(qv::is_date_valid({29, 2, 1900}));
    EXPECT_TRUE(qv::is_date_valid({29, 2, 2024}));
    EXPECT_FALSE(qv::is_date_valid({0, 2, 2024}));
    EXPECT_FALSE(qv::is_date_valid({31, 4, 2024}));
    EXPECT_FALSE(qv::is_date_valid({1, 13, 2024}));
    EXPECT_FALSE(qv::is_date_valid({1, 1, -32768}));
}

TEST(DateText, PrintsTheFixedEnglishForms) {
    const DateTime t = At(17, 5, 2024, 13, 5, 9);
    EXPECT_EQ(t.date().toString(), "17/5/2024");
    EXPECT_EQ(t.toString(), "17/5/2024 13:05:09");
    EXPECT_EQ(PrintDate(t), "17 May 2024");
    EXPECT_EQ(PrintDate(t, true), "Friday, 17 May 2024");
    EXPECT_EQ(PrintTime(t), "13:05:09");
    EXPECT_EQ(PrintTime(t, false), "13:05");
    EXPECT_EQ(qv::to_filename(t), "17-5-2024 13.05.09");
    EXPECT_EQ(qv::month_name(12), "December");
    EXPECT_EQ(qv::month_name(13), "");
    EXPECT_EQ(qv::format_datetime(t, "%Y/%m/%d %H-%M-%S %a"), "2024/05/17 13-05-09 Sun");
    // format_date takes just the date from t, so the hour and minute print as 00:00 although t
    // stands at 13:05.
    EXPECT_EQ(qv::format_date(t, "%d.%m.%Y %H:%M"), "17.05.2024 00:00");
}

TEST(DateText, EmptyDatesPrintAsEmptyText) {
    for (const Date d : {Date::null(), Date{32, 1, 2024}}) {
        EXPECT_EQ(d.toString(), "");
        EXPECT_EQ(PrintDate(d, true), "");
        EXPECT_EQ((DateTime{d, 10, 0, 0}.toString()), "");
        EXPECT_EQ(PrintAge(d), "");
    }
}

TEST(DateText, MailHeaderFormHasWeekdayMonthAndZoneOffset) {
    const std::string text = qv::to_smtp(At(17, 5, 2024, 13, 5, 9));
    // The digits of the offset are left open, so the test holds in whatever time zone it runs.
    EXPECT_TRUE(std::regex_match(text, std::regex("Fri, 17 May 2024 13:05:09 [+-][0-9]{4}")))
        << text;
}

TEST(DateText, SimpleStringRoundTrips) {
    const DateTime t = At(17, 5, 2024, 13, 5, 9);
    EXPECT_EQ(qv::to_simple_string(t), "2024-05-17 13:05:09");
    EXPECT_EQ(qv::from_simple_string("2024-05-17 13:05:09"), t);
    EXPECT_EQ(qv::from_simple_string("1900-01-01 10:00:00"), At(1, 1, 1900, 0, 0, 0));
    // An hour that is no number reads as 0, and the minute and second after it are still taken.
    EXPECT_EQ(qv::from_simple_string("2024-05-17 1x:05:09"), At(17, 5, 2024, 0, 5, 9));
    EXPECT_EQ(qv::from_simple_string("2024-05-17"), At(17, 5, 2024, 0, 0, 0));
    // A year too large to hold becomes 0, which makes the date empty, so the time 10:00:00 is
    // dropped as well.
    EXPECT_EQ(qv::from_simple_string("99999999999-05-17 10:00:00"), At(17, 5, 0, 0, 0, 0));
}

TEST(DateText, AgeIsCountedToToday) {
    const Date today = DateTime::now().date();
    EXPECT_EQ(PrintAge(today), "today");
    EXPECT_EQ(PrintAge(qv::add_days(today, 1)), "in the future");
    EXPECT_EQ(PrintAge(qv::add_days(today, -3)), "3 days");
    // The day counts are chosen to give the same answer on any day of the year: 45 days are more
    // than the longest month and fewer than the 59 that two months take at least.
    EXPECT_EQ(PrintAge(qv::add_days(today, -45)), "1 month");
    EXPECT_EQ(PrintAge(qv::add_days(today, -100)), "3 months");
    EXPECT_EQ(PrintAge(qv::add_days(today, -400)), "1 year");
    EXPECT_EQ(PrintAge(qv::add_days(today, -800)), "2 years");
}
