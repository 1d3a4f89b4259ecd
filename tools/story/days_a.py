"""Days 1 to 7: moving in, the year's end, the first day at work."""
from dsl import *
from story import CATE, JC, RB, NB, MOM, HO, STUDIO, SWEETS, CATS, NEST4F, CREW, WEATHER, BAO, STRANGER, BOT

ME_ = PLAYER

# ================================================================ day 1 · Wed 12/28 · moving in
post(101, NEST4F, 1, "10:05", 3,
     "歡迎新住戶 {0} 入住 403！倒垃圾時間：一、二、四、五、六晚上九點。垃圾車會唱《少女的祈禱》，聽到就衝。",
     "Welcome to our new tenant in 403, {0}! Trash: Mon, Tue, Thu, Fri, Sat at 9 p.m. The truck plays \"A Maiden's Prayer\". When you hear it, run.",
     C(JC, "歡迎。牆很薄。", "welcome. the walls are thin."),
     C(RB, "歡迎。樓下有派。", "Welcome. There is pie downstairs."),
     tags=[PLAYER], image="NestBuilding")
post(102, CATE, 1, "11:40", 214,
     "我最好的朋友在台南住了八年，今天正式拋棄台南，搬去台北了 😭 {0} 你記得，台北的豆花是甜的沒錯，但沒有我們的好吃。",
     "My best friend gave Tainan eight years and today officially abandoned it for Taipei 😭 {0}, remember: Taipei tofu pudding is sweet, sure, but it's not OUR tofu pudding.",
     C(STRANGER, "台南人的驕傲不容挑戰", "never challenge a Tainan person's pride"),
     C(PLAYER, "我只是搬家，不是叛國。", "I moved. I didn't commit treason."),
     C(CATE, "還有，你上車前說去台北「只工作、不交朋友」。記下來了，記仇本第 0 頁。",
       "also, before your train you said Taipei would be \"work only, no friends\". noted. grudge notebook, page 0."),
     tags=[PLAYER])
post(103, WEATHER, 1, "15:20", 1802,
     "冷氣團今晚報到。台北最低 11 度，體感 6 度。剛搬家的人：棉被比網路重要。",
     "Cold air mass arriving tonight. Taipei low of 11°C, feels like 6. If you just moved: sort out the comforter before the Wi-Fi.",
     C(STRANGER, "棉被在第 9 箱，網路已經接好了", "comforter is in box 9, wifi is already connected"),
     C(WEATHER, "優先順序錯誤。", "Wrong priorities."))
post(104, SWEETS, 1, "16:30", 356,
     "今日出爐：草莓、奇異果、芒果青迷你水果派。一口一個，老闆的一口是三個。",
     "Fresh today: strawberry, kiwi and green-mango mini fruit pies. One bite each. The owner's bite is three.",
     C(STRANGER, "老闆的手比派大十倍", "the owner's hand is ten times the size of the pie"),
     C(RB, "是十二倍。", "Twelve."),
     image="RainbowFruitPie")
post(151, PLAYER, 1, "21:10", 8,
     "搬家完成。箱子：14 箱。體力：0。",
     "Moved in. Boxes: 14. Energy: 0.",
     C(CATE, "14 箱？你明明只有三件衣服", "14 boxes?? you own three shirts"),
     C(MOM, "有沒有吃飯", "Have you eaten"),
     image="BoxesRoom")
post(152, PLAYER, 1, "21:12", 5,
     "新城市，新的我。（舊的我還在其中一箱裡，還沒拆。）",
     "New city, new me. (The old me is still in one of these boxes. Haven't unpacked it yet.)",
     C(CATE, "舊的你比較好笑，記得拆", "the old you was funnier. unpack it"),
     C(JC, "牆很薄。我聽到你在跟箱子講話。", "walls are thin. i heard you talking to the boxes."))

script(5040, BOT, 1, "D01_Bot_Welcome",
    L(BOT, "您好，403 號房住戶。我是小窩管家 🤖，小窩的自動服務帳號。", "Hello, tenant of room 403. I am NestBot 🤖, the Nest's automated service account."),
    L(BOT, "Wi-Fi 名稱：Nest_4F，密碼：nest4ever。熱水器請先開瓦斯再開水，順序錯誤將導致冷水與後悔。", "Wi-Fi: Nest_4F, password: nest4ever. For hot water, open the gas before the tap. The wrong order leads to cold water and regret."),
    CHOOSE(OPT("謝謝。你是真人嗎？", "Thanks. Are you a real person?",
               L(BOT, "我不是真人。我是一個很努力的試算表。", "I am not a real person. I am a very hard-working spreadsheet.")),
           OPT("熱水器為什麼要講得這麼恐怖？", "Why do you make the water heater sound so scary?",
               L(BOT, "根據紀錄，上一位住戶在十二月洗了冷水澡十一次。我只是在保護您。", "According to my records, the previous tenant took eleven cold showers in December. I am only protecting you."))),
    L(BOT, "祝您入住愉快。回覆功能已開啟，但我大多時候聽不懂。", "Enjoy your stay. Replies are enabled, but I mostly won't understand them."))

