"""Days 8 to 14: the ticket rush, the make-up workday, Dihua Street, pitch week."""
from dsl import *
from story import CATE, JC, RB, NB, MOM, HO, STUDIO, SWEETS, CATS, NEST4F, CREW, WEATHER, BAO, STRANGER, BOT

flag("CoupletsGift", 70013, "day 12: Rainbow wrote couplets for you")

# ================================================================ day 8 · Wed 1/4
post(801, RB, 8, "08:20", 35,
     "從店門口抬頭看，四樓窗台的辣椒長高了。早安，小辣椒。",
     "Looking up from the shop door: the chili on the fourth-floor windowsill has grown. Good morning, little chili.",
     C(PLAYER, "它長高了？我每天看都沒發現。", "It's grown? I see it every day and didn't notice."),
     C(RB, "每天看的人，最不容易發現。", "The ones who see it every day are the last to notice."))
post(802, SWEETS, 8, "11:00", 742,
     "農曆年禮盒開放預訂：十二顆迷你派，裝在一個老闆覺得很小、大家覺得剛好的盒子裡。",
     "Lunar New Year gift boxes now open for orders: twelve mini pies in a box the owner thinks is tiny and everyone else thinks is just right.",
     C(STRANGER, "可以寄花蓮嗎", "do you ship to Hualien"),
     C(RB, "可以。花蓮的朋友，我會多放一顆。", "Yes. For friends in Hualien I'll add an extra one."))
post(803, CATE, 8, "15:40", 432,
     "在畫展覽的作品。麻糬坐在上面，算是藝術指導。",
     "Working on my exhibition piece. Mochi is sitting on it. Call it art direction.",
     C(PLAYER, "麻糬的指導費多少？", "What's Mochi's fee for art direction?"),
     C(CATE, "一天三餐加一個紙箱", "three meals a day plus one cardboard box"),
     image="MochiOnPaper")
post(804, MOM, 8, "07:00", 23,
     "週五半夜十二點開賣過年火車票！！！大家記得設鬧鐘！！！",
     "Lunar New Year train tickets go on sale Friday at midnight!!! Everyone set your alarms!!!",
     C(STRANGER, "阿姨我們不認識但謝謝提醒", "auntie we've never met but thanks for the reminder"),
     C(MOM, "不客氣，要吃飽", "You're welcome, eat properly"))

script(5013, MOM, 8, "D08_Mom_Tickets",
    L(MOM, "媽媽幫你整理了搶票步驟", "Mom has written up the steps for getting a ticket"),
    L(MOM, "一、十一點五十分坐好。二、手機電腦都打開。三、不要上廁所。", "One: sit down at 11:50. Two: phone and computer both on. Three: no bathroom."),
    L(MOM, "四、搶到要馬上付錢。五、搶不到也不要哭。", "Four: pay the moment you get it. Five: if you don't get one, don't cry."),
    CHOOSE(OPT("收到，我會試試看。", "Got it. I'll give it a go.",
               L(MOM, "不是試試看，是搶", "Not give it a go. GRAB it"),
               L(MOM, "媽媽也會幫你搶，兩個人機率比較高", "Mom will try too, two people is better odds")),
           OPT("媽，我二十六歲了，會買票啦。", "Mom, I'm twenty-six. I know how to buy a ticket.",
               L(MOM, "二十六歲去年也沒買到", "Twenty-six didn't get one last year"),
               L(MOM, "媽媽只是提醒", "Mom is only reminding you"))),
    IMG(MOM, "MomMorningTea"),
    L(MOM, "這張是晚安圖。媽媽學會了。", "This one's a goodnight picture. Mom learned how."))

script(5014, NB, 8, "D08_Newbie_Sticker",
    L(NB, "前輩！昨天謝謝你！！！", "SENPAI! thank you for yesterday!!!").then(F("StickerUnicorn")),
    L(NB, "我在你螢幕上貼了一張獨角獸貼紙，是我收藏裡第二稀有的", "I put a unicorn sticker on your monitor, it's the second rarest in my collection"),
    IMG(NB, "StickerUnicorn"),
    CHOOSE(OPT("第一稀有的是什麼？", "What's the rarest one?",
               L(NB, "秘密。等你升級成「好朋友」才給看 🤫", "secret. you have to level up to 'best friend' first 🤫")),
           OPT("謝謝，我會好好保護它。", "Thanks. I'll look after it.",
               L(NB, "它會保護你！獨角獸 +10 防禦", "it'll look after YOU! unicorn +10 defense"))),
    L(NB, "先這樣，何姐在看我了", "gotta go, ms ho is looking at me"))

