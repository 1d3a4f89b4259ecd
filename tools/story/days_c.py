"""Days 15 to 20: the rehearsal, the pitch, the banquet, the potluck, and the decision."""
from dsl import *
from story import CATE, JC, RB, NB, MOM, HO, STUDIO, SWEETS, CATS, NEST4F, CREW, WEATHER, BAO, STRANGER, BOT
from story import presence, finale

# ================================================================ day 15 · Wed 1/11
post(1501, HO, 15, "18:30", 201,
     "明早九點彩排。孩子們，回家睡覺。",
     "Rehearsal tomorrow, 9 a.m. Go home and sleep, children.",
     C(NB, "何姐叫我們孩子 🥹", "ms ho called us children 🥹"),
     C(HO, "這不是稱讚。", "That was not a compliment."))
post(1502, JC, 15, "02:10", 4,
     "太冷了。水管不唱歌了。有點想它。",
     "too cold. the pipes have stopped singing. i kind of miss them.",
     C(RB, "它們會回來的。春天的時候。", "They'll be back. In spring."))
post(1503, MOM, 15, "10:00", 21,
     "買了你最愛的柿餅，等你回來吃。不回來也寄給你。",
     "Bought your favorite dried persimmons, for when you come home. If you don't, I'll mail them.",
     C(PLAYER, "媽，我還沒說不回去。", "Mom, I haven't said I'm not coming."),
     C(MOM, "媽媽只是先講", "Mom is only saying it first"),
     image="MomPersimmons")
post(1504, BAO, 15, "06:20", 83,
     "冷。蛋餅加辣的人變多了。",
     "Cold out. More people are asking for chili on their egg pancakes.",
     C(JC, "是我推薦的。", "that's my doing."))
post(1551, PLAYER, 15, "22:30", 13,
     "明天提案。今晚我只是一個有帽T的普通人。",
     "Pitch tomorrow. Tonight I'm just an ordinary person who owns a hoodie.",
     C(NB, "帽T是戰袍！！", "the hoodie is battle armour!!"),
     C(JC, "早點睡。", "sleep."))
post(1552, PLAYER, 15, "22:35", 10,
     "彩排太多次了，連樓下的貓都會背稿。",
     "Rehearsed so many times the cat downstairs knows the script.",
     C(CATS, "本專頁確認：38 巷老大昨晚在 403 窗下聽了十五分鐘。", "This page confirms: the Lane 38 boss listened under the window of 403 for fifteen minutes last night."),
     C(CATE, "貓比你先紅", "the cat is going to be famous before you"))

script(5026, CREW, 15, "D15_Crew_Rehearsal",
    L(HO, "最後確認。誰講開場？", "Final check. Who opens?"),
    L(NB, "不是我……我一緊張台語就會跑出來……", "not me… when i'm nervous my Taiwanese comes out…"),
    CHOOSE(OPT("我講開場，動畫那段交給小新。", "I'll open. The animation part is Newbie's.",
               L(NB, "前輩……我會講好的，台語只會跑出來一點點", "senpai… i'll do it well. only a tiny bit of Taiwanese"),
               L(HO, "台語可以。髒話不行。", "Taiwanese is fine. Swearing isn't.")),
           OPT("小新開場吧，這個點子最重要的就是她的動畫。", "Let Newbie open. Her animation is the heart of the idea.",
               L(NB, "？？？？？？", "??????"),
               L(NB, "好……我試……不對，何姐說不要試，要做。我做。", "okay… i'll try… no wait, ms ho says don't try, do. i'll do it."),
               L(HO, "很好。", "Good."))),
    L(HO, "今天早點下班。明天我請早餐。包伯那家。", "Leave early today. Breakfast is on me tomorrow. Uncle Bao's."),
    L(NB, "何姐請客！！！今天是什麼日子！！！", "MS HO IS TREATING US!!! WHAT DAY IS IT!!!"))

script(5027, MOM, 15, "D15_Mom_Call",
    L(MOM, "明天有什麼大事對不對", "Something big tomorrow, isn't there"),
    L(MOM, "你講話的語氣媽媽聽得出來", "Mom can tell from how you're writing"),
    CHOOSE(OPT("明天要提案，有點緊張。", "I'm pitching tomorrow. A bit nervous.",
               L(MOM, "緊張是因為在乎", "Nervous means you care"),
               L(MOM, "你小時候上台講故事也是前一晚都睡不著，結果講得最好", "When you were little and had to tell a story on stage, you couldn't sleep the night before either, and you were the best one")),
           OPT("沒事啦，你們最近好嗎？爸的腰還好嗎？", "It's nothing. How are you two? How's Dad's back?",
               L(MOM, "爸爸的腰很好，他昨天爬梯子掛燈籠", "Dad's back is fine, he climbed a ladder to hang lanterns yesterday"),
               L(MOM, "今天就不好了", "Today it's not fine"),
               L(MOM, "你不要轉移話題，明天加油", "Don't change the subject. Good luck tomorrow"))),
    IMG(MOM, "MomMorningLotus"),
    L(MOM, "這張是加油圖。跟早安圖長得一樣，但意思不一樣。", "This is a good-luck picture. It looks the same as the good-morning one, but it means something different."))

# JC's late beat: the night before the pitch, the heating fails in 402.
script(5042, JC, 15, "D15_JC_Heater",
    L(JC, "在嗎", "you up"),
    L(JC, "402 的熱水器壞了。房東說明天修。", "402's water heater died. landlord says tomorrow."),
    L(JC, "很冷。", "it's cold."),
    CHOOSE(OPT("過來吧。我有暖暖包，還有一壺熱水。", "Come over. I've got hand warmers and a kettle on.",
               F("JC.W3"),
               L(JC, "……三分鐘。", "…three minutes."),
               L(JC, "（江承帶著兩個冷掉的熱狗堡出現）", "(JC turns up with two cold hot-dog burgers)"),
               L(JC, "牆很薄。但你這邊比較暖。", "walls are thin. but your side is warmer.")),
           OPT("我明天要提案，得先睡了。你多穿一點。", "I'm pitching tomorrow, I have to sleep. Wrap up warm.",
               F("JC.C3"),
               L(JC, "嗯。提案加油。", "mm. good luck tomorrow."))))