script(5001, MOM, 1, "D01_Mom_Arrived",
    IMG(MOM, "MomMorningLotus"),
    L(MOM, "到了沒", "You there yet"),
    L(MOM, "到了要說啊，媽媽從中午等到現在", "Tell me when you arrive, I've been waiting since noon"),
    CHOOSE(OPT("到了到了，東西都搬上來了。", "I'm here, everything's upstairs.",
               L(MOM, "四樓沒有電梯喔？你的腰", "Fourth floor and no elevator? Your back")),
           OPT("媽，現在是晚上九點，早安圖是……？", "Mom, it's 9 p.m. Why a good-morning picture?",
               L(MOM, "早安圖比較漂亮啊", "The good-morning ones are prettier"),
               L(MOM, "而且台北那麼遠，說不定那邊還是早上", "And Taipei is so far, maybe it's still morning there"))),
    L(MOM, "有沒有吃飯", "Have you eaten"),
    CHOOSE(OPT("吃了，樓下甜點店的老闆請我吃派。", "Yes, the man from the dessert shop downstairs gave me a pie.",
               L(MOM, "派不是飯", "Pie is not dinner"),
               L(MOM, "但是人家請你要說謝謝", "But when someone treats you, you say thank you")),
           OPT("還沒，等一下泡麵。", "Not yet. Instant noodles in a bit.",
               L(MOM, "泡麵！！", "Instant noodles!!"),
               L(MOM, "我寄一箱香腸上去", "I'm mailing you a box of sausages"))),
    L(MOM, "早點睡。被子蓋好。媽媽愛你 ❤️", "Sleep early. Stay under the covers. Mom loves you ❤️"),
    LIKE(MOM))

script(5002, CATE, 1, "D01_Cate_Address",
    L(CATE, "欸你到了嗎", "hey did you make it"),
    L(CATE, "麻糬今天一直坐在你以前的位子上，她在抗議", "Mochi sat in your old spot all day. it's a protest"),
    IMG(CATE, "MochiProtest"),
    L(CATE, "給我你的新地址，我要寄明信片給你 📮", "send me your new address, I'm mailing you a postcard 📮"),
    CHOOSE(OPT("台北市大同區，小窩 403。寄來吧。", "Nest, room 403, Datong District, Taipei. Send it.",
               F("GaveAddress"),
               L(CATE, "收到！三天內到，不然我去郵局鬧", "got it! three days, or I go and make a scene at the post office"),
               L(CATE, "不准偷看背面，要先看正面", "no reading the back first. front first")),
           OPT("等我安頓好再給你，現在連門牌都還沒看清楚。", "Let me settle in first. I haven't even looked at the door number properly.",
               F("AddressLater"),
               L(CATE, "好啦，可是你每次說「等一下」就是三個月", "fine. but when you say 'later' it means three months"),
               L(CATE, "我記下來了喔。我有記仇本。", "I'm writing this down. I have a grudge notebook."))),
    L(CATE, "晚安，台北人 🌙", "night, Taipei person 🌙"))

on_day(1, P(101), P(102), P(103), P(104), P(151), P(152), M(5040), M(5001), M(5002))
day_end(1, 5001, 5002, "post")

# ================================================================ day 2 · Thu 12/29
post(201, JC, 2, "03:12", 2,
     "凌晨三點，水管又在唱歌了。",
     "3 a.m. the pipes are singing again.",
     C(RB, "那是四樓的熱水器。它很寂寞。", "That's the fourth-floor water heater. It's lonely."),
     C(JC, "它可以去寂寞別的樓。", "it can be lonely on another floor."))
post(202, CATS, 2, "09:30", 2210,
     "38 巷的橘色老大今天佔領了一個新窗台。據目擊，窗台屬於小窩 403。老大表示：這是他的。",
     "The orange boss of Lane 38 has claimed a new windowsill. Witnesses say it belongs to room 403 of the Nest. The boss says it's his.",
     C(STRANGER, "老大又胖了", "the boss has gained weight again"),
     C(CATS, "我們不評論老大的身材。", "We do not comment on the boss's figure."),
     image="AlleyCatWindow")
post(203, BAO, 2, "06:40", 88,
     "蛋餅＋蘿蔔糕套餐 55 元。新來的年輕人，第一次加蛋免費。",
     "Egg pancake + radish cake combo, NT$55. New faces in the lane get their first extra egg free.",
     C(STRANGER, "老闆我來三年了還沒加過免費的蛋", "boss i've been coming for three years and never got a free egg"),
     C(BAO, "你不是新的。", "You're not new."))
post(204, STUDIO, 2, "14:00", 131,
     "一月三日起，山燈將迎來新設計師 {0} 與實習生 {1}。山燈的燈，又多兩盞。",
     "From January 3rd, Lamplight welcomes our new designer {0} and our intern {1}. Two more lights for the lamp.",
     C(HO, "準時九點。", "Nine o'clock sharp."),
     C(NB, "是我！！！我也是新的！！！同為新手，請多指教 🦄", "IT'S ME!!! I'M ALSO NEW!!! fellow newbie, let's do our best 🦄"),
     tags=[PLAYER, NB], image="StudioLamp")