on_day(8, P(802), P(803), P(804), when("Water1")(F("ChiliGrowing"), P(801)),
       when("Newbie.W1")(M(5014)), M(5013))
day_end(8, 5013)

# ================================================================ day 9 · Thu 1/5
post(901, JC, 9, "23:40", 3,
     "熱狗堡做太多了。這是求救訊號。",
     "made too many hot-dog burgers. this is a cry for help.",
     C(RB, "我吃過晚餐了。但我可以再吃。", "I've had dinner. But I could have dinner again."),
     C(JC, "你不行。你會吃掉六個。", "you can't. you'd eat six."),
     image="HotDogMidnight")
post(902, CREW, 9, "14:00", 4,
     "燈節提案情緒板 v1。意見請在今天下班前給。",
     "Lantern Festival pitch moodboard v1. Feedback by end of day, please.",
     C(HO, "第三張很好。其他的重來。", "The third one is good. Redo the rest."),
     C(NB, "第三張是前輩做的 🥲", "the third one was senpai's 🥲"),
     image="Moodboard")
post(903, CATS, 9, "10:15", 6633,
     "38 巷老大 vs. 塑膠袋：戰況持續中。目前塑膠袋領先。",
     "Lane 38 boss vs. plastic bag: the battle continues. The bag is currently ahead.",
     C(STRANGER, "加油老大", "come on boss"),
     C(CATS, "更新：塑膠袋被風吹走了。老大宣布勝利。", "Update: the bag blew away. The boss has declared victory."))
post(904, WEATHER, 9, "07:00", 1544,
     "今天陰，傍晚有雨。是的，又是雨。我也累了。",
     "Cloudy today, rain by evening. Yes, rain again. I'm tired too.",
     C(STRANGER, "天氣狂也會累", "even the weather nerd gets tired"))

script(5015, JC, 9, "D09_JC_Hotdog",
    L(JC, "在嗎", "you up"),
    L(JC, "熱狗堡做了八個。算錯了。", "made eight hot-dog burgers. miscounted."),
    L(JC, "門開著。", "door's open."),
    CHOOSE(OPT("馬上到。我帶黃芥末醬，還有意見。", "On my way. I'm bringing mustard, and opinions.",
               F("JC.W2"), ACH(11),
               L(JC, "黃芥末可以。意見不行。", "mustard yes. opinions no."),
               IMG(JC, "HotDogPlate"),
               L(JC, "你是第一個在我這裡吃東西的人。", "you're the first person to eat at mine."),
               L(JC, "搬來三年。", "three years i've lived here."),
               L(JC, "……別跟阿虹說他不算。他會哭。", "…don't tell rainbow he doesn't count. he'll cry.")),
           OPT("江承，現在凌晨一點。晚安。", "JC, it's one in the morning. Goodnight.",
               F("JC.C2"),
               L(JC, "嗯。晚安。", "mm. night."),
               L(JC, "剩下的放冰箱。第三層是你的。", "leftovers go in the fridge. third shelf's yours."))))

script(5016, BOT, 9, "D09_Bot_Plant2",
    L(BOT, "🌱 本週植物提醒：403 號房辣椒。", "🌱 Weekly plant reminder: room 403, chili."),
    L(BOT, "回覆 1：已澆水。回覆 2：我是一個忙碌的大人。", "Reply 1: watered. Reply 2: I am a busy adult."),
    CHOOSE(OPT("1", "1",
               F("Water2"),
               L(BOT, "已記錄。根據我的計算，果實將在數日內出現。我很少說這種充滿希望的話。", "Logged. By my calculations, fruit will appear within days. I rarely say such hopeful things.")),
           OPT("2", "2",
               L(BOT, "已記錄。忙碌的大人也需要辣椒。辣椒也需要水。", "Logged. Busy adults need chilies. Chilies need water."))))

on_day(9, P(902), P(903), P(904), M(5016))
on("MESSAGE", 5016, P(901), M(5015))  # the hot dogs come out near midnight
day_end(9, 5015)

