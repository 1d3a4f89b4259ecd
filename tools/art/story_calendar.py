"""The calendar the pictures show: which month and date each story day falls on.

The story runs over a year's end: days 1 to 4 in December, January from day 5, and the red
(holiday) dates are story days 4, 5, 6, 12, 18 and 19. The desk scene draws date pages and
wall-calendar pages from this table; keep it equal to the dates in assets/STORY.md.
"""

# story day -> (month, day of month)
DAYS = {d: (12, 27 + d) for d in range(1, 5)}
DAYS.update({d: (1, d - 4) for d in range(5, 21)})

RED_DAYS = {4, 5, 6, 12, 18, 19}

# Weekday of the first story day, 0 = Monday. Only the wall-calendar grids use it.
FIRST_WEEKDAY = 2  # Wednesday 28 December: 31 Dec and 14-15 Jan fall on weekends