script(5003, RB, 2, "D02_Rainbow_Seedling",
    L(RB, "您好，我是一樓甜點店的阿虹。", "Hello. This is Rainbow, from the dessert shop downstairs."),
    L(RB, "我在您門口放了一盆辣椒苗。新住戶的習慣：辣椒驅寒，也驅寂寞。", "I left a chili seedling by your door. It's a custom for new tenants: chili keeps away the cold, and the loneliness."),
    IMG(RB, "ChiliPot").then(F("ChiliSeedling")),
    L(RB, "一週澆一次就好。它很堅強，跟您一樣。", "Water it once a week. It's tough, like you."),
    CHOOSE(OPT("謝謝！對了，店裡牆上那張摔角海報……是你嗎？", "Thank you! Also — the wrestling poster on the shop wall… is that you?",
               F("Rainbow.W1"),
               L(RB, "……是。", "…It is."),
               L(RB, "「彩虹金剛」，出道九年，冠軍腰帶兩條。", "\"Rainbow King Kong\". Nine years in the ring. Two championship belts."),
               L(RB, "後來膝蓋不行了，就改跟麵糰摔角。麵糰比較少還手。", "Then my knees gave out, so I started wrestling dough instead. Dough rarely fights back."),
               L(RB, "很少人會問。謝謝您問。", "Not many people ask. Thank you for asking.")),
           OPT("謝謝，不過我對植物不太在行……", "Thanks, though I'm not great with plants…",
               F("Rainbow.C1"),
               L(RB, "沒關係。植物對人也不太在行。", "That's all right. Plants aren't great with people either."),
               L(RB, "有需要再下樓找我。", "Come downstairs if you need anything."))),
    L(RB, "祝您在小窩住得溫暖。", "I hope the Nest keeps you warm."))

script(5004, JC, 2, "D02_JC_Salt",
    L(JC, "在嗎", "you up"),
    L(JC, "402。隔壁。", "402. next door."),
    L(JC, "有鹽嗎", "got salt"),
    CHOOSE(OPT("有鹽，也有問題：為什麼是凌晨一點？", "I have salt, and questions. Why is it 1 a.m.?",
               F("JC.W1"),
               L(JC, "因為凌晨一點肚子會餓。", "because at 1 a.m. you get hungry."),
               L(JC, "還有 bug 修好了。慶祝。", "and the bug is fixed. celebrating."),
               IMG(PLAYER, "SaltJar", "（拍一張鹽罐給他）", "(Send a photo of the salt jar)"),
               L(JC, "謝了。煎蛋分你一半，放你門口。", "thanks. half a fried egg is outside your door."),
               LIKE(JC),
               L(JC, "別讓貓吃掉。", "don't let the cat get it.")),
           OPT("抱歉，還沒買。", "Sorry, haven't bought any yet.",
               F("JC.C1"),
               L(JC, "ok", "ok"),
               L(JC, "沒鹽的蛋也是蛋。", "an egg without salt is still an egg."))),
    L(JC, "晚安。牆很薄，你打字很大聲。", "night. the walls are thin. you type loud."))

on_day(2, P(201), P(202), P(203), P(204), M(5003))
on("MESSAGE", 5003, M(5004))  # the 1 a.m. knock comes after the day's chat
day_end(2, 5003, 5004)

# ================================================================ day 3 · Fri 12/30
post(301, CATE, 3, "13:15", 388,
     "帶麻糬去看醫生。她咬了獸醫。我好驕傲，也好抱歉。",
     "Took Mochi to the vet. She bit the vet. I'm so proud and so sorry.",
     C(STRANGER, "好的貓會保護自己", "a good cat defends herself"),
     C(CATE, "獸醫不同意", "the vet disagrees"),
     image="MochiVet")
post(302, WEATHER, 3, "17:00", 2571,
     "好消息：跨年夜降雨機率 10%。壞消息：還是很冷。頂樓看煙火的人，帶毯子。",
     "Good news: 10% chance of rain on New Year's Eve. Bad news: still cold. Watching fireworks from a roof? Bring a blanket.",
     C(STRANGER, "101 煙火今年幾分鐘", "how long are the 101 fireworks this year"),
     C(WEATHER, "大約五分鐘，比你的新年新希望撐得久。", "About five minutes. Longer than your resolutions will last."))
post(303, SWEETS, 3, "18:45", 402,
     "跨年夜營業到晚上十一點。冷的人可以進來坐，不用買東西。",
     "Open until 11 p.m. on New Year's Eve. If you're cold, come in and sit. You don't have to buy anything.",
     C(STRANGER, "老闆人太好了吧", "the owner is too nice"),
     C(RB, "但派很好吃，建議買。", "But the pies are very good. I'd suggest buying."))