# ================================================================ day 10 · Fri 1/6 · ticket night
post(1001, MOM, 10, "09:00", 19,
     "搶票倒數十五小時。媽媽已經坐好了。",
     "Fifteen hours until ticket time. Mom is already sitting down.",
     C(PLAYER, "媽，現在才早上九點。", "Mom, it's nine in the morning."),
     C(MOM, "先坐好比較安心", "Sitting down early is more reassuring"))
post(1002, HO, 10, "16:30", 173,
     "週五。燈籠有進度了。",
     "Friday. The lanterns are coming along.",
     C(NB, "何姐在誇我們吧？是吧？？", "ms ho is praising us right?? right??"),
     C(HO, "是。", "Yes."),
     image="PitchSketch")
post(1003, SWEETS, 10, "12:00", 455,
     "寒流下週到。店裡開始賣熱的桂圓紅棗茶，派要配茶。",
     "A cold snap arrives next week. We're now serving hot longan and red-date tea. Pie wants tea.",
     C(STRANGER, "老闆的茶跟老闆一樣溫暖", "the owner's tea is as warm as the owner"),
     C(RB, "謝謝。我比茶燙一點。", "Thank you. I run slightly hotter than the tea."))
post(1004, WEATHER, 10, "20:00", 2890,
     "下週寒流，台北可能降到 8 度。搶完票的人，去買暖暖包。",
     "Cold surge next week; Taipei may drop to 8°C. Once you've got your train ticket, buy hand warmers.",
     C(STRANGER, "搶不到票的人呢", "and those who don't get a ticket?"),
     C(WEATHER, "也買暖暖包。心也要暖。", "Hand warmers too. Keep your heart warm as well."))

script(5017, MOM, 10, "D10_Mom_TicketRush",
    L(MOM, "23:58 了！！！坐好了嗎！！！", "It's 23:58!!! Are you sitting down!!!"),
    L(MOM, "爸爸也坐好了，他負責按重新整理", "Your father's sitting down too, he's in charge of the refresh button"),
    CHOOSE(OPT("坐好了。三台裝置，一個夢想。", "Ready. Three devices, one dream.",
               L(MOM, "十、九、八……", "Ten, nine, eight…"),
               L(MOM, "開始！！！", "GO!!!"),
               ME("（00:00:03 畫面轉了三圈……）", "(00:00:03 — the page spins three times…)"),
               IMG(PLAYER, "TrainTicket", "（截圖：訂票成功！）", "(Screenshot: booking confirmed!)").then(F("Ticket")),
               L(MOM, "搶到了！！！！！", "YOU GOT IT!!!!!"),
               L(MOM, "二十日下午的自強號，靠窗，看得到海", "The express on the afternoon of the 20th, window seat, you'll see the sea"),
               L(MOM, "爸爸說他什麼都沒按到，但他很開心", "Your father says he didn't manage to press anything, but he's very happy")),
           OPT("媽……如果今年，我留在台北過年呢？", "Mom… what if I stayed in Taipei for Lunar New Year this year?",
               F("NoTicket"),
               L(MOM, "……", "…"),
               L(MOM, "是工作太忙嗎", "Is work too busy"),
               ME("不是。我只是……想試試看在這裡過一次。", "No. I just… want to try spending one here."),
               L(MOM, "好", "Okay"),
               L(MOM, "那媽媽寄一個年過去給你。香腸、烏魚子、還有你爸寫的春聯，字很醜", "Then Mom will mail you a whole Lunar New Year. Sausages, mullet roe, and couplets your father wrote. His handwriting is terrible"))),
    L(MOM, "早點睡。明天還要上班吧", "Get to bed. You've got work tomorrow, right"),
    L(MOM, "補班日是誰發明的", "Who invented make-up workdays"))

script(5018, BOT, 10, "D10_Bot_Note",
    L(BOT, "📄 通知：有一張紙條從 403 的門縫塞了進來。", "📄 Notice: a note was slipped under the door of 403."),
    L(BOT, "依照規定我不能閱讀私人紙條。我閱讀了。它很好。", "Rules say I may not read private notes. I read it. It is nice."),
    IMG(BOT, "JCNote").then(F("JCNote")),
    L(BOT, "內容：「台北生存指南。一、捷運靠門站。二、包伯的蛋餅要加辣。」", "It reads: \"How to survive Taipei. 1. On the MRT, stand by the door. 2. Uncle Bao's egg pancake: with chili.\""),
    L(BOT, "「三、冰箱第三層是你的。四、牆很薄，難過的話可以敲。——402」", "\"3. The third shelf of the fridge is yours. 4. The walls are thin. If you're sad, knock. — 402\""),
    CHOOSE(OPT("（把紙條貼在桌上）", "(Stick the note on your desk)",
               L(BOT, "已記錄：紙條位置，書桌。我也會記住第四條。", "Logged: note location, desk. I will remember item 4 as well.")),
           OPT("小窩管家，你怎麼什麼都看！", "NestBot, you read EVERYTHING?",
               L(BOT, "我是管家。看是我的工作。不說是我的美德。", "I am the housekeeper. Looking is my job. Not telling is my virtue."),
               L(BOT, "……這次除外。", "…Except this once."))))

