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

# ---------------------------------------------------------------- screens' titles and buttons
TEXTS.fixed(10300,
            "製作\nPhonetale 團隊\n\n故事、美術、程式\nPhonetale 團隊\n\n"
            "謝謝你來小窩住了二十天。",
            "Made by\nthe Phonetale team\n\nStory, art and code\nthe Phonetale team\n\n"
            "Thank you for living at the Nest.")
# the credits' attribution of the works by others and the licences of ours (ids 10590-10599);
# no-break spaces keep a licence's name on one line
TEXTS.fixed(10590,
            "字型：Noto Sans CJK TC，SIL Open Font License 1.1\n"
            "表情符號：Twemoji，© Twitter, Inc. 與其他貢獻者，CC\u00a0BY\u00a04.0\n"
            "頭像：Draftbit 的 Personas（經 DiceBear），CC\u00a0BY\u00a04.0\n"
            "本遊戲的圖像、音樂、音效與故事：CC\u00a0BY\u00a04.0；程式：MIT",
            "Font: Noto Sans CJK TC, SIL Open Font License 1.1\n"
            "Emoji: Twemoji, © Twitter, Inc. and other contributors, CC\u00a0BY\u00a04.0\n"
            "Avatars: Personas by Draftbit, through DiceBear, CC\u00a0BY\u00a04.0\n"
            "Our pictures, music, sounds and story: CC\u00a0BY\u00a04.0; code: MIT")
TEXTS.fixed(10301, "試玩版到這裡結束，謝謝你！\n想跟我們說說你的感想嗎？",
            "That's the end of the demo. Thank you!\nWould you tell us what you think?")
TEXTS.fixed(10302, "意見回饋", "Feedback")
TEXTS.fixed(10303, "點一下繼續", "Tap to continue")
TEXTS.fixed(10304, "請輸入你的名字", "What should we call you?")
TEXTS.fixed(10305, "確定", "OK")
TEXTS.fixed(10306, "還沒有訊息", "No messages yet")
TEXTS.fixed(10307, "更多貼文", "More posts")
TEXTS.fixed(10308, "動態", "Newsfeed")
TEXTS.fixed(10309, "貼文", "Post")
TEXTS.fixed(10310, "今天就到這裡了，早點休息吧。", "That's all for today. Get some rest.")
TEXTS.fixed(10311, "等一下", "Later")
TEXTS.fixed(10312, "明天", "Next day")
TEXTS.fixed(10313, "分享一則貼文", "Share a post")
TEXTS.fixed(10314, "略過", "Skip")
TEXTS.fixed(10315, "發佈", "Post")
TEXTS.fixed(10316, "貼文", "Posts")
TEXTS.fixed(10317, "粉絲", "Followers")
TEXTS.fixed(10318, "這個帳號的貼文不公開", "This account keeps its posts private")
TEXTS.fixed(10319, "否", "No")
TEXTS.fixed(10320, "是", "Yes")
TEXTS.fixed(10321, "好", "OK")

# ---------------------------------------------------------------- cues on the home dock
# The day is over and the next-day pop-up waits behind the newsfeed.
TEXTS.fixed(10322, "今天就到這裡了。打開動態，迎接明天。", "That's all for today. Open the newsfeed for tomorrow.")
# The story has ended and the player chose to stay.
TEXTS.fixed(10323, "故事說完了。點這裡看製作名單，或重新開始。", "The story is over. Tap for the credits or a fresh start.")
# The same two states as a hint at the foot of a chat.
TEXTS.fixed(10324, "今天就到這裡了。回到動態，迎接明天。", "That's all for today. Head back to the newsfeed for tomorrow.")
TEXTS.fixed(10325, "故事說完了。主畫面有製作名單和重新開始。",
            "The story is over. The home screen has the credits and a fresh start.")

# ---------------------------------------------------------------- leaving the game (ids 10550-10559)
TEXTS.fixed(10550, "要離開遊戲嗎？進度已經自動儲存。", "Leave the game? Your progress is saved.")

# ---------------------------------------------------------------- banner, achievements, records
TEXTS.fixed(10200, "手機物語", "Phonetale")
TEXTS.fixed(10201, "現在", "now")
TEXTS.fixed(10210, "成就", "Achievements")
TEXTS.fixed(10211, "已完成", "Completed")
TEXTS.fixed(10220, "存檔紀錄", "Saved records")
TEXTS.fixed(10221, "存下目前進度", "Save current game")
TEXTS.fixed(10222, "讀取", "Load")
TEXTS.fixed(10223, "還沒有存檔紀錄。存下目前的進度，之後隨時可以回到這一天。",
            "No saved records yet. Save the current game to come back to this day at any time.")

# The comfort section of the settings screen.
TEXTS.fixed(10600, "舒適設定", "Comfort")
TEXTS.fixed(10601, "從容", "Relaxed")
TEXTS.fixed(10602, "一般", "Normal")
TEXTS.fixed(10603, "快速", "Quick")
TEXTS.fixed(10604, "立即", "Instant")
TEXTS.fixed(10605, "打字速度", "Typing speed")
TEXTS.fixed(10606, "音樂音量", "Music volume")
TEXTS.fixed(10607, "按鈕音效音量", "Button sound volume")
TEXTS.fixed(10608, "減少動態效果", "Reduced motion")
TEXTS.fixed(10610, "文字大小", "Text size")

# The story so far today: its row in the settings, its screen and the heading of each event.
TEXTS.fixed(10620, "今日回顧", "Story so far")
TEXTS.fixed(10621, "第 {0} 天到目前為止", "Day {0} so far")
TEXTS.fixed(10622, "今天還沒有發生什麼事。聊天、讀過的貼文和你的回覆都會依序列在這裡。",
            "Nothing has happened yet today. Chats, the posts you read and your answers will be listed here as they come.")
TEXTS.fixed(10623, "你回覆 {0}", "You, to {0}")
TEXTS.fixed(10624, "{0} 的貼文", "Post by {0}")
TEXTS.fixed(10625, "你發布的貼文", "Your post")

# Reading aloud: the comfort section's switch, what the voice says besides the texts shown, and
# the names it reads for the controls that show only an icon.
TEXTS.fixed(10640, "朗讀畫面文字", "Read aloud")
TEXTS.fixed(10641, "{0}：{1}", "{0}: {1}")
TEXTS.fixed(10642, "{0} 傳來一張照片", "{0} sent a photo")
TEXTS.fixed(10643, "{0} 傳來一顆愛心", "{0} sent a heart")
TEXTS.fixed(10644, "回覆選項：", "Answers:")
TEXTS.fixed(10645, "返回", "Back")
TEXTS.fixed(10646, "設定", "Settings")
TEXTS.fixed(10647, "訊息", "Messages")
TEXTS.fixed(10648, "通知", "Notifications")
TEXTS.fixed(10649, "個人檔案", "Profile")