post(304, NEST4F, 3, "20:30", 2,
     "明晚頂樓倒數，自備椅子。阿虹會帶熱可可。",
     "Rooftop countdown tomorrow night. Bring a chair. Rainbow is bringing hot cocoa.",
     C(JC, "我什麼都不帶。我帶我的存在。", "i'm bringing nothing. i'm bringing my presence."),
     C(RB, "江承，你帶杯子。", "JC, you're bringing cups."))
post(305, CATE, 3, "10:02", 97,
     "今天會有一個東西抵達台北。收到的人就知道了 ✉️",
     "Something of mine reaches Taipei today. The person who gets it will know ✉️",
     C(STRANGER, "是情書嗎", "is it a love letter"),
     C(CATE, "比情書更珍貴：是麻糬的腳印", "more precious: it's Mochi's paw print"))

script(5005, CATE, 3, "D03_Cate_Vet",
    L(CATE, "睡了嗎", "you asleep"),
    L(CATE, "麻糬沒事，只是牙齒發炎", "Mochi's okay, just an inflamed tooth"),
    L(CATE, "可是我剛剛在動物醫院的停車場哭了二十分鐘，自己都不知道在哭什麼", "but I just cried in the vet's parking lot for twenty minutes and I don't even know why"),
    L(CATE, "你走了以後，台南好安靜", "since you left, Tainan's so quiet"),
    CHOOSE(OPT("打給我。我整晚都在。", "Call me. I've got all night.",
               F("Cate.W1"),
               L(CATE, "真的喔", "really?"),
               L(CATE, "那我打了喔，不准先睡著", "okay I'm calling. no falling asleep first"),
               L(CATE, "（通話 1 小時 42 分）", "(call: 1 hr 42 min)"),
               L(CATE, "謝謝。我好多了。你也是，有事要講，不准自己吞。", "thanks. I feel better. same goes for you. if something's up, you tell me. no swallowing it.")),
           OPT("明天再聊好不好？我今天真的累癱了。", "Can we talk tomorrow? I'm completely wiped today.",
               F("Cate.C1"),
               L(CATE, "好啦，你剛搬家嘛", "okay, you just moved"),
               L(CATE, "晚安", "night"),
               L(CATE, "（凱特收回了一則訊息）", "(Cate unsent a message)"))))

script(5006, BOT, 3, "D03_Bot_Postcard",
    L(BOT, "📮 郵件通知：403 號房，明信片 1 張，寄件地：台南。", "📮 Mail notice: room 403, 1 postcard, sent from Tainan."),
    L(BOT, "依照規定我不能閱讀明信片。我只看了正面。正面是一隻很生氣的貓。", "Rules say I may not read postcards. I only looked at the front. The front is a very angry cat."),
    CHOOSE(OPT("1（確認領取）", "1 (confirm pickup)",
               L(BOT, "已確認。明信片已放入您的信箱。", "Confirmed. The postcard is in your mailbox.")),
           OPT("現在還有人寄明信片喔？", "People still send postcards?",
               L(BOT, "是的。根據統計，會寄明信片的人通常很在乎收件人。", "Yes. Statistically, people who send postcards care a great deal about the recipient."),
               L(BOT, "明信片已放入您的信箱。", "The postcard is in your mailbox."))),
    IMG(BOT, "CatePostcard").then(F("Postcard")),
    L(BOT, "背面寫著：「歡迎來到台北。不准不快樂。——凱特 & 麻糬 🐾」我沒有看背面。", "The back says: \"Welcome to Taipei. Being unhappy is not allowed. — Cate & Mochi 🐾\" I did not read the back."))

on_day(3, P(301), P(302), P(303), P(304), when("GaveAddress")(P(305), M(5006)), when("AddressLater")(M(5005)))
on("MESSAGE", 5006, M(5005))  # Cate's late-night message after the postcard's morning
day_end(3, 5005)

# ================================================================ day 4 · Sat 12/31 · New Year's Eve
post(401, WEATHER, 4, "12:00", 3310,
     "跨年夜：晴，11 度，微風。煙火之神站在我們這邊。",
     "New Year's Eve: clear, 11°C, light breeze. The fireworks gods are on our side.",
     C(STRANGER, "你每次都這樣說然後下雨", "you say this every year and then it rains"),
     C(WEATHER, "今年不一樣。我有預感。（氣象學不用預感）", "This year is different. I have a feeling. (Meteorology does not use feelings.)"))
post(402, STUDIO, 4, "15:00", 208,
     "山燈全體祝大家新年快樂。2023，繼續替老街點燈。",
     "Happy New Year from everyone at Lamplight. 2023: more lights for old streets.",
     C(NB, "新年快樂何姐！！！三號見！！！", "HAPPY NEW YEAR MS HO!!! SEE YOU ON THE 3RD!!!"),
     C(HO, "九點。", "Nine."))
post(403, MOM, 4, "07:30", 11,
     "花蓮今天天氣也很好。不管在哪裡，記得吃飽。",
     "Lovely weather in Hualien today too. Wherever you are, eat properly.",
     C(PLAYER, "媽，這是公開貼文，大家都看得到。", "Mom, this is a public post. Everyone can see it."),
     C(MOM, "那大家也要吃飽", "Then everyone should eat properly too"),
     image="MomGarden")