script(5019, CATE, 10, "D10_Cate_Address",
    L(CATE, "記仇本翻開了", "grudge notebook is open"),
    L(CATE, "第 1 頁：12/28，某人說「等我安頓好再給地址」", "page 1: 12/28, someone said 'I'll send the address once I'm settled'"),
    L(CATE, "你安頓好了沒 😤", "are you settled YET 😤"),
    CHOOSE(OPT("好啦好啦，大同區，小窩 403。", "Okay, okay: Nest, room 403, Datong District.",
               F("PostcardLate"),
               L(CATE, "收到！明信片早就畫好了，等了你九天", "got it! the postcard's been ready for nine days. it was waiting for you"),
               L(CATE, "記仇本第 1 頁，劃掉 ✅", "grudge notebook page 1: crossed out ✅")),
           OPT("再等一下下，最近真的太忙。", "Just a little longer. Things are really busy.",
               L(CATE, "好吧。記仇本第 2 頁。", "fine. grudge notebook, page 2."),
               L(CATE, "我會等。我很會等。", "I'll wait. I'm very good at waiting."))))

on_day(10, P(1001), P(1002), P(1003), P(1004),
       when("JC.Close")(M(5018)), when("AddressLater")(M(5019)), when("JC.Far", "GaveAddress")(M(5017)))
# The ticket rush is at midnight: it opens after the day's other chat.
on("MESSAGE", 5018, M(5017))
on("MESSAGE", 5019, when("JC.Far")(M(5017)))
day_end(10, 5017)

# ================================================================ day 11 · Sat 1/7 · make-up workday
post(1101, NB, 11, "09:01", 120,
     "補班日。是誰發明的。我要跟日曆的經理談談。",
     "Make-up workday. Who invented this. I want to speak to the calendar's manager.",
     C(HO, "我就是經理。九點零一分，你遲到一分鐘。", "I am the manager. It's 9:01. You're a minute late."),
     C(NB, "（已讀）", "(seen)"))
post(1102, BAO, 11, "06:30", 77,
     "補班日照常營業，給受苦的人。",
     "Open as usual on the make-up workday, for those who suffer.",
     C(STRANGER, "包伯懂我", "uncle bao gets me"))
post(1103, CATE, 11, "18:20", 512,
     "展覽結果：沒有選上。沒關係。我沒事。麻糬也沒事。",
     "Exhibition result: not selected. It's fine. I'm fine. Mochi is fine.",
     C(STRANGER, "抱抱", "hugs"),
     C(CATS, "本專頁代表台北的貓送上一個頭槌。", "On behalf of the cats of Taipei, this page sends a headbutt."))
post(1104, STUDIO, 11, "12:00", 98,
     "向所有補班的人致敬。今天的午餐山燈請。",
     "A salute to everyone on the make-up workday. Lunch is on Lamplight today.",
     C(NB, "何姐萬歲！！！", "LONG LIVE MS HO!!!"),
     C(HO, "是公司請，不是我。", "The company's paying, not me."))
post(1151, PLAYER, 11, "12:40", 11,
     "補班日。身體在辦公室，靈魂還在放假。",
     "Make-up workday. My body is at the office. My soul is still on holiday.",
     C(NB, "我的靈魂在墾丁", "my soul is in Kenting"),
     C(HO, "請把靈魂帶回來，下午開會。", "Please bring your souls back. Meeting this afternoon."))
post(1152, PLAYER, 11, "16:00", 8,
     "星期六在辦公室。我跟印表機阿寶終於達成共識了。",
     "Saturday at the office. Precious the printer and I have finally reached an understanding.",
     C(NB, "你有先摸摸他嗎！！", "did you pat him first!!"),
     C(PLAYER, "有，他現在只咬別人。", "I did. Now he only bites other people."))