script(5043, JC, 15, "D15_JC_Parcel",
    L(JC, "打擾了。", "sorry to bother you."),
    L(JC, "你的包裹在我門口放了三天。管家送錯門。", "your parcel's been outside my door for three days. nestbot got the wrong door."),
    L(JC, "402 的熱水器也壞了。今天什麼都不對。", "402's water heater died too. nothing's right today."),
    CHOOSE(OPT("我馬上去拿。要不要順便喝杯熱的？我請。", "Coming to get it now. Want something hot to drink while I'm there? My treat.",
               F("JC.W3"),
               L(JC, "……好。", "…ok."),
               L(JC, "（一小時後）", "(an hour later)"),
               L(JC, "你的茶泡太久了。下次我泡。", "you stewed the tea. next time i'll make it.")),
           OPT("謝謝，我明天再去拿。", "Thanks, I'll pick it up tomorrow.",
               F("JC.C3"),
               L(JC, "ok", "ok"))))

on_day(15, P(1501), P(1502), P(1503), P(1504), P(1551), P(1552), M(5026))
on("MESSAGE", 5026, M(5027))  # Mom calls in the evening
on("MESSAGE", 5027, when("JC.Close")(M(5042)), when("JC.Far")(M(5043)))  # and JC knocks late
day_end(15, 5026, 5027, (5042, 5043), "post")

# ================================================================ day 16 · Thu 1/12 · the pitch
post(1601, NB, 16, "08:00", 90,
     "「提案小隊」貼紙印好了！！只有兩張，一張給我，一張給前輩 🏅",
     "\"PITCH SQUAD\" stickers are printed!! There are only two. One for me, one for senpai 🏅",
     C(PLAYER, "這是你收藏裡第一稀有的嗎？", "Is this the rarest one in your collection?"),
     C(NB, "現在是了 🥹", "it is now 🥹"),
     image="StickerSquad")
post(1602, WEATHER, 16, "07:00", 1730,
     "今天晴時多雲，有一點點暖。適合做大事。",
     "Sunny spells today, a touch warmer. A good day for big things.",
     C(STRANGER, "你怎麼知道我今天有大事", "how did you know i have something big today"),
     C(WEATHER, "每個人每天都有大事。", "Everyone has something big every day."))
post(1603, STUDIO, 16, "15:00", 1288,
     "山燈拿下大稻埕燈節主視覺！「記得的燈」，讓老街的舊時光在燈籠裡亮起來。謝謝 {0} 和 {1}。",
     "Lamplight has won the Dadaocheng Lantern Festival key visual! \"The Lantern That Remembers\" lets the old street's past glow inside its lanterns. Thank you, {0} and {1}.",
     C(HO, "做得好。今天可以不用準時下班。", "Well done. Today you don't have to leave on time."),
     C(NB, "何姐在開玩笑嗎？？何姐會開玩笑？？", "is ms ho joking?? can ms ho joke??"),
     C(RB, "恭喜。樓下的派，今天全部免費。", "Congratulations. Every pie downstairs is free today."),
     tags=[PLAYER, NB], image="PitchPoster")
post(1604, STUDIO, 16, "15:00", 402,
     "這次燈節提案沒有選上。但我們很驕傲：兩個新人，九天，一個從零開始的作品。",
     "We didn't win the Lantern Festival pitch this time. But we're proud: two newcomers, nine days, a piece built from nothing.",
     C(HO, "下一次。", "Next time."),
     C(NB, "下一次！！！", "NEXT TIME!!!"),
     C(RB, "辛苦了。樓下有派。", "Well done, all of you. There's pie downstairs."))
post(1605, SWEETS, 16, "11:30", 530,
     "今天的派是給所有「做了一件很難的事」的人。不用說是什麼事，進來就好。",
     "Today's pies are for everyone who did something hard. You don't have to say what. Just come in.",
     C(STRANGER, "我今天起床了", "i got out of bed today"),
     C(RB, "那很難。請進。", "That is hard. Please come in."))
post(1651, PLAYER, 16, "19:00", 21,
     "提案完了。活下來了。一口吃掉一整顆水果派（它們很小）。",
     "Pitched. Survived. Ate an entire fruit pie in one bite (they're small).",
     C(RB, "您是第一個一口吃完的客人。", "You're the first customer to manage it in one bite."),
     C(NB, "我吃了兩口，輸了 😤", "took me two bites, i lose 😤"))
post(1652, PLAYER, 16, "19:10", 15,
     "今天站在十二個陌生人面前，講了十一分鐘的燈籠。",
     "Today I stood in front of twelve strangers and talked about lanterns for eleven minutes.",
     C(HO, "十一分三十秒。超時三十秒。", "Eleven minutes thirty. Thirty seconds over."),
     C(MOM, "媽媽好驕傲", "Mom is so proud"))

script(5028, CREW, 16, "D16_Crew_Win",
    L(HO, "結果出來了。", "The result is in."),
    L(HO, "我們拿下了。", "We got it.").then(F("PitchWin"), P(1603)),
    L(NB, "？？？？？", "?????"),
    L(NB, "我們？？？拿下？？？燈節？？？", "WE??? GOT??? THE FESTIVAL???"),
    L(HO, "評審說，燈籠裡的舊照片亮起來那一刻，有人哭了。", "The judges said that when the old photos lit up inside the lanterns, someone cried."),
    L(HO, "是因為那 20%。重做的那段。", "It was that 20%. The part you redid."),
    CHOOSE(OPT("是小新的動畫。她撐住了。", "It was Newbie's animation. She held it together.",
               L(NB, "是「我們」撐住的 🥲🥲🥲", "WE held it together 🥲🥲🥲")),
           OPT("何姐，你剛剛是不是也有點想哭？", "Ms. Ho, were you a little teary just now too?",
               L(HO, "沒有。", "No."),
               L(HO, "會議室的冷氣太強。", "The air conditioning in the meeting room is too strong."))),
    L(HO, "今晚我請。不准準時下班。", "Tonight's on me. Leaving on time is forbidden."))

script(5029, CREW, 16, "D16_Crew_Close",
    L(HO, "結果出來了。我們沒有選上。", "The result is in. We weren't chosen.").then(P(1604)),
    L(HO, "評審說概念是最好的，但動畫最後那段沒有完成。", "The judges said the concept was the best, but the last part of the animation wasn't finished."),
    L(NB, "對不起……是我那 20% 沒做完……", "i'm sorry… it's my 20% that didn't get finished…"),
    CHOOSE(OPT("不是你的錯。那晚我應該回去幫你的。", "It's not your fault. I should have gone back to help you that night.",
               L(NB, "前輩……", "senpai…"),
               L(NB, "下次。下次我們一起做完。", "next time. next time we finish it together.")),
           OPT("這個概念得到評審最高分，這很了不起。", "The concept got the judges' top marks. That's huge.",
               L(NB, "……嗯。對。", "…mm. right."),
               L(HO, "下一次，把它做完。", "Next time, finish it."))),
    L(HO, "大家都辛苦了。回家。", "Good work, everyone. Go home."))