post(404, BAO, 4, "09:00", 64,
     "一月一日、二日休息。包伯也是人，也要睡覺。",
     "Closed January 1st and 2nd. Uncle Bao is a person too. Uncle Bao needs sleep.",
     C(STRANGER, "那我三號要吃什麼", "then what do i eat on the 3rd"),
     C(BAO, "三號就開了。", "I'm open on the 3rd."))
post(405, JC, 4, "23:59", 6,
     "三。二。一。",
     "three. two. one.",
     C(RB, "新年快樂，江承。您的杯子很好用。", "Happy New Year, JC. Your cups were very useful."),
     C(PLAYER, "新年快樂，你的熱可可灑了一半在我鞋子上。", "Happy New Year. Half your cocoa is on my shoes."),
     image="RooftopFireworks")
post(406, SWEETS, 4, "23:30", 519,
     "頂樓的熱可可喝完了。今年最後一批派，也送完了。",
     "The rooftop cocoa is all gone. So are the last pies of the year.",
     C(STRANGER, "我沒拿到 😭", "i didn't get one 😭"),
     C(RB, "明年第一批給您。", "The first batch of next year is yours."))
post(451, PLAYER, 4, "22:00", 9,
     "再見 2022。你真的很多事。",
     "Goodbye, 2022. You were a lot.",
     C(CATE, "2022：我也覺得你很多事", "2022: right back at you"),
     C(MOM, "新年快樂寶貝", "Happy New Year sweetheart"))
post(452, PLAYER, 4, "23:58", 14,
     "在大稻埕的頂樓倒數 🎆 旁邊有一個巨人和一個只會說「三」的工程師。",
     "Counting down on a rooftop in Dadaocheng 🎆 Next to me: one giant and one engineer who only says \"three\".",
     C(JC, "我也會說二。", "i can also say two."),
     C(RB, "新年快樂。巨人很開心。", "Happy New Year. The giant is very happy."),
     C(CATE, "你交朋友了？？？你？？？", "you made FRIENDS??? YOU???"),
     C(MOM, "頂樓很冷，外套有沒有穿", "It's cold on a roof, are you wearing your coat"),
     image="RooftopFireworks")
post(453, PLAYER, 4, "23:58", 6,
     "隔著窗戶看煙火，像一隻貓。",
     "Watching the fireworks through a window, like a cat.",
     C(CATS, "本專頁認證：合格的貓。", "Certified a proper cat by this page."),
     C(RB, "頂樓還有一杯熱可可，幫您留著。", "There's still a cup of cocoa on the roof. I kept it for you."))

script(5007, NEST4F, 4, "D04_4F_Rooftop",
    L(RB, "各位，頂樓倒數十一點半開始。熱可可準備好了。", "Everyone, the rooftop countdown starts at half past eleven. The hot cocoa is ready."),
    L(JC, "杯子也準備好了。被迫的。", "the cups are ready too. under duress."),
    L(RB, "{0}，您要上來嗎？頂樓看得到 101。", "{0}, will you come up? You can see 101 from the roof.", tags=[PLAYER]),
    CHOOSE(OPT("我帶椅子上去！", "Coming up, bringing a chair!",
               F("Rooftop"), P(452),
               L(JC, "椅子是我們之中最有用的。", "the chair is the most useful of us."),
               L(RB, "歡迎。毯子在這裡。", "Welcome. There's a blanket here."),
               L(RB, "來，大家看鏡頭。我拍一張。", "Now, everyone look at the camera. I'll take one."),
               IMG(RB, "PolaroidFour").then(F("Polaroid")),
               L(JC, "誰讓阿虹拿相機的。他的拇指佔了半張。", "who let rainbow hold the camera. his thumb is half the photo."),
               L(RB, "這張給 {0}。新的一年，第一張照片。", "This one is for {0}. The first photo of the new year.", tags=[PLAYER])),
           OPT("我在房間從窗戶看就好，你們玩得開心。", "I'll watch from my window. Have fun, you two.",
               F("StayedIn"), P(453),
               L(RB, "好的。窗戶也是好位子。", "Of course. A window is a good seat too."),
               L(JC, "牆很薄。倒數的時候我們會喊大聲一點。", "walls are thin. we'll count down loud."))),
    L(JC, "三。", "three."),
    L(RB, "二。", "two."),
    L(JC, "一。", "one."),
    L(RB, "新年快樂 🎆", "Happy New Year 🎆"))

on_day(4, P(401), P(402), P(403), P(404), P(451))
# The countdown begins once the evening's post is out (or skipped). A flag is raised once, so the
# chat starts once, however many of the day's posts are skipped.
on("POST", 451, F("D04.Evening"))
on("SPECIAL", 60024, F("D04.Evening"))
on_flag("D04.Evening", M(5007))
on("MESSAGE", 5007, when("Rooftop")(P(405), P(406)))
day_end(4, 5007, "post")