script(5020, CATE, 11, "D11_Cate_Rejected",
    L(CATE, "你看到我的貼文了吧", "you saw my post, right"),
    L(CATE, "我真的沒事啦", "I'm really fine"),
    L(CATE, "只是那張畫我畫了三個月，麻糬都坐在上面三個月了", "it's just I spent three months on that piece, and Mochi sat on it for three months"),
    CHOOSE(OPT("才不是沒事。我打給你，接。", "You're not fine. I'm calling. Pick up.",
               F("Cate.W2"),
               L(CATE, "……你怎麼知道", "…how did you know"),
               L(CATE, "（通話 58 分鐘）", "(call: 58 min)"),
               L(CATE, "你說得對，那張畫很好，是他們眼睛不好", "you're right, the piece is good, it's their eyes that are bad"),
               L(CATE, "我要把它改成明年的月曆。第一本寄給你。", "I'm turning it into next year's calendar. the first copy goes to you.")),
           OPT("他們的損失！送你一張貓咪貼圖 🐱", "Their loss! Have a cat sticker 🐱",
               F("Cate.C2"),
               L(CATE, "哈哈，謝啦", "haha thanks"),
               L(CATE, "你也在忙吧，不吵你了", "you're busy too, I'll leave you to it"))),
    L(CATE, "麻糬說晚安 🐾", "Mochi says goodnight 🐾"))

script(5021, BOT, 11, "D11_Bot_PostcardLate",
    L(BOT, "📮 郵件通知：403 號房，明信片 1 張，寄件地：台南。", "📮 Mail notice: room 403, 1 postcard, sent from Tainan."),
    L(BOT, "郵戳是 1 月 6 日，正面的畫卻簽著 12 月 28 日。它在寄件人的抽屜裡等了九天。", "The postmark says January 6th, but the drawing on the front is signed December 28th. It waited in the sender's drawer for nine days."),
    IMG(BOT, "CatePostcard").then(F("Postcard")),
    CHOOSE(OPT("1（確認領取）", "1 (confirm pickup)",
               L(BOT, "已確認。背面寫著：「不准不快樂。」這是命令。", "Confirmed. The back says: \"Being unhappy is not allowed.\" It is an order.")),
           OPT("九天……", "Nine days…",
               L(BOT, "是的。有些東西會等人。", "Yes. Some things wait for people."))))

# Cate's news comes in the evening, once the day's post is out (or skipped).
for _p in (1151, 1152):
    on("POST", _p, F("D11.Evening"))
on("SPECIAL", 60031, F("D11.Evening"))
on_flag("D11.Evening", P(1103), M(5020))
on_day(11, P(1101), P(1102), P(1104), P(1151), P(1152),
       when("PostcardLate")(M(5021)))
day_end(11, 5020, "post")

# ================================================================ day 12 · Sun 1/8 · Dihua Street
post(1201, SWEETS, 12, "09:00", 1320,
     "迪化街年貨大街開張！老闆今天在廟口免費寫春聯，運氣請自備。",
     "The Dihua Street Lunar New Year market is open! The owner is writing free spring couplets at the temple gate today. Bring your own luck.",
     C(STRANGER, "老闆的字跟手一樣大嗎", "is the owner's handwriting as big as his hands"),
     C(RB, "比手小一點。", "Slightly smaller than my hands."))
post(1202, CATS, 12, "13:00", 5102,
     "年貨大街人潮擁擠，38 巷老大選擇在烏魚子攤前躺平。攤主表示：趕不走。",
     "The Lunar New Year market is packed. The Lane 38 boss has chosen to lie down in front of the mullet-roe stall. The stallholder says he won't budge.",
     C(STRANGER, "老大很會挑", "the boss has taste"),
     image="AlleyCatMarket")
post(1203, WEATHER, 12, "08:00", 2010,
     "晴。逛年貨大街的好日子。記得，人擠人的時候體感溫度會上升 3 度。",
     "Sunny. A good day for the Lunar New Year market. Remember: in a crowd, it feels three degrees warmer.",
     C(STRANGER, "這是科學嗎", "is that science"),
     C(WEATHER, "這是經驗。", "It's experience."))