script(5030, CREW, 16, "D16_Crew_Safe",
    L(HO, "結果出來了。我們拿到佳作。", "The result is in. We got an honorable mention.").then(P(1604)),
    L(HO, "評審說很漂亮。然後說，很像去年的。", "The judges said it was very pretty. Then they said it looked a lot like last year's."),
    L(NB, "紅燈籠還是很可愛啦 🏮", "red lanterns are still cute tho 🏮"),
    CHOOSE(OPT("下次，我們做會讓人記得的那個。", "Next time we do the one people remember.",
               L(HO, "好。我記住你這句話了。", "Good. I'll hold you to that.")),
           OPT("佳作也很好。第一次就有獎。", "An honorable mention's good. A prize on our first go.",
               L(HO, "是。但你知道你可以更好。", "It is. But you know you can do better."),
               L(NB, "何姐的意思是「很棒」。我翻譯的。", "ms ho means 'great job'. i'm translating."))),
    L(HO, "回家吧。明天尾牙，不准遲到。", "Go home. The banquet's tomorrow. Don't be late."))

post(1606, NB, 16, "08:00", 31,
     "「提案小隊」貼紙印好了。印了一張，貼在我自己的筆電上。",
     "\"PITCH SQUAD\" stickers are printed. I made one. It's on my own laptop.",
     C(STRANGER, "小隊只有一個人嗎", "a squad of one?"))

# Newbie's late beat, the night of the result: will she stay on after her internship?
script(5044, NB, 16, "D16_Newbie_Stay",
    L(NB, "前輩，還沒睡吧", "senpai, still up?"),
    L(NB, "何姐問我實習結束之後，要不要留下來當正職", "ms ho asked if i want to stay on full-time after my internship"),
    L(NB, "我想留。可是我怕我只是運氣好", "i want to. but i'm scared i just got lucky"),
    CHOOSE(OPT("不是運氣。留下來，下一個案子我們一起做。", "It wasn't luck. Stay. We'll do the next one together.",
               F("Newbie.W3"),
               L(NB, "好！！！我明天就跟何姐說！！！", "OKAY!!! I'M TELLING MS HO TOMORROW!!!"),
               L(NB, "前輩晚安 🦄", "night senpai 🦄")),
           OPT("這種事，你自己決定比較好。", "That's something you should decide for yourself.",
               F("Newbie.C3"),
               L(NB, "……也是。", "…yeah. true."),
               L(NB, "我再想想。前輩晚安。", "i'll think about it. night senpai."))))

script(5045, NB, 16, "D16_Newbie_Ask",
    L(NB, "前輩，打擾了", "senpai, sorry to bother you"),
    L(NB, "我的實習下週就結束了", "my internship ends next week"),
    L(NB, "想問一下……你覺得我適合這裡嗎？", "can i ask… do you think i fit in here?"),
    CHOOSE(OPT("適合。對不起，之前都沒好好幫你。留下來吧。", "You do. I'm sorry I never really helped you before. Stay.",
               F("Newbie.W3"),
               L(NB, "前輩……", "senpai…"),
               L(NB, "這是我今年聽過最好的一句話。", "that's the best thing anyone's said to me all year.")),
           OPT("這個要問何姐吧。", "That's one for Ms. Ho.",
               F("Newbie.C3"),
               L(NB, "好。謝謝前輩。", "okay. thanks senpai."))))

# The win needs the night Newbie was helped: alone, she saved 80% and the rest was never finished.
post(1607, JC, 16, "07:50", 5,
     "熱水器修好了。昨晚那壺熱的，謝了。",
     "water heater's fixed. thanks for the hot kettle last night.",
     C(RB, "江承會說謝謝了。", "JC has learned to say thank you."),
     C(JC, "一年一次。", "once a year."))

on_day(16, P(1602), P(1605), P(1651), P(1652), when("JC.W3")(P(1607)),
       when("Newbie.Close")(F("StickerSquad"), P(1601)), when("Newbie.Far")(P(1606)),
       when("Bold", "Newbie.W2")(M(5028)),
       when("Bold", "Newbie.C2")(M(5029)),
       when("Safe")(M(5030)))
for _result in (5028, 5029, 5030):
    on("MESSAGE", _result, when("Newbie.Close")(M(5044)), when("Newbie.Far")(M(5045)))
day_end(16, (5028, 5029, 5030), (5044, 5045), "post")

# ================================================================ day 17 · Fri 1/13 · the year-end banquet
post(1701, STUDIO, 17, "12:00", 188,
     "今晚尾牙！抽獎箱已準備好。何姐今年也會唱歌（她說不會，但去年也這樣說）。",
     "Year-end banquet tonight! The lucky-draw box is ready. Ms. Ho will also be singing (she says she won't, but she said that last year too).",
     C(HO, "我不會。", "I won't."),
     C(NB, "我已經點好歌了 🎤", "already queued her song 🎤"))
post(1702, SWEETS, 17, "15:00", 477,
     "今晚負責山燈尾牙的甜點。三百顆迷你派，老闆的手已經沒有知覺了。",
     "Tonight we're doing the desserts for Lamplight's banquet. Three hundred mini pies. The owner can no longer feel his hands.",
     C(STRANGER, "三百顆！！", "three hundred!!"),
     C(RB, "三百零一。有一顆是試吃的。", "Three hundred and one. One was a taste test."))
post(1703, CATE, 17, "20:00", 301,
     "訂好了週六去台北的高鐵 🚄 某人最好在家。",
     "Booked the high-speed train to Taipei for Saturday 🚄 Someone had better be home.",
     C(PLAYER, "在家！我會下樓接你！", "I'll be home! I'll come down and meet you!"),
     C(CATE, "麻糬也想去，但她咬了寵物旅館的人", "Mochi wanted to come but she bit the pet-hotel person"))