# ================================================================ day 5 · Sun 1/1 · New Year's Day
post(501, CATS, 5, "10:00", 9120,
     "新年新帽子。38 巷橘色老大接受了一頂毛線帽，為期四秒。",
     "New year, new hat. The orange boss of Lane 38 accepted a knitted hat. For four seconds.",
     C(STRANGER, "第五秒的表情呢", "what about his face on second five"),
     C(CATS, "第五秒不適合公開。", "Second five is not suitable for publication."),
     C(CATE, "麻糬看到這張照片嫉妒了", "Mochi has seen this and is jealous"),
     image="AlleyCatHat")
post(502, CATE, 5, "09:02", 265,
     "2023 新年新希望：不要那麼戲劇化。（9:02 失敗）",
     "2023 resolution: be less dramatic. (Failed at 9:02.)",
     C(PLAYER, "撐了九小時，進步了。", "Nine hours. That's progress."),
     C(CATE, "你閉嘴 🙄", "shut up 🙄"))
post(503, JC, 5, "13:40", 4,
     "阿虹拍了兩張。一張在 403，一張在我桌上。誰讓阿虹拿相機的。",
     "rainbow took two. one's in 403, one's on my desk. who let rainbow hold the camera.",
     C(RB, "拇指是藝術的一部分。", "The thumb is part of the art."),
     C(PLAYER, "我那張的拇指比較大。", "Mine has more thumb."),
     C(JC, "那是限量版。", "limited edition."),
     image="PolaroidFour")
post(504, SWEETS, 5, "11:00", 688,
     "2023 第一批派：金桔檸檬。第一顆留給昨晚沒拿到的朋友，請來認領。",
     "First pies of 2023: kumquat and lemon. The very first one is for the friend who missed out last night — come and claim it.",
     C(STRANGER, "是我！！！", "IT'S ME!!!"),
     C(RB, "請本人親自來。", "In person, please."))

script(5008, BOT, 5, "D05_Bot_Plant",
    L(BOT, "🌱 植物登記提醒：403 號房登記植物 1 株（辣椒）。", "🌱 Plant registry: room 403 has 1 plant registered (chili)."),
    L(BOT, "請問本週是否已澆水？回覆 1：已澆水。回覆 2：什麼植物？", "Has it been watered this week? Reply 1: watered. Reply 2: what plant?"),
    CHOOSE(OPT("1", "1",
               F("Water1"),
               L(BOT, "已記錄。植物滿意度 +1。", "Logged. Plant satisfaction +1."),
               IMG(BOT, "BotPlantCard")),
           OPT("2", "2",
               L(BOT, "正在定位植物……", "Locating plant…"),
               L(BOT, "已定位：窗台。狀態：口渴。植物悲傷度 +1。", "Located: windowsill. Status: thirsty. Plant sadness +1."),
               L(BOT, "下週我會再問一次。我很有耐心。我是程式。", "I will ask again next week. I am very patient. I am a program."))))

script(5009, MOM, 5, "D05_Mom_NewYear",
    IMG(MOM, "MomMorningSunrise"),
    L(MOM, "新年快樂！！！", "Happy New Year!!!"),
    L(MOM, "你爸說新年快樂，他在旁邊但是不會打字", "Your dad says Happy New Year, he's right here but he can't type"),
    L(MOM, "那農曆年什麼時候回來？", "So when are you coming home for Lunar New Year?"),
    CHOOSE(OPT("應該會吧？工作才剛開始，我再看看。", "Probably? Work's only just starting. I'll see.",
               L(MOM, "「應該」是幾成", "How much is \"probably\""),
               L(MOM, "媽媽只接受九成以上", "Mom only accepts ninety percent and up")),
           OPT("媽，今天才一月一號耶。", "Mom, it's January 1st.",
               L(MOM, "一月一號就要問，火車票很難買", "You have to ask on January 1st, the train tickets are hard to get"),
               L(MOM, "隔壁王太太的兒子去年站了四個小時", "Mrs. Wang's son next door stood for four hours last year"))),
    L(MOM, "好啦，你自己決定。媽媽只是想你。", "Okay, you decide. Mom just misses you."))

on_day(5, P(501), P(502), P(504), when("Rooftop")(P(503)), M(5008), M(5009))
post(505, CATS, 5, "18:30", 4420,
     "感謝今天按讚的 {0}。老大表示：帽子，下次再考慮。",
     "Thank you, {0}, for the like today. The boss says he will consider the hat again. Next time.",
     C(STRANGER, "老大好難追", "the boss plays hard to get"),
     tags=[PLAYER], image="AlleyCatHat")
on("LIKE", 501, ACH(6), P(505))  # the page notices who liked it
day_end(5, 5009)

# ================================================================ day 6 · Mon 1/2 · substitute holiday
post(601, NB, 6, "20:15", 77,
     "明天是我人生第一天上班！！！穿搭確認：獨角獸帽子，要還是不要？🦄",
     "Tomorrow is the FIRST DAY OF MY WORKING LIFE!!! Outfit check: unicorn cap, yes or no? 🦄",
     C(HO, "不要。", "No."),
     C(NB, "收到，帽子放包包裡 🫡", "copy that. cap goes in the bag 🫡"),
     C(PLAYER, "包包裡也算帶。", "In the bag still counts."),
     image="NewbieCap")