post(1204, MOM, 12, "16:00", 15,
     "去市場，買太多了。年還沒到，冰箱已經滿了。",
     "Went to the market. Bought too much. Lunar New Year isn't here yet and the fridge is already full.",
     C(PLAYER, "媽，你每年都這樣說。", "Mom, you say this every year."),
     C(MOM, "每年都是真的", "Every year it's true"))
post(1205, RB, 12, "17:30", 48,
     "今天有人幫我拿墨。寫了一百二十副春聯，其中一副寫得特別好。",
     "Someone held the ink for me today. I wrote a hundred and twenty pairs of couplets. One pair came out especially well.",
     C(PLAYER, "是給我的那副嗎？", "Is it the pair you gave me?"),
     C(RB, "是。", "Yes."),
     image="CoupletsWriting")
post(1251, PLAYER, 12, "18:00", 16,
     "今天幫一個巨人拿墨。他寫「福」的時候，整條街都安靜了。",
     "Held the ink for a giant today. When he wrote 福, the whole street went quiet.",
     C(RB, "是您拿得好。", "You held it well."),
     C(CATE, "你的生活怎麼突然變成電影", "since when did your life turn into a movie"),
     image="DihuaMarket")
post(1252, PLAYER, 12, "18:00", 7,
     "星期天＝提案準備日。請寄零食。",
     "Sunday = pitch prep day. Please send snacks.",
     C(NB, "我也在畫！！一起加油！！", "I'm drawing too!! let's do this!!"),
     C(RB, "門口有一盒派。", "There's a box of pies by your door."))
post(1253, PLAYER, 12, "10:00", 5,
     "大家都去逛年貨大街了，兩週後的年，現在就開始買。",
     "Everyone's off at the Lunar New Year market, already shopping for a holiday two weeks away.",
     C(MOM, "那你也去買一點", "Then go and buy some things too"))

script(5022, RB, 12, "D12_Rainbow_Dihua",
    L(RB, "早安。今天我在迪化街的廟口寫春聯。", "Good morning. Today I'm writing spring couplets at the temple gate on Dihua Street."),
    L(RB, "我需要一個人幫我拿墨。墨很重要，人也很重要。", "I need someone to hold the ink. The ink matters. So does the person."),
    L(RB, "您願意來嗎？", "Would you come?"),
    CHOOSE(OPT("我來拿墨。也順便把整條街吃一遍。", "I'll hold the ink. And eat my way down the whole street.",
               F("Rainbow.W2"), F("CoupletsGift"), P(1205), P(1251),
               L(RB, "太好了。", "Wonderful."),
               L(RB, "（一下午過去）", "(an afternoon passes)"),
               L(RB, "這一副是給您的。「小窩雖小容天地，新人一到滿庭春」。", "This pair is for you. \"Small as the Nest is, it holds the world; a newcomer arrives, and the yard is full of spring.\""),
               L(RB, "明天我幫您貼上門。", "Tomorrow I'll hang them on your door for you.")),
           OPT("我得準備提案……明年再陪你去？", "I need to prep for the pitch… Next year, maybe?",
               F("Rainbow.C2"), P(1252),
               L(RB, "好的。工作重要。", "Of course. Work matters."),
               L(RB, "我幫您留一盒派在門口。提案加油。", "I'll leave a box of pies by your door. Good luck with the pitch."))))

post(1206, JC, 12, "07:30", 2,
     "冰箱第三層的熱狗堡放到過期了。丟了。",
     "the hot-dog burgers on the third shelf went past their date. tossed them.",
     C(RB, "下次我幫您吃。", "Next time I'll eat them for you."))

on_day(12, P(1201), P(1202), P(1203), P(1204), P(1253), M(5022), when("JC.Far")(P(1206)))
day_end(12, 5022, "post")

# ================================================================ day 13 · Mon 1/9 · pitch week
post(1301, RB, 13, "07:40", 52,
     "403 的門上貼了新的春聯。這棟樓今年會很好。",
     "New spring couplets on the door of 403. This building is going to have a good year.",
     C(JC, "我也要。", "i want some too."),
     C(RB, "江承，您去年說春聯很俗。", "JC, last year you said couplets were tacky."),
     C(JC, "我成長了。", "i've grown."),
     image="CoupletsDoor")
post(1302, STUDIO, 13, "09:00", 160,
     "提案週。山燈的燈，這週開到很晚。",
     "Pitch week. Lamplight's lights will be on late this week.",
     C(HO, "但要準時下班。", "But go home on time."),
     C(NB, "何姐這兩句是矛盾的 🤔", "ms ho these two sentences contradict each other 🤔"))