post(1704, CATE, 17, "20:00", 188,
     "週末跟麻糬一起過。很安靜。也很好。",
     "Weekend with Mochi. Very quiet. That's fine too.",
     C(STRANGER, "貓咪週末最棒", "cat weekends are the best"))
post(1705, WEATHER, 17, "07:00", 1620,
     "今晚回暖。適合喝酒、唱歌、後悔。",
     "Milder tonight. Good for drinking, singing and regretting.",
     C(STRANGER, "你怎麼知道我們今天尾牙", "how did you know it's our banquet tonight"),
     C(WEATHER, "今天全台北都尾牙。", "All of Taipei has a banquet tonight."))
post(1751, PLAYER, 17, "23:00", 18,
     "尾牙。何姐唱歌了。我們永遠不會再提這件事。",
     "Year-end banquet. Ms. Ho sang. We will never speak of it again.",
     C(HO, "很好。", "Good."),
     C(NB, "影片我有 😇", "i have video 😇"))
post(1752, PLAYER, 17, "23:05", 12,
     "人生第一次尾牙。評分：十分，會再吃。",
     "My first year-end banquet. Rating: ten out of ten, would eat again.",
     C(RB, "派的部分呢？", "And the pies?"),
     C(PLAYER, "派的部分十一分。", "The pies get eleven."))

script(5031, CREW, 17, "D17_Crew_Lottery",
    L(NB, "前輩！抽獎輪到你了！", "senpai! it's your turn in the lucky draw!"),
    L(HO, "三個信封，選一個。", "Three envelopes. Pick one."),
    CHOOSE(OPT("一號。", "Number one.",
               L(HO, "一號：衛生紙一年份。", "Number one: a year's supply of toilet paper."),
               L(NB, "很實用！！！很實用！！！", "very practical!!! VERY practical!!!")),
           OPT("二號。", "Number two.",
               L(HO, "二號：……我的裱框照片。", "Number two: …a framed photo of me."),
               L(HO, "是誰放進去的。", "Who put this in here."),
               L(NB, "（小新已離開群組）", "(Newbie has left the group)"),
               L(NB, "（小新已加入群組）", "(Newbie has joined the group)")),
           OPT("三號。", "Number three.",
               ACH(9),
               L(HO, "三號：頭獎。電子鍋。", "Number three: the top prize. A rice cooker."),
               L(NB, "頭獎！！！前輩的手氣！！！", "TOP PRIZE!!! SENPAI'S LUCK!!!"),
               L(HO, "新人抽中頭獎，山燈的傳統是：要請大家喝飲料。", "A newcomer who wins the top prize: Lamplight tradition says you buy everyone drinks."))),
    L(HO, "好了，我去唱歌了。", "Right. I'm off to sing."),
    L(NB, "她說她不會唱的！！！", "SHE SAID SHE WOULDN'T SING!!!"))

script(5032, MOM, 17, "D17_Mom_Weiya",
    L(MOM, "尾牙有抽到什麼嗎", "Win anything at the banquet"),
    L(MOM, "你爸以前尾牙抽到一台腳踏車，騎了二十年", "Your dad won a bicycle at a banquet once, rode it for twenty years"),
    CHOOSE(OPT("抽到了，下次跟你說是什麼。", "I did. I'll tell you what it is next time.",
               L(MOM, "好，媽媽猜是電子鍋", "Okay. Mom guesses a rice cooker")),
           OPT("媽，爸那台腳踏車還在嗎？", "Mom, is Dad's bicycle still around?",
               L(MOM, "在，在倉庫", "Yes, in the shed"),
               L(MOM, "他說等你回來要一起修", "He says when you're back you'll fix it up together"))),
    L(MOM, "不要喝太多。喝了要喝水。", "Don't drink too much. If you drink, drink water too."))

# Rainbow's late beat: three hundred pies have to reach the banquet.
script(5046, RB, 17, "D17_Rainbow_Pies",
    L(RB, "打擾您。今晚尾牙的三百顆派，要從店裡搬到餐廳。", "Sorry to trouble you. Tonight's three hundred pies have to get from the shop to the restaurant."),
    L(RB, "我的手還可以。我的膝蓋不太同意。", "My arms are willing. My knees disagree."),
    CHOOSE(OPT("我提早一小時下班去幫你搬，反正我們去同一個地方。", "I'll leave work an hour early and help you carry them. We're going to the same place anyway.",
               F("Rainbow.W3"),
               L(RB, "謝謝您。", "Thank you."),
               L(RB, "（一小時後）", "(an hour later)"),
               L(RB, "您搬了九十顆，一顆都沒掉。我要寫進店史。", "You carried ninety and didn't drop one. That's going in the shop's history.")),
           OPT("今天走不開，抱歉。叫外送好不好？", "I can't get away today, sorry. How about a delivery service?",
               F("Rainbow.C3"),
               L(RB, "好的。外送也很好。", "Of course. Delivery is fine too."),
               L(RB, "您今晚吃派的時候，請記得它們很重。", "When you eat the pies tonight, please remember they were heavy."))))

script(5047, RB, 17, "D17_Rainbow_Ask",
    L(RB, "您好，冒昧打擾。", "Hello. Forgive the intrusion."),
    L(RB, "今晚山燈尾牙的三百顆派，需要有人幫忙搬到餐廳。江承在加班。", "Tonight's three hundred pies for the Lamplight banquet need carrying to the restaurant. JC is working late."),
    L(RB, "如果您不方便，完全沒關係。", "If it's not convenient, that's completely all right."),
    CHOOSE(OPT("方便。我現在就下樓。", "It's no trouble. I'm coming down now.",
               F("Rainbow.W3"),
               L(RB, "……謝謝您。", "…Thank you."),
               L(RB, "（一小時後）", "(an hour later)"),
               L(RB, "這是我第一次看您笑。派會記得的。", "That's the first time I've seen you laugh. The pies will remember.")),
           OPT("今天真的不方便，抱歉。", "Today really isn't good, sorry.",
               F("Rainbow.C3"),
               L(RB, "好的。祝您尾牙愉快。", "Of course. Enjoy the banquet."))))

post(1706, STUDIO, 17, "10:00", 344,
     "好消息：實習生 {0} 下個月起，成為山燈的正式設計師。",
     "Good news: from next month, our intern {0} joins Lamplight as a full-time designer.",
     C(NB, "我會讓更多蚵仔煎跳舞！！！", "I WILL MAKE MORE OYSTER OMELETTES DANCE!!!"),
     C(HO, "九點。", "Nine."),
     tags=[NB])

