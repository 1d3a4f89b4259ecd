"""The fixed labels of the screens (titles, buttons, pop-up texts, hints), one text id each in
both languages. Screen templates name these ids through TextAdjustment; build.py writes them into
LocalizationText.csv with the story's own texts. Ids 10100 to 10999 belong to this file."""
from dsl import TEXTS

# ---------------------------------------------------------------- settings
TEXTS.fixed(10101, "音樂", "Music")
TEXTS.fixed(10102, "按鈕音效", "Button sounds")
TEXTS.fixed(10103, "語言", "Language")
TEXTS.fixed(10104, "繁體中文", "English")
TEXTS.fixed(10105, "成就", "Achievements")
TEXTS.fixed(10106, "存檔紀錄", "Saved records")
TEXTS.fixed(10107, "製作名單", "Credits")
TEXTS.fixed(10108, "重新開始", "Start over")
TEXTS.fixed(10109, "結局測試", "Ending test")
TEXTS.fixed(10110, "播放", "Play")