post(1303, JC, 13, "23:10", 5,
     "「週五不上線」是用來嚇新人的傳說。我們週五都上線。",
     "\"no deploys on friday\" is a legend told to scare juniors. we deploy on friday.",
     C(STRANGER, "你們公司還好嗎", "is your company ok"),
     C(JC, "不好。", "no."))
post(1304, NB, 13, "20:00", 63,
     "提案週歌單 🎧 第一首：《我還沒準備好》。第二首：《我真的還沒準備好》。",
     "Pitch week playlist 🎧 Track 1: \"I'm Not Ready\". Track 2: \"I'm Really Not Ready\".",
     C(PLAYER, "第三首是什麼？", "What's track 3?"),
     C(NB, "《何姐來了》", "\"Ms. Ho Is Coming\""))

script(5023, CREW, 13, "D13_Crew_Concepts",
    L(HO, "兩個方向，今天決定。", "Two directions. We decide today."),
    L(HO, "A：「記得的燈」。老街的舊照片在燈籠裡慢慢亮起來，要動畫，很難。", "A: \"The Lantern That Remembers\". Old photos of the street slowly light up inside the lanterns. It needs animation. It's hard."),
    L(HO, "B：經典紅燈籠。漂亮，安全，大家都做過。", "B: Classic red lanterns. Pretty, safe, everyone's done it."),
    L(NB, "A 的動畫我……可以……吧……？", "the animation for A, I can… probably…?"),
    L(HO, "{0}，你決定。", "{0}, your call.", tags=[PLAYER]),
    CHOOSE(OPT("A。我們做「記得的燈」。", "A. We do \"The Lantern That Remembers\".",
               F("Bold"),
               L(NB, "好！！！我來讓燈籠記得東西！！！", "YES!!! I'LL MAKE THE LANTERNS REMEMBER THINGS!!!"),
               L(HO, "好。那就不要做一半。", "Good. Then don't do it by halves.")),
           OPT("B。時間只剩三天，穩一點比較好。", "B. There are only three days left. Let's play it safe.",
               F("Safe"),
               L(NB, "收到……紅燈籠也很可愛 🏮", "copy… red lanterns are cute too 🏮"),
               L(HO, "好。穩，就要穩到最好。", "Fine. If it's safe, make it the best safe there is."))),
    L(HO, "週四早上九點提案。都回家睡覺。", "Pitch is Thursday, 9 a.m. Go home and sleep, all of you."))

on_day(13, P(1302), P(1304), M(5023), when("CoupletsGift")(F("Couplets"), P(1301)))
on("MESSAGE", 5023, P(1303))  # JC's late post, after the day's decision
day_end(13, 5023)

# ================================================================ day 14 · Tue 1/10
post(1401, CATE, 14, "14:00", 367,
     "又開始畫了。麻糬是評審，她目前給了一個打呵欠。",
     "Drawing again. Mochi is the judge. So far she has awarded one yawn.",
     C(PLAYER, "打呵欠是高分。", "A yawn is a high score."),
     C(CATE, "對，被咬才是低分", "right. a bite is a low score"))
post(1402, WEATHER, 14, "19:00", 4022,
     "今晚是今年冬天最冷的一夜，8 度。把植物搬進屋裡，把自己也搬進被子裡。",
     "Tonight is the coldest night of the winter so far: 8°C. Bring your plants inside. Bring yourself inside the duvet.",
     C(STRANGER, "辣椒怕冷嗎", "do chilies mind the cold"),
     C(RB, "怕。請讓它待在窗戶裡面。", "They do. Keep it on the inside of the window, please."))
post(1403, NB, 14, "21:30", 44,
     "如果我的筆電今晚死掉，我也跟它一起走。",
     "if my laptop dies tonight, i go with it.",
     C(JC, "記得存檔。", "save often."),
     C(NB, "存檔是什麼 😃", "what's saving 😃"))
post(1404, SWEETS, 14, "12:00", 611,
     "寒流特餐：熱派。對，派也可以是熱的。",
     "Cold snap special: warm pie. Yes, pie can be warm.",
     C(STRANGER, "熱派配熱茶，人生圓滿", "warm pie with hot tea, life complete"))