# Cate notices a like on her weekend post, whichever weekend it is.
post(1707, CATE, 17, "20:30", 96,
     "有人按讚了。很好，那就說定了：週六，某人在家。",
     "Someone liked it. Good. That settles it: Saturday, someone is home.",
     C(STRANGER, "好甜", "so sweet"))
post(1708, CATE, 17, "20:30", 54,
     "有人按讚了。好啦，週末好像也沒那麼安靜。",
     "Someone liked it. Fine, maybe the weekend isn't that quiet after all.",
     C(CATE, "麻糬說她沒有按", "Mochi says it wasn't her"))
on("LIKE", 1703, P(1707))
on("LIKE", 1704, P(1708))

on_day(17, P(1701), P(1702), P(1705), P(1751), P(1752), when("Newbie.W3")(P(1706)),
       when("Rainbow.Close")(M(5046)), when("Rainbow.Far")(M(5047)),
       when("Cate.Close")(P(1703)), when("Cate.Far")(P(1704)))
# The banquet's lucky draw after the pies, and Mom's question after the banquet.
on("MESSAGE", 5046, M(5031))
on("MESSAGE", 5047, M(5031))
on("MESSAGE", 5031, M(5032))
POTLUCK = presence("Potluck", ("JC", "Rainbow", "Newbie"))
day_end(17, (5046, 5047), 5031, 5032, "post")

# ================================================================ day 18 · Sat 1/14
def potluck_notice(pid: int, present: tuple[str, ...]):
    comments = []
    if "JC" in present:
        comments.append(C(JC, "我帶辣椒醬。", "i'm bringing hot sauce."))
    if "Rainbow" in present:
        comments.append(C(RB, "我帶派。還有椅子。還有大家。", "I'm bringing pies. And chairs. And everyone."))
    if "Newbie" in present:
        comments.append(C(NB, "我可以來嗎？我不是四樓的 🥺", "can i come? i'm not fourth floor 🥺"))
        comments.append(C(RB, "可以。今天起您是四樓的榮譽住戶。", "You may. As of today, you are an honorary fourth-floor tenant.")
                        if "Rainbow" in present else C(PLAYER, "當然可以。", "Of course you can."))
    if not present:
        comments.append(C(PLAYER, "我會去。", "I'll be there."))
    post(pid, NEST4F, 18, "10:00", 4,
         "明天晚上六點頂樓百樂餐。帶一道菜，或一個故事。",
         "Rooftop potluck tomorrow at 6 p.m. Bring a dish, or a story.",
         *comments)


# Who comes to the potluck: the friends at the door once the late beats are over (day 17).
POTLUCK_IDS = {}
for _i, (_present, _flag) in enumerate(sorted(POTLUCK.items(), key=lambda kv: -len(kv[0]))):
    POTLUCK_IDS[_present] = _i
    potluck_notice(1801 if _i == 0 else 1810 + _i, _present)
post(1802, CATS, 18, "14:00", 7344,
     "38 巷老大今日在小窩一樓甜點店門口午睡。店主為他搬了一張椅子。",
     "The Lane 38 boss napped at the door of the dessert shop on the Nest's ground floor today. The owner moved a chair for him.",
     C(STRANGER, "店主也太寵", "the owner spoils him"),
     C(RB, "他是常客。", "He's a regular."),
     image="AlleyCatChair")
post(1803, BAO, 18, "06:30", 70,
     "週末也開。過年前最後一個週末，蛋加倍。",
     "Open on weekends too. Last weekend before Lunar New Year: double egg.",
     C(JC, "包伯是好人。", "uncle bao is a good man."))
post(1804, WEATHER, 18, "07:00", 1402,
     "週末天氣穩定。明晚頂樓聚餐的各位：不會下雨，我保證。（氣象學不保證）",
     "Stable weekend weather. Rooftop dinner people tomorrow night: no rain, I promise. (Meteorology does not promise.)",
     C(STRANGER, "你怎麼知道有人要去頂樓聚餐", "how do you know someone's having a rooftop dinner"),
     C(WEATHER, "大家都在頂樓聚餐。", "Everyone's having rooftop dinners."))
post(1805, CATE, 18, "15:30", 655,
     "台北！到了十分鐘，阿虹已經餵了我四顆派。這裡的人怎麼回事 🥹",
     "Taipei! Ten minutes in and Rainbow has already fed me four pies. What is WITH the people here 🥹",
     C(RB, "您太瘦了。", "You're too thin."),
     C(PLAYER, "他對每個人都這樣，習慣就好。", "He does that to everyone. You get used to it."),
     image="CateTaipei")

script(5033, CATE, 18, "D18_Cate_Visit",
    L(CATE, "我在樓下了！！！", "I'M DOWNSTAIRS!!!"),
    L(CATE, "一個好大的人在餵我吃派，他說他是你鄰居", "a very large man is feeding me pie and says he's your neighbor"),
    CHOOSE(OPT("那是阿虹！我馬上下去！", "That's Rainbow! Coming down now!",
               L(CATE, "快點，我要被派淹死了", "hurry, I'm drowning in pie")),
           OPT("你先吃，我找一下鑰匙……", "Keep eating, I'm just finding my keys…",
               L(CATE, "你的鑰匙一定在第 9 箱", "your keys are in box 9, I guarantee it"))),
    L(CATE, "（一小時後）", "(an hour later)"),
    L(CATE, "欸，你房間很好", "hey, your room's nice"),
    L(CATE, "不只是房間。是你在這裡的樣子。", "not just the room. the way you are here."),
    L(CATE, "你剛搬來那天，我其實很怕你一個人撐著。現在我不怕了。", "the day you moved, I was honestly scared you'd just grit your teeth alone. I'm not scared anymore."),
    L(CATE, "所以，你是真的過得好，還是又在跟我說「我很好」？", "so. are you actually doing well, or is this another \"I'm fine\"?"),
    CHOOSE(OPT("剛搬來的時候不太好。現在，是真的好。", "It wasn't great when I first moved. Now it really is.",
               F("Cate.W3"),
               L(CATE, "那就好。我要聽的就是這句。", "good. that's the one I wanted to hear."),
               L(CATE, "明天的頂樓聚餐，我也要去。高鐵票改好了。", "I'm coming to tomorrow's rooftop thing too. changed my train already.")),
           OPT("都很好啊，你想太多了。", "Everything's fine. You're overthinking it.",
               F("Cate.C3"),
               L(CATE, "……好。", "…okay."),
               L(CATE, "我明天一早的車回台南。", "I'm taking the early train back to Tainan tomorrow."))),
    IMG(CATE, "MochiToy"),
    L(CATE, "這是麻糬送你的逗貓棒。她說你是她的人類分身。", "this is Mochi's feather toy, a gift. she says you're her human twin."))