post(602, HO, 6, "18:00", 140,
     "明天開始。帶眼睛來，不要帶藉口。",
     "We begin tomorrow. Bring your eyes, not your excuses.",
     C(NB, "眼睛已帶，藉口已丟 👀", "eyes packed, excuses trashed 👀"),
     C(STUDIO, "（何姐說的是「歡迎」的意思）", "(Ms. Ho means \"welcome\".)"))
post(603, WEATHER, 6, "21:00", 1980,
     "明天上班日，雨回來了。當然，因為是上班日。",
     "Tomorrow is a workday, and the rain is back. Of course it is. It's a workday.",
     C(STRANGER, "你是不是跟雨串通好", "are you in league with the rain"),
     C(WEATHER, "我只是信差。", "I'm only the messenger."))
post(604, SWEETS, 6, "12:00", 301,
     "今天補假，店休一天。老闆在睡午覺。——阿虹",
     "Substitute holiday: closed today. The owner is napping. — Rainbow",
     C(JC, "他沒在睡。我聽到他在烤東西。", "he's not napping. i can hear him baking."),
     C(RB, "那是夢裡的烤箱。", "That is the oven of my dreams."))
post(651, PLAYER, 6, "17:30", 7,
     "假期最後一天，花了一整個下午整理不是我的香料。",
     "Last day of the holidays. Spent the whole afternoon organizing spices that aren't mine.",
     C(JC, "那是我的香料。放在公共廚房的。", "those are my spices. in the shared kitchen."),
     C(JC, "排得很好。謝了。", "nicely done. thanks."))
post(652, PLAYER, 6, "23:00", 10,
     "明天新工作第一天。今晚：鬧鐘 14 個。",
     "Tomorrow: first day at the new job. Tonight: 14 alarms.",
     C(NB, "我設了 19 個！！！", "I SET 19!!!"),
     C(CATE, "一個箱子一個鬧鐘，很有你的風格", "one alarm per box. very you"))

script(5010, JC, 6, "D06_JC_Laundry",
    L(JC, "洗衣機裡有一隻襪子。", "there's a sock in the washing machine."),
    L(JC, "灰色的。上面有一隻恐龍。", "gray. it has a dinosaur on it."),
    L(JC, "不是我的。", "it's not mine."),
    CHOOSE(OPT("……是我的。抱歉，我馬上去拿。", "…it's mine. Sorry, I'll come and get it.",
               L(JC, "恐龍很好看。", "nice dinosaur."),
               L(JC, "另一隻在烘衣機裡。它們分居了。", "the other one's in the dryer. they've separated.")),
           OPT("那一定是 401 的鬼。", "Must be the ghost of 401.",
               L(JC, "401 沒有人住。", "nobody lives in 401."),
               L(JC, "……", "…"),
               L(JC, "我今晚不洗衣服了。", "i'm not doing laundry tonight."))),
    L(JC, "明天上班？", "work tomorrow?"),
    L(JC, "加油。九點的捷運很擠，靠門站。", "good luck. the 9 a.m. MRT is packed. stand by the door."))

on_day(6, P(601), P(602), P(603), P(604), P(651), P(652))
# JC's laundry sock turns up in the evening, after the day's post.
for _p in (651, 652):
    on("POST", _p, F("D06.Evening"))
on("SPECIAL", 60026, F("D06.Evening"))
on_flag("D06.Evening", M(5010))
day_end(6, 5010, "post")

# ================================================================ day 7 · Tue 1/3 · first day at work
post(701, STUDIO, 7, "17:00", 244,
     "歡迎新夥伴 {0} 和 {1}！今天的合照，有一個人眼睛閉起來了，是誰我們不說。",
     "Welcome to our new teammates {0} and {1}! Today's photo: someone blinked. We won't say who.",
     C(NB, "是我 😭", "it was me 😭"),
     C(HO, "明天再拍一次。", "We'll take it again tomorrow."),
     tags=[PLAYER, NB], image="StudioTeam")
post(702, NB, 7, "12:30", 58,
     "上班三小時弄壞印表機，這是新紀錄嗎？",
     "Broke the printer within three hours of starting. Is that a record?",
     C(JC, "我三分鐘弄壞過正式機。你還早。", "i broke production in three minutes once. you've got a way to go."),
     C(NB, "請問你是誰？？但謝謝你 🙏", "who are you?? but thank you 🙏"))
post(703, BAO, 7, "06:30", 91,
     "回來了。你們的早餐想你們了。",
     "We're back. Your breakfast missed you.",
     C(STRANGER, "我也想你包伯", "i missed you too uncle bao"))
post(704, WEATHER, 7, "08:10", 2250,
     "我說過了。雨。",
     "Told you. Rain.",
     C(STRANGER, "你可以不要那麼得意", "you don't have to sound so pleased"))
