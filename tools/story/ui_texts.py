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

# ---------------------------------------------------------------- saving (ids 10500-10549)
TEXTS.fixed(10500, "目前無法儲存進度：磁碟已滿或無法寫入。請釋放一些空間，遊戲會再試著儲存。",
            "Your progress cannot be saved right now: the disk is full or cannot be written. "
            "Free some space; the game will keep trying to save.")
TEXTS.fixed(10501, "這次遊玩的進度無法儲存：存檔資料夾是唯讀的，或正被其他程式使用。你仍可繼續遊玩。",
            "Progress in this session cannot be saved: the save folder is read-only or in use by "
            "another program. You can keep playing.")