script(5034, CATE, 18, "D18_Cate_Quiet",
    L(CATE, "最近好嗎", "how are you doing"),
    L(CATE, "好像很久沒好好聊了", "feels like we haven't properly talked in ages"),
    CHOOSE(OPT("對不起，這陣子一直說忙。其實是我不知道怎麼跟你說我過得不好。", "I'm sorry I kept saying I was busy. The truth is I didn't know how to tell you I wasn't doing well.",
               F("Cate.W3"),
               L(CATE, "……你知道嗎，我等這句等了很久", "…you know, I've been waiting a long time for that one"),
               L(CATE, "記仇本，我撕掉兩頁", "I just tore two pages out of the grudge notebook"),
               L(CATE, "過年前我們視訊。讓麻糬看看你", "let's video call before the holiday. Mochi wants to see you")),
           OPT("都還好！你呢？", "All good! You?",
               F("Cate.C3"),
               L(CATE, "也還好", "also good"),
               L(CATE, "麻糬很好。我也很好。大概。", "Mochi's good. I'm good. probably."))),
    L(CATE, "照顧好自己喔，台北人。", "look after yourself, Taipei person."))

script(5035, JC, 18, "D18_JC_HotSauce",
    L(JC, "你的辣椒紅了。", "your chilies are red."),
    L(JC, "我在做辣椒醬。缺辣椒。", "i'm making hot sauce. short on chilies."),
    CHOOSE(OPT("摘吧！讓它們為百樂餐犧牲。", "Pick them! Let them give their lives for the potluck.",
               F("ChiliHarvested"),
               L(JC, "我會讓它們死得其所。", "they won't die in vain."),
               L(JC, "植株我搬上頂樓花園了。阿虹說那裡比較多太陽。", "moved the plant up to the roof garden. rainbow says it gets more sun there."),
               IMG(JC, "HotSauceBottle")),
           OPT("它們太好看了，讓它們留在窗台上吧。", "They look too nice. Let's leave them on the windowsill.",
               L(JC, "好。", "ok."),
               L(JC, "那我用超市的。超市的沒有故事。", "supermarket ones then. supermarket ones have no story."))),
    L(JC, "明天六點。頂樓。", "tomorrow. six. roof."))

post(1806, SWEETS, 18, "09:00", 612,
     "昨天有人幫老闆把三百顆派搬到尾牙會場，一顆都沒掉。已寫進店史。",
     "Yesterday someone helped the owner carry three hundred pies to the banquet and didn't drop a single one. It has gone into the shop's history.",
     C(STRANGER, "店史有幾頁", "how many pages is the shop's history"),
     C(RB, "今天多了一頁。", "One more than yesterday."))

on_day(18, P(1802), P(1803), P(1804), when("Rainbow.W3")(P(1806)),
       [when(flag)(P(1801 if i == 0 else 1810 + i)) for present, flag in POTLUCK.items()
        for i in [POTLUCK_IDS[present]]],
       when("Cate.Close")(P(1805), M(5033)), when("Cate.Far")(M(5034)))
# JC's hot sauce needs the chilies and a JC who still comes round; it comes after Cate's chat.
for _cate in (5033, 5034):
    on("MESSAGE", _cate, when("ChiliFruit", "JC.Door")(M(5035)))
day_end(18, (5033, 5034))

# ================================================================ day 19 · Sun 1/15 · the rooftop potluck
post(1901, JC, 19, "16:00", 9,
     "辣椒醬第一批。辣椒來自 403。",
     "hot sauce, batch one. chilies courtesy of 403.",
     C(RB, "很辣。很好。", "Very hot. Very good."),
     C(PLAYER, "我的辣椒終於有用了！", "My chilies are finally useful!"),
     image="HotSauceJar")
post(1902, SWEETS, 19, "11:00", 590,
     "今晚店裡提早打烊：老闆要去小窩頂樓吃飯。",
     "Closing early tonight: the owner is off to dinner on the Nest's roof.",
     C(STRANGER, "好羨慕頂樓的人", "so jealous of the roof people"),
     C(RB, "頂樓的人也很羨慕您，您有明天的派。", "The roof people envy you too. You have tomorrow's pies."))
post(1910, SWEETS, 19, "11:00", 388,
     "今晚照常營業到九點。年前最後一個星期天，派做得比平常多。",
     "Open as usual until 9 tonight. The last Sunday before the holiday, so there are more pies than usual.",
     C(STRANGER, "老闆不去頂樓嗎", "isn't the owner going up to the roof"),
     C(RB, "今晚店裡需要我。", "The shop needs me tonight."))
post(1903, NB, 19, "17:00", 102,
     "人生第一次在台北參加百樂餐！！帶了我媽寄來的蘿蔔糕，高雄的味道 🦄",
     "First potluck of my life in Taipei!! Bringing the radish cake my mom mailed up. A taste of Kaohsiung 🦄",
     C(STRANGER, "蘿蔔糕要沾醬油膏", "radish cake needs soy paste"),
     C(NB, "你是誰！！但好！！", "WHO ARE YOU!! but ok!!"))
post(1904, MOM, 19, "09:00", 26,
     "你的房間整理好了。你爸整理的（整理得很爛）。",
     "Your room at home is ready. Your father tidied it (badly).",
     C(PLAYER, "謝謝爸。", "Thanks, Dad."),
     C(MOM, "爸爸說不客氣，他還是不會打字", "Dad says you're welcome, he still can't type"))


def potluck_post(pid: int, present: tuple[str, ...]):
    comments = []
    if "Rainbow" in present:
        comments.append(C(RB, "是因為熱可可。", "That's the hot cocoa."))
    if "JC" in present:
        comments.append(C(JC, "是因為辣椒醬。", "it's the hot sauce."))
    if "Newbie" in present:
        comments.append(C(NB, "是因為我們！！！", "IT'S BECAUSE OF US!!!"))
    if not present:
        comments.append(C(MOM, "有吃飽就好", "As long as you ate properly"))
    post(pid, PLAYER, 19, "21:00", 24, "頂樓百樂餐。11 度。但很暖。", "Rooftop potluck. 11°C. Warm anyway.",
         *comments, image="RooftopPotluck")