post(751, PLAYER, 7, "19:00", 12,
     "上班第一天。學會了好用的釘書機放在哪裡。",
     "First day. Learned where the good stapler lives.",
     C(HO, "那台是我的。", "That one's mine."),
     C(NB, "好的那台是何姐的，大家都知道，只有你不知道 🙈", "the good one is Ms. Ho's, everyone knows except you 🙈"))
post(752, PLAYER, 7, "19:05", 9,
     "活過第一天了。實習生也活下來了，勉強。",
     "Survived day one. The intern survived too. Barely.",
     C(NB, "勉強也是活！！！", "barely is still alive!!!"),
     C(MOM, "有沒有吃午餐", "Did you have lunch"))

script(5011, NB, 7, "D07_Newbie_Printer",
    L(NB, "前輩！！！救命！！！", "SENPAI!!! HELP!!!"),
    L(NB, "印表機在吃客戶的打樣，一張一張吃，而且是我按錯的", "the printer is EATING the client's proofs, one by one, and it's because I pressed the wrong thing"),
    IMG(NB, "PrinterDisaster"),
    L(NB, "何姐十分鐘後回來，我會被開除嗎，我才來三小時", "Ms. Ho is back in ten minutes, am I getting fired, I've been here three hours"),
    CHOOSE(OPT("別慌。我陪你去跟何姐說，我們一起重印。", "Don't panic. I'll come with you to tell Ms. Ho, and we'll reprint it together.",
               F("Newbie.W1"),
               L(NB, "前輩………………", "senpai………………"),
               L(NB, "你是天使嗎，你是穿著大人衣服的天使", "are you an angel, an angel in grown-up clothes"),
               L(NB, "我這輩子做牛做馬報答你 🐮🐴", "i'll be your ox AND your horse for life 🐮🐴")),
           OPT("你自己跟她說實話就好，新人犯錯很正常，不會怎樣的。", "Just go and tell her yourself. New people make mistakes. It'll be fine.",
               F("Newbie.C1"),
               L(NB, "好……我去自首", "okay… going to turn myself in"),
               L(NB, "（十分鐘後）何姐說下次看清楚再按。我還活著。", "(ten minutes later) Ms. Ho said read the buttons next time. I'm alive."),
               L(NB, "謝謝前輩。", "thanks senpai."))),
    L(NB, "對了前輩，印表機其實叫「阿寶」，他脾氣不好，要先摸摸他 🖨️", "btw senpai, the printer's name is Precious, he's grumpy, you have to pat him first 🖨️"))

script(5012, CREW, 7, "D07_Crew_Pitch",
    L(HO, "兩位新人，歡迎。直接說重點。", "Welcome, you two. Straight to the point."),
    L(HO, "大稻埕燈節海報提案，一月十二日。{0} 主視覺，{1} 動畫。", "The Dadaocheng Lantern Festival poster pitch, January 12th. {0} on key visual, {1} on animation.", tags=[PLAYER, NB]),
    L(NB, "我？？？動畫？？？我？？？", "ME??? ANIMATION??? ME???"),
    L(HO, "你作品集裡那隻會跳舞的蚵仔煎，我看了。", "I saw the dancing oyster omelette in your portfolio."),
    CHOOSE(OPT("收到。我會先做幾個方向出來。", "Got it. I'll put a few directions together first.",
               L(HO, "很好。下週一看。", "Good. Show me on Monday.")),
           OPT("九天？……好，我試試看。", "Nine days? …Okay. I'll try.",
               L(HO, "不要試。做。", "Don't try. Do."),
               L(NB, "何姐好帥 😳", "ms ho so cool 😳"))),
    L(HO, "下班。準時下班也是工作的一部分。", "Go home. Leaving on time is part of the job."))

# Three days without a post (New Year's Eve, New Year's Day, the holiday Monday): Cate checks in.
on("SPECIAL", 60024, F("Skipped4"))
on("SPECIAL", 60026, F("Skipped6"))
all_of("Silent3", "Skipped4", "Skipped6")

script(5041, CATE, 7, "D07_Cate_Alive",
    L(CATE, "你還活著嗎", "are you alive"),
    L(CATE, "三天沒發文了。麻糬很擔心。我也是，一點點。", "three days, not one post. Mochi is worried. so am I, a tiny bit."),
    CHOOSE(OPT("活著！只是在適應新工作。", "Alive! Just getting used to the new job.",
               L(CATE, "好。適應完要跟我報告", "okay. report back when you're used to it")),
           OPT("活著。只是不知道要發什麼。", "Alive. I just didn't know what to post.",
               L(CATE, "發麻糬以外的任何東西都可以", "anything that isn't Mochi is fine"),
               L(CATE, "好啦，發麻糬也可以", "okay fine, Mochi is allowed too"))))

on_day(7, P(701), P(702), P(703), P(704), P(751), P(752), M(5011), when("Silent3")(M(5041)))
on("MESSAGE", 5011, M(5012))  # Ms. Ho's briefing after the printer's lunchtime
day_end(7, 5011, 5012, "post")