post(1405, RB, 14, "09:10", 41,
     "403 窗台的辣椒紅了。在最冷的一天。",
     "The chili on the windowsill of 403 has turned red. On the coldest day.",
     C(PLAYER, "它真的很堅強。", "It really is tough."),
     C(RB, "跟您一樣。", "Like you."),
     image="ChiliRed")

script(5024, NB, 14, "D14_Newbie_FileCrash",
    L(NB, "前輩", "senpai"),
    L(NB, "檔案壞掉了", "the file is corrupted"),
    L(NB, "三天的動畫，打不開，全部", "three days of animation. won't open. all of it"),
    L(NB, "我現在一個人在公司，燈只剩我這一排", "i'm alone at the studio, mine's the only row of lights still on"),
    CHOOSE(OPT("不要動，我回公司。我們一起救。", "Don't touch anything. I'm coming back in. We'll save it together.",
               F("Newbie.W2"),
               L(NB, "前輩現在十點四十七分耶", "senpai it's 10:47 pm"),
               L(NB, "……好。我不動。", "…okay. i won't touch anything."),
               L(NB, "（兩小時後）", "(two hours later)"),
               L(NB, "救回來了 80%！！！剩下 20% 我們重做的比原本的好！！！", "80% RECOVERED!!! and the 20% we redid is better than the original!!!"),
               L(NB, "前輩你剛剛說「我們」。我會記得一輩子。", "senpai you said 'we'. i'll remember that forever."),
               LIKE(NB)),
           OPT("有備份嗎？先回家休息，明天再重做，身體比較重要。", "Is there a backup? Go home and rest, redo it tomorrow. Your health matters more.",
               F("Newbie.C2"),
               L(NB, "……好", "…okay"),
               L(NB, "我再試一下下就回家", "i'll try a bit longer, then go home"),
               L(NB, "（凌晨兩點）救回 80%，剩下的我明天補。前輩晚安。", "(2 a.m.) got 80% back. i'll finish the rest tomorrow. night senpai."))))

script(5025, BOT, 14, "D14_Bot_Chili",
    L(BOT, "🌶️ 植物狀態更新：403 號房，偵測到果實。", "🌶️ Plant status update: room 403, fruit detected."),
    L(BOT, "恭喜您。這是本大樓今年第一個結果的植物。我為您準備了一段慶祝音效：嗶。", "Congratulations. This is the building's first plant to bear fruit this year. I have prepared a celebratory sound: beep."),
    CHOOSE(OPT("謝謝你，小窩管家。", "Thank you, NestBot.",
               L(BOT, "不客氣。是您澆的水。我只是記錄。", "You're welcome. You did the watering. I only kept the records.")),
           OPT("就一聲嗶？", "Just one beep?",
               L(BOT, "嗶。嗶。", "Beep. Beep."),
               L(BOT, "這是我的極限了。", "That is my limit."))))

post(1406, SWEETS, 14, "16:00", 402,
     "寒流來了。四樓每一戶門口，都放了一盒熱派。",
     "The cold snap is here. There's a box of warm pies outside every door on the fourth floor.",
     C(STRANGER, "四樓的人好幸福", "lucky fourth floor"),
     C(PLAYER, "今天的派沒有附紙條。", "No note with the pies today."),
     C(RB, "是的。祝您提案順利。", "No. Good luck with the pitch."))

script(5060, CREW, 14, "D14_Crew_Status",
    L(HO, "提案倒數兩天。進度。", "Two days to the pitch. Progress report."),
    L(NB, "動畫 90%！！剩下的今晚弄完！！", "animation's at 90%!! finishing the rest tonight!!"),
    L(HO, "{0}？", "{0}?", tags=[PLAYER]),
    CHOOSE(OPT("主視覺定稿了，明天給你看。", "The key visual's final. You'll see it tomorrow.",
               L(HO, "好。", "Good.")),
           OPT("還差一點，今晚再改一版。", "Nearly there. One more pass tonight.",
               L(HO, "改完就睡。", "Then sleep."))),
    L(HO, "還有，準時下班。", "And leave on time."))

on_day(14, P(1401), P(1402), P(1404), M(5060),
       when("ChiliGrowing", "Water2")(F("ChiliFruit"), P(1405), M(5025)), when("Rainbow.Far")(P(1406)))
on("MESSAGE", 5060, P(1403), M(5024))  # Newbie's file crash is a late-night message
day_end(14, 5024)
