"""Story day -> calendar date. Day 1 is Wednesday 28 December 2022; the days run on without gaps
to Monday 16 January 2023, so the red dates (days 4, 5, 6, 12, 18, 19) are New Year's Eve, New
Year's Day, the substitute holiday and two weekends (day 11, a Saturday, is a make-up workday)."""
import datetime

FIRST = datetime.date(2022, 12, 28)
RED_DAYS = {4, 5, 6, 12, 18, 19}


def date(day: int) -> datetime.date:
    return FIRST + datetime.timedelta(days=day - 1)


def date_of(day: int) -> str:
    return date(day).strftime("%Y/%m/%d")