post(1952, PLAYER, 19, "21:05", 19,
     "這裡有些人，我三週前還不認識。",
     "Some of these people, I didn't know three weeks ago.",
     C(CATE, "我認識你十年了，我先說", "I've known you ten years, just saying"),
     C(MOM, "媽媽認識你二十六年了", "Mom has known you twenty-six years"))

# Cate's Sunday, by whether she visited (Close) and how her late beat went.
post(1905, CATE, 19, "21:30", 702,
     "台北的頂樓百樂餐。麻糬一定會討厭這裡，太吵了。我很喜歡。",
     "A rooftop potluck in Taipei. Mochi would hate it: far too loud. I love it.",
     C(RB, "下次請帶麻糬來。我會準備魚口味的派。", "Next time, please bring Mochi. I'll make a fish-flavored pie."),
     C(CATE, "阿虹不可以，這是犯罪", "Rainbow no. that's a crime"),
     image="RooftopPotluck")
post(1907, CATE, 19, "09:40", 140,
     "一早的高鐵回台南。台北很好，大家都很好。大概。",
     "Early train back to Tainan. Taipei was nice. Everyone's nice. Probably.",
     C(STRANGER, "大概？", "probably?"))
post(1908, CATE, 19, "21:30", 410,
     "在台南滑著大家的頂樓照片。某人剛剛打來，講了一個小時。記仇本瘦了兩頁。",
     "Scrolling through everyone's rooftop photos from Tainan. Someone just called and we talked for an hour. The grudge notebook is two pages lighter.",
     C(STRANGER, "記仇本是什麼", "what's a grudge notebook"),
     C(CATE, "是友情的帳本", "the ledger of a friendship"))
post(1906, CATE, 19, "21:30", 233,
     "在台南滑著大家的頂樓照片。麻糬跟我，兩人份的火鍋。",
     "Scrolling through everyone's rooftop photos from Tainan. Mochi and me, hotpot for two.",
     C(STRANGER, "兩人份火鍋也很棒", "hotpot for two is great too"),
     C(CATE, "麻糬只吃了高麗菜。她是奇怪的貓。", "Mochi only ate the cabbage. she's a strange cat."))

# Mom's morning question: what are you bringing? (Her recipe shows up on day 20.)
script(5048, MOM, 19, "D19_Mom_Dish",
    L(MOM, "今天頂樓聚餐對不對", "The rooftop dinner is today, isn't it"),
    L(MOM, "你要帶什麼", "What are you bringing"),
    CHOOSE(OPT("我想做你的滷肉。你教我，一步一步來。", "I want to make your braised pork. Teach me, one step at a time.",
               F("MomsRecipe"),
               L(MOM, "好！！！", "Okay!!!"),
               L(MOM, "先去買五花肉，要帶皮的。媽媽打給你", "First go and buy pork belly, skin on. Mom is calling you"),
               L(MOM, "（通話 3 小時 04 分）", "(call: 3 hr 4 min)")),
           OPT("超商關東煮。別擔心，很受歡迎的。", "Convenience-store oden. Don't worry, it's very popular.",
               L(MOM, "關東煮也好", "Oden is fine too"),
               L(MOM, "記得買熱的", "Make sure it's hot"))),
    L(MOM, "先跟大家說新年快樂。媽媽也說。", "Tell everyone Happy Lunar New Year. From Mom too, a little early."))


def potluck_chat(cid: int, present: tuple[str, ...]):
    """The rooftop chat of the fourth floor with whoever came; the absent send word."""
    jc, rb, nb = ("JC" in present), ("Rainbow" in present), ("Newbie" in present)
    lines = []
    if rb:
        lines.append(L(RB, "各位，頂樓的桌子擺好了。", "Everyone, the table on the roof is set."))
        if not jc:
            lines.append(L(RB, "江承說他今晚加班，不上來了。", "JC says he's working late tonight. He won't be coming up."))
        if not nb:
            lines.append(L(RB, "小新說她今晚要打包回高雄，祝大家新年快樂。", "Newbie says she's packing for Kaohsiung tonight, and wishes everyone a happy Lunar New Year."))
    elif jc:
        lines.append(L(JC, "桌子擺好了。阿虹說店裡忙，派先送上來了。", "table's set. rainbow says the shop's busy. he sent the pies up anyway."))
        if not nb:
            lines.append(L(JC, "小新說她今晚要打包回高雄。", "newbie says she's packing for kaohsiung tonight."))
    elif nb:
        lines.append(L(NB, "頂樓好冷！！桌子是我擺的 🦄", "IT'S COLD UP HERE!! i set the table 🦄"))
        lines.append(L(NB, "阿虹說店裡忙，派先送上來了！江承在加班！", "rainbow says the shop's busy, he sent the pies up! JC is working late!"))
    else:
        lines.append(L(NEST4F, "（今晚的百樂餐，群組很安靜。頂樓的桌子是你一個人擺的。）",
                       "(The group is quiet about tonight's potluck. You set the table on the roof by yourself.)"))
    if nb:
        lines.append(L(NB, "我是四樓榮譽住戶 🦄 我帶了蘿蔔糕！", "honorary fourth floor tenant reporting 🦄 i brought radish cake!"))
    if jc:
        lines.append(L(JC, "{0} 的菜，第二碗。", "second bowl of {0}'s dish.", tags=[PLAYER]))
    if rb:
        lines.append(L(RB, "來，乾杯。敬小窩。", "Now, a toast. To the Nest."))
    if jc:
        lines.append(L(JC, "敬薄牆。", "to thin walls."))
    if nb:
        lines.append(L(NB, "敬前輩！", "to senpai!"))
    lines.append(LIKE(RB if rb else JC if jc else NB if nb else NEST4F))
    bits = "".join("1" if w in present else "0" for w in ("JC", "Rainbow", "Newbie"))
    script(cid, NEST4F, 19, "D19_4F_Potluck" if cid == 5036 else f"D19_4F_Potluck_{bits}", *lines)


POTLUCK_CHATS = []
for _present, _flag in POTLUCK.items():
    _i = POTLUCK_IDS[_present]
    _cid = 5036 if _i == 0 else 5048 + _i
    potluck_chat(_cid, _present)
    potluck_post(1951 if _i == 0 else 1960 + _i, _present)
    POTLUCK_CHATS.append(_cid)
    on("MESSAGE", 5048, when(_flag)(M(_cid)))  # the rooftop in the evening, after Mom's call
    on("MESSAGE", _cid, when("Circle")(M(5037)))  # and the trophy at the door after it
    on_day(19, when(_flag)(P(1951 if _i == 0 else 1960 + _i)))

script(5037, JC, 19, "D19_JC_Trophy",
    L(JC, "門口。", "your door."),
    L(JC, "我們做了一個東西給你。", "we made you something."),
    IMG(JC, "TenantTrophy"),
    L(JC, "「年度最佳住戶」。湯罐頭做的。阿虹寫的字，小新貼的貼紙。", "\"tenant of the year\". made from a soup can. rainbow did the lettering, newbie did the stickers."),
    L(JC, "凱特說要加麻糬的毛，我拒絕了。", "cate wanted to add mochi's fur. i said no."),
    CHOOSE(OPT("我……我要把它擺在最顯眼的地方。", "I… I'm putting it somewhere everyone can see.",
               L(JC, "嗯。", "mm.")),
           OPT("江承，你是不是在害羞？", "JC, are you being shy?",
               L(JC, "牆很薄。", "walls are thin."),
               L(JC, "晚安。", "night."))))

on_day(19, P(1904), P(1952), M(5048),
       when("Rainbow.Door")(P(1902)), when("Rainbow.Away")(P(1910)), when("Newbie.Door")(P(1903)),
       when("ChiliHarvested")(P(1901)),
       when("Cate.Close", "Cate.W3")(P(1905)), when("Cate.Close", "Cate.C3")(P(1907)),
       when("Cate.Far", "Cate.W3")(P(1908)), when("Cate.Far", "Cate.C3")(P(1906)))
day_end(19, 5048, tuple(POTLUCK_CHATS), "post")

# ================================================================ day 20 · Mon 1/16 · the decision
post(2001, WEATHER, 20, "07:00", 2208,
     "終於，晴天。本週都會是好天氣。要出發的人，一路順風。",
     "At last: sunshine. Good weather all week. If you're setting off somewhere: safe travels.",
     C(STRANGER, "天氣狂你終於說了好消息", "weather nerd finally has good news"))
post(2002, STUDIO, 20, "09:00", 205,
     "過年前的最後一週。山燈的燈，下週開始休息。",
     "The last week before the holidays. Lamplight's lights get a rest from next week.",
     C(HO, "休息也是工作的一部分。", "Rest is part of the job."),
     C(NB, "何姐這句話我要做成貼紙", "ms ho i'm turning that into a sticker"))
post(2003, SWEETS, 20, "12:00", 812,
     "年節禮盒全部售完。謝謝大家。剩下的派，留給還沒回家的人。",
     "Lunar New Year gift boxes: sold out. Thank you, everyone. The pies that are left are for those who haven't gone home yet.",
     C(STRANGER, "我今年不回家，明天去拿", "not going home this year. coming for one tomorrow"),
     C(RB, "歡迎。留您的位子。", "Welcome. I'll keep you a seat."))
post(2004, JC, 20, "08:00", 7,
     "牆很薄。今天 403 很安靜。",
     "walls are thin. 403's quiet today.",
     C(RB, "是在想事情吧。", "Thinking, I expect."))

script(5038, MOM, 20, "D20_Mom_Ticket",
    L(MOM, "二十號的火車，行李收了沒", "The train on the 20th, have you packed"),
    L(MOM, "媽媽不是催你。媽媽是在催你。", "Mom's not rushing you. Mom is rushing you."),
    L(MOM, "不過你如果想留在那裡，也可以跟媽媽說", "But if you want to stay up there, you can tell Mom that too"),
    CHOOSE(OPT("我回家。幫我留一碗湯。", "I'm coming home. Save me a bowl of soup.",
               L(MOM, "留一鍋", "I'll save a whole pot"),
               ME("我過完年就回台北，這裡也有人在等我。", "I'll be back in Taipei after the holiday. People are waiting here too.").then(finale(True))),
           OPT("媽，今年我想留在這裡過年。", "Mom, I want to spend Lunar New Year here this year.",
               L(MOM, "……好", "…Okay"),
               L(MOM, "那除夕晚上要視訊。要讓媽媽看你吃飯。", "Then a video call on Lunar New Year's Eve. Mom wants to watch you eat."),
               ME("一定。我會讓你看到，我在這裡過得很好。", "I promise. I'll show you I'm doing fine here.").then(finale(False)))))

script(5039, MOM, 20, "D20_Mom_NoTicket",
    L(MOM, "媽媽寄的年到了沒", "Has the Lunar New Year Mom mailed you arrived"),
    L(MOM, "香腸、烏魚子、柿餅，還有你爸的春聯", "Sausages, mullet roe, dried persimmons, and your father's couplets"),
    L(MOM, "第一年不在家過年，會不會難過", "First Lunar New Year away from home. Will you be sad"),
    CHOOSE(OPT("有一點。但除夕我會打給你，整晚都不掛。", "A little. But I'll call you on Lunar New Year's Eve and stay on all night.",
               L(MOM, "好。媽媽等你", "Okay. Mom will be waiting"),
               ME("媽，謝謝你讓我試試看。", "Mom, thank you for letting me try this.").then(finale(False))),
           OPT("媽，不然今年換你跟爸上來台北？", "Mom, what if you and Dad came up to Taipei this time?",
               L(MOM, "你爸說他腰不好", "Your father says his back is bad"),
               L(MOM, "然後他去查了火車時刻表", "Then he went and looked up the train times"),
               ME("那我們明年一起搶票。", "Then next year we grab tickets together.").then(finale(False)))))

post(2005, MOM, 20, "10:30", 31,
     "昨天有人打電話來學做滷肉，學了三個小時。聽說整鍋吃光了。媽媽很驕傲。",
     "Yesterday someone called to learn my braised pork and stayed on the phone three hours. I hear the whole pot got eaten. Mom is very proud.",
     C(STRANGER, "阿姨我也想學", "auntie can i learn too"),
     C(MOM, "可以，要吃飽", "Yes. Eat properly"))
on_day(20, P(2001), P(2002), P(2003), P(2004), when("MomsRecipe")(P(2005)),
       when("Ticket")(M(5038)), when("NoTicket")(M(5039)))
